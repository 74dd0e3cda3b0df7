#pragma once
// The beginner guide: arrows and hints over the scenes and dialogs, ticked
// off as the player performs the operations they point at. The steps come
// from the bundle's script "ini/guide.ini"; the server decides whether the
// guide runs (op 2104 gives the current step, -1 is off) and hears of its
// end (op 2101). One instance, main thread only.
#include <set>
#include <string>
#include <vector>

#include "engine/K5Types.h"
#include "ui/GeoHelpers.h"

struct TOUCH_EVENT_INFO;
class IImageObj;

// One step of the script.
struct GUIDE_ITEM {
  bool bDone = true;
  int iMsgID = -1;          // language id of the hint
  std::wstring strMsg;      // the hint text
  int iMsgX = 0, iMsgY = 0;  // hint box position
  // Its position on a screen smaller than the script's, where given (-1:
  // the position above, scaled).
  int iSmallMsgX = -1, iSmallMsgY = -1;
  int iArrowDirect = -1;    // 0 down, 1 up, 2 right, 3 left; other: no arrow
  int iArrowX = 0, iArrowY = 0;
  int iSceneID = 0;          // -1: any scene
  int iDlgID = -1;           // dialog that must be visible; -1 none
  int iCloseClass = -1;      // 0 scene operation, 1 dialog operation
  std::set<int> closeIds;    // -1: any touch that begins
  int iPriorStep = -1;       // step to be done first; -1 none
};

// What one shown step draws, in screen pixels.
struct GUIDE_DRAW {
  int iStep = 0;
  int iArrowFrame = -1;  // frame of the arrow atlas, -1 no arrow
  int iArrowX = 0, iArrowY = 0;
  int iBackX = 0, iBackY = 0;
  int iTextX = 0, iTextY = 0;  // first line; each further line 16 lower
  // The panel's size; 0 x 0 draws the picture at its own size.
  int iBackW = 0, iBackH = 0;
  // The hint's panel on the screen as drawn (its lines lie inside).
  K5_RECT hintBox = {0, 0, 0, 0};
  std::vector<std::wstring> lines;
};

class CGameGuide {
 public:
  // Creates the guide box (dialog 352) hidden and reads the bundle's script.
  CGameGuide();
  ~CGameGuide();
  CGameGuide(const CGameGuide&) = delete;
  CGameGuide& operator=(const CGameGuide&) = delete;

  // Reads a script in place of the current steps; false (and no steps)
  // when the file cannot be read.
  bool init(const std::string& path);

  // Every received packet: op 2104 sets the step, the acknowledgement of
  // op 2101 points the player to the gift in the mailbox.
  void newNetPackage(void* packet);
  // First stop of every touch: a touch that begins is a scene operation
  // without an object. True when the guide took the touch.
  bool Process(TOUCH_EVENT_INFO& event);
  // Operations reported by scenes and dialogs; they close steps only while
  // the guide runs. True when a scene operation closed a step.
  bool Recv_SceneOpr(int sceneId, int objectId);
  void Recv_DialogOpr(int dialogId, int controlId);

  // The server's own user record names a guide step: 0 or more starts the
  // guide, which this client reports as skipped at once.
  void StartGuide(int step);
  // Switches the guide off without telling the server.
  void NoGuide();
  // Ends a running guide and reports it to the server (op 2101) once; a
  // guide that is off sends nothing.
  void EndGuide();
  // Continuing has no effect; the guide itself is returned.
  CGameGuide* Step() { return this; }
  // The guide never holds the pinch gesture.
  bool isLocking() const { return false; }
  // True while the shared message box is shown: a notice the player must
  // answer (a lost connection and its "Log in again", a request that timed
  // out) is then the only way on, so no hint is drawn over it and no step
  // takes its tap.
  bool GivesWayToNotice() const;

  // Draws the pending steps of the active scene.
  void Render();
  // What Render draws in that scene now (the bob offset included), without
  // moving the bob; picture is the hint panel's own size (0 x 0: that of the
  // panel Render drew, once it has). A hint keeps clear of the controls of
  // the windows shown with it (the scene's menu, resource bar, mini map and
  // chat), moved from the script's place as little as can be.
  std::vector<GUIDE_DRAW> Layout(int sceneId, K5_SIZE picture = {0, 0}) const;
  // The hint panels Render draws in the active scene now, and its arrows
  // wherever their bob takes them.
  std::vector<K5_RECT> HintBoxes();
  // Moves the bob on by the clock: 2 pixels every 20 ms, between 0 and 16.
  void Bob();
  int BobOffset() const { return m_iOffset; }

  int CurrentStep() const { return m_iCurStep; }
  const std::vector<GUIDE_ITEM>& Steps() const { return m_steps; }
  int GuideDlgHandle() const { return m_hGuideDlg; }

  // "1" for each done step and "0" for each pending one, in script order.
  std::string StepInfo() const;
  // The section name a nickname is stored under: bytes that would break
  // the file's lines or sections become "_".
  static std::string SectionName(const std::string& nickname);
  // Splits an "a,b,c" list into its numbers.
  static std::set<int> String2Set(const std::string& text);

 private:
  void CloseStep(GUIDE_ITEM& step);
  void SaveGuideStep();
  bool AllDone() const;
  bool IsShown(const GUIDE_ITEM& step, int sceneId) const;
  void LoadArt();

  int m_hGuideDlg = 0;
  IImageObj* m_pMsgBack = nullptr;  // owned
  IImageObj* m_pArrows[4] = {};     // the atlas's picture, not owned
  tagRECT m_rcArrows[4] = {};
  bool m_bArtLoaded = false;
  bool m_bLoaded = false;
  int m_iCurStep = -1;
  std::vector<GUIDE_ITEM> m_steps;

  // The bob.
  bool m_bTickSet = false;
  unsigned m_uTick = 0;
  int m_iOffset = 0;
  bool m_bAdd = true;
};

CGameGuide* getCGameGuide();
