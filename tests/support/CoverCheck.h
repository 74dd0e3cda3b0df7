#pragma once
// Whether something drawn after the window the player opened hides one of
// its controls, or one of the scene's own panels hides a control of another:
// a check over whole runs of the program, from geometry, not pixels (runs
// that skip texturing see the same). Installed as the engine's draw probe,
// it learns each frame which top-level window, alert, notice or guide hint
// drew which screen rectangles, in drawing order. At the end of a frame the
// front window is the last drawn top-level dialog that is not one of the
// active scene's own (the menu, resource bar, chat view, mini map and quick
// actions a scene shows by itself); while it is at rest (no slide moves it),
// every visible control of it (rows of its lists included) whose box a later
// draw meets is a finding. Each of the scene's own dialogs at rest is judged
// the same way against the scene's own dialogs drawn after it (a chat line,
// tab or the announcement strip over the quick actions' buttons), not
// against the windows the player opens over them; the notice, drawn over
// all of them, is judged against their controls too. So are the figures a
// scene's map labels for the player (the manor's soldiers with their counts,
// its flag, the yield figures rising from its buildings, the world map's
// order bubbles with the action the player taps): a scene's own dialog drawn
// over them is a finding. An alert that answers what the player
// just did may lie over the texts and pictures of the window it answers,
// never over a control a tap works on (TakesTaps) unless no place there was
// clear of them (CCGameApp::AlertCrowded), and then never over the control
// just tapped; over a window opened after it, and a notice, may lie over
// none of its controls. The request
// wait's overlay, which holds every touch back while it shows, is not
// counted as covering.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/DrawProbe.h"
#include "engine/K5Types.h"

class CWndObject;

namespace testsupport {

struct CoverFinding {
  // Names what is covered and by what, without the texts: the same
  // finding on every frame, and what a list of tolerated ones holds:
  // "front 214 control 1006 under window 100", "... under the alert",
  // "panel 314 control 1002 under window 153" for a scene's own panel,
  // "figures under window 155" for the figures of the scene's map.
  std::string key;
  std::string front;    // the covered dialog: "dialog 214 (CDlgbag)"
  std::string control;  // "control 1006 (button "Items")", "dialog 215 control 1003 (...)" in a row
  std::string cover;    // "dialog 153 (CDlgChatView) control 1004 (button "Corps")",
                        // "the alert "The pack was opened."", ...
  int frame = 0;        // the first frame it was seen at
  int frames = 0;       // how many frames showed it
  K5_RECT controlBox{};  // on the screen, at the first frame
  K5_RECT overlap{};     // the covering draws' box over it then
};

class CoverCheck : public IDrawProbe {
 public:
  // Installs itself as the engine's draw probe until destroyed; frame() names
  // the frame a finding is seen at.
  explicit CoverCheck(std::function<int()> frame);
  ~CoverCheck() override;
  CoverCheck(const CoverCheck&) = delete;
  CoverCheck& operator=(const CoverCheck&) = delete;

  void Layer(const char* name, const void* who) override;
  void Drawn(const K5_RECT& pixels) override;

  // In the order first seen, one per key.
  const std::vector<CoverFinding>& Findings() const { return m_findings; }
  // Frames that had a front window at rest: the check looked at them (the
  // scene's panels are looked at on every frame of a scene).
  int FramesChecked() const { return m_checked; }

  // One line for each finding whose key the list does not name, "" when
  // there is none.
  std::string Untolerated(const std::vector<std::string>& tolerated) const;

  // One line: "frame 212: dialog 214 (CDlgbag) control 1006 (...) at
  // (x, y, w x h) is covered by dialog 100 (...) at (...), 14 frames".
  static std::string Describe(const CoverFinding& finding);

 private:
  struct DrawLayer {
    std::string name;          // "window", "alert", "notices", "guide", ...
    CWndObject* window = nullptr;
    std::vector<K5_RECT> rects;
  };
  void EndFrame();
  // Each visible control of the dialog the layer at index draws against
  // what later layers draw: all of them for the front window, only the
  // scene's own dialogs and the notice for one of its panels. kind heads
  // the key.
  void Judge(const std::string& kind, size_t index, bool panel, int frame);
  // Whether what the layer draws counts over the scene's own panels: the
  // scene's own dialogs at rest, and the notice, which the scene shows
  // over them by itself.
  static bool CountsOverPanels(const DrawLayer& layer);
  // What the scene figures layer at index draws against the scene's own
  // dialogs drawn after it.
  void JudgeFigures(size_t index, int frame);
  // Counts a finding already made once more, or keeps a new one.
  void Record(const CoverFinding& finding);

  std::function<int()> m_frame;
  std::vector<DrawLayer> m_layers;
  bool m_recording = false;
  int m_checked = 0;
  std::map<std::string, size_t> m_index;  // key -> position in m_findings
  std::vector<CoverFinding> m_findings;
};

}  // namespace testsupport
