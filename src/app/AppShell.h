#pragma once
// The application shell, standing in for the phone's application delegate,
// launch view and GL view: it reacts to the shell's notifications, makes the
// GL view and brings up the engine and the game object on "EnterGame",
// drives the frames (30 a second in a window, sleeping between them;
// headless, or in a window that asks it, one frame per step with the clock
// advanced by a fixed step),
// follows the window's life cycle, turns the window's and a script's input
// into the game's touches, and opens web pages in the desktop's browser.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/InputScript.h"
#include "core/SysEvents.h"
#include "engine/FileFault.h"
#include "engine/K5Types.h"
#include "platform/EditViewImpl.h"
#include "platform/GLView.h"

class ISystemObj;

namespace app {

class CShellSystemObj;

class CAppShell {
 public:
  explicit CAppShell(const AppOptions& options);
  ~CAppShell();
  CAppShell(const CAppShell&) = delete;
  CAppShell& operator=(const CAppShell&) = delete;

  // Observes the notifications, then the launch view posts "EnterGame". False
  // with a one-line error when start-up fails (no bundle, no GL, a bad input
  // script, an unknown dialog, a file the client cannot work without).
  bool Launch(std::string& error);
  // Frames until the count is reached or the window closes; the exit status.
  // Start-up ends with the first frame, which loads what the first screen
  // draws with: a file of it found damaged then ends the run with one line
  // on standard error and status 1. A file found damaged later is named
  // there once and the run goes on.
  int Run();

  // The frame driver; neither has an effect twice in a row.
  void StartAnimation();
  void StopAnimation();
  bool IsAnimating() const { return m_animating; }
  // One frame of the game.
  void DrawView();

  void WillResignActive();
  void DidBecomeActive();
  void WillTerminate();
  void SetViewOrientation(int orientation);

  // One touch of the view, in landscape screen pixels.
  void TranslateEvent(const platform::ViewTouch& touch);
  // Two fingers spread (+1) or squeezed (-1) around the screen's middle.
  void Pinch(int direction);
  // The script's events of that frame; true while a wait (or a click on a
  // control not ready yet) holds the script, so the frame does not count.
  bool DeliverScript(int frame);

  // The frame of the run the program is at (the script's count: frames a
  // wait holds do not count); 0 before Run.
  int Frame() const { return m_frame; }

  platform::IGLView* View() { return m_view.get(); }
  platform::EditViewImpl& TextField() { return m_field; }

  // How web pages are opened; tests replace it.
  std::function<bool(const std::string&)> openWebPage;
  // The addresses handed to openWebPage, newest last.
  std::vector<std::string> webPagesOpened;

 private:
  void TrackNotification(const std::string& name);
  bool EnterGame();
  void OpenWebPage(const char* key);
  void DispatchTouch(int state, const std::vector<TOUCHPOS_INFO>& points);
  TOUCHPOS_INFO ScreenTouch(int prevX, int prevY, int x, int y) const;
  void CtrlPinch(const platform::ViewTouch& touch);
  void PollWindow(bool& open);
  // A script's click at the middle of a control, and its wait for a dialog,
  // a control or a scene; either failing makes the exit status 1.
  void ClickControl(const ScriptEvent& e);
  // A script's typing (text, key return, key clear) into the focused edit's
  // field: with no field open, or text the field refuses (longer than the
  // edit takes), it fails as a click on a missing control does.
  void TypeIntoField(const ScriptEvent& e);
  // True while the event still has to wait; gives up after a number of
  // frames.
  bool Holds(const ScriptEvent& e);
  // After each frame: where the windows of the script's next events lie on
  // the screen, and whether the frame left them where they were.
  void NoteScriptTargets();
  bool StandsStill(const ScriptEvent& e) const;
  bool SaveScreenshot(const std::string& path);
  // A file found but not usable (FileFault.h): one the screen goes without
  // is kept while the program starts; any other is named on standard error.
  void NoteFileFault(const std::string& line, FaultScope scope);
  // A screenshot is asked of this frame.
  bool IsShotFrame(int frame) const;
  // Each frame advances the program's clock by its step (headless, or a
  // window asked to), rather than the clock following the real one.
  bool SteppedClock() const;

  AppOptions m_options;
  std::unique_ptr<platform::IGLView> m_view;
  platform::EditViewImpl m_field;
  std::unique_ptr<CShellSystemObj> m_system;
  std::vector<ScriptEvent> m_script;
  size_t m_nextScript = 0;
  bool m_scriptFailed = false;
  bool m_closeAsked = false;  // a script's close
  int64_t m_heldSinceUs = -1;  // the program's clock when the current wait began to hold; -1 none
  int m_frame = 0;
  struct Placement {
    size_t event;  // index into m_script
    K5_RECT rect;  // on the screen
    bool still;    // the frame before left it there too
  };
  std::vector<Placement> m_placements;
  int m_observer = 0;
  bool m_animating = false;
  bool m_shown = true;
  std::string m_startError;
  bool m_starting = true;   // until the first frame is drawn
  std::string m_startFault;  // the first file fault while starting
  // The script's finger, for moves and ups without a start of their own.
  int m_scriptX = 0;
  int m_scriptY = 0;
  // A Ctrl+drag pinch: its middle and the half distance of its fingers.
  bool m_ctrlPinch = false;
  int m_pinchX = 0;
  int m_pinchY = 0;
  int m_pinchHalf = 0;
};

// Starts the shell with the options and runs it; prints one line on
// standard error when start-up fails. The exit status.
int RunApp(const AppOptions& options);

}  // namespace app
