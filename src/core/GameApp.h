#pragma once
// The single game object: makes the scene controllers, runs one frame each
// time the frame driver calls MainLoop (touch, actions, the loading time-out,
// the active scene every third frame, at most one received packet, timers
// every fifth frame, drawing), routes every touch event, and draws three
// pieces of screen furniture of its own: the floating user alert, the
// network-lost lock box and the network type of the login screen.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "core/Action.h"
#include "core/MessageBoxDelegate.h"
#include "core/MyPos.h"
#include "core/SysEvents.h"
#include "engine/K5Types.h"

class CGameNetHooks;
class CMyDialog;

enum NET_TYPE { NET_NONE = 0, NET_MOBILE = 1, NET_WIFI = 2 };

// The network lock: kind 0 no network, 1 connection lost, 2 connection
// attempt timed out, -1 none. Written by the network client's receive
// thread, read by the frame loop.
extern std::atomic<bool> g_bLockScreen;
extern std::atomic<int> g_iLockScreenType;

// The user alert: its text (empty when none), that text cut into lines, and
// the TimeGetTime of its start (0 when none).
extern std::wstring g_UsrAlertMsg;
extern std::vector<std::wstring> g_vecUsrAlertMsg;
extern unsigned g_UsrAlertShowTick;

class CCGameApp : public IActionListenner, public IMessageBoxDelegate {
 public:
  static constexpr int kAlertLineChars = 18;
  // A longer text (a server's error can run to 100,000 characters) shows
  // its start in this many lines, the last ending in an ellipsis.
  static constexpr int kAlertMaxLines = 4;
  static constexpr unsigned kAlertLifeMs = 3000;

  CCGameApp();
  ~CCGameApp() override;
  CCGameApp(const CCGameApp&) = delete;
  CCGameApp& operator=(const CCGameApp&) = delete;

  // One frame.
  void MainLoop();
  // One touch event of the platform, in landscape screen pixels.
  void DispatchUserEvent(TOUCH_EVENT_INFO& event);
  void SetNetType(int type) { m_iNetType = type; }
  int GetNetType() const { return m_iNetType; }

  // The alert's rise.
  void ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) override;
  // The lock box's answer: 1 logs in again; the lock ends either way.
  void MessageBoxCallBack(int msgId, int button) override;

  // Steps of the frame, public for the frame driver and tests.
  void RapidRender(TOUCH_EVENT_INFO* event);
  void MainProcess(float dt);
  void update(float dt);
  void render();
  bool CatchScaleEvent(TOUCH_EVENT_INFO& event);
  void DoSceneClick(TOUCH_EVENT_INFO& event);
  bool GameMapMoving();
  void BeginMsgMoveAction();

  CMyPos GetAlertPos() const { return m_alertPos; }
  // True once the alert shown is drawn on the screen, not waiting unseen.
  bool AlertOnScreen() const { return !g_UsrAlertMsg.empty() && m_bAlertDrawn; }
  // True while an answer lies where no place was clear of the controls of
  // the window it answers: it then keeps clear only of the control just
  // tapped there.
  bool AlertCrowded() const { return AlertOnScreen() && m_bAlertCrowded; }
  // The window the alert answers: the one in front of those the player had
  // open when it came up; null when none of them is shown any more.
  CMyDialog* AlertAnsweredWindow() const;
  IActionCtrl* GetAlertAction() const { return m_pAlertAction; }
  unsigned GetLastFrameTick() const { return m_lastFrameTick; }
  // The last burning-cities alert, UTF-8.
  const std::string& GetFireAlertText() const { return m_strFireAlert; }

 private:
  void RenderUsrAlert();
  // Where the alert rises now, x its lines' shift from the middle and y
  // its top, clear of every control and of the windows opened after it
  // (later): false where there is no such place and a window the player
  // opened is shown (see RenderUsrAlert).
  bool PlaceUsrAlert(const std::vector<K5_RECT>& later, K5_POS& place) const;
  // Where an answer rises over the window it answers when no place is clear
  // of every control: off the windows opened after it and the control just
  // tapped, and, unless crowded, off every control of that window a tap
  // works on. False when no such window is shown or there is no such place.
  bool PlaceAnswerAlert(const std::vector<K5_RECT>& later, bool crowded, K5_POS& place) const;
  // The boxes of the windows the player opened after the alert came up.
  std::vector<K5_RECT> LaterWindowBoxes() const;
  // The top nearest the middle at which the alert meets none of the boxes;
  // false when there is none.
  bool NearestAlertTop(const std::vector<K5_RECT>& boxes, int& y) const;
  // The place nearest its own at which the alert, moved aside as well, meets
  // none of the boxes; false when there is none.
  bool NearestAlertPlace(const std::vector<K5_RECT>& boxes, K5_POS& place) const;
  // Starts the alert's rise of 10 pixels from (x, y).
  void RiseUsrAlert(int x, int y);
  void RenderNetType();
  void ShowLockBox();
  void ComposeFireAlert();

  IActionCtrl* m_pAlertAction = nullptr;
  CMyPos m_alertPos;
  int m_iAlertScene = 0;   // the scene the alert was shown in
  int m_iAlertHomeY = 0;   // its place with no window in front
  int m_iAlertStartY = 0;  // where its current rise began
  int m_iAlertWidth = 0;   // of its widest line
  int m_iAlertShift = 0;   // of its lines from the middle of the screen
  bool m_bAlertHeld = false;
  bool m_bAlertDrawn = false;  // the alert's last frame drew it
  bool m_bAlertCrowded = false;  // it lies where no place was clear of the window's controls
  // The handles of the windows the player had open when the alert came up,
  // taken at its first frame (so that a window its own tap opened counts).
  std::vector<int> m_alertWindows;
  bool m_bAlertWindowsKnown = false;
  int m_iNetType = NET_NONE;
  std::string m_strFireAlert;
  unsigned m_lastFrameTick = 0;

  int m_iStep = 0;  // frames since the last update
  int m_iTick = 0;  // MainProcess calls since the scene last advanced
  bool m_bBeginScale = false;
  float m_fInitDistance = 0.0f;

  std::unique_ptr<CGameNetHooks> m_netHooks;
};

// The one game object, made on the first call (after the engine is up).
CCGameApp* getGameApp();

// The floating one-line notice: replaces the current one at once and lives
// 3000 ms. The UTF-8 form converts and calls the wide one. It answers what
// the player just did (a refusal, a confirmation, a check that failed), so
// it shows at once, over the window the player works in where it must.
void ShowUsrAlertMsg(const wchar_t* text);
void ShowUsrAlertMsg_UTF8(const char* text);
// The same for a notice that answers nothing the player did (cities
// burning, the tavern's heroes arriving): it waits while it would hide a
// control of a window the player opened or lie over a box that waits for
// the player's answer, its time not running, and comes after an answer
// still on the screen rather than in its place.
void ShowUsrNoticeMsg_UTF8(const char* text);
// True while an alert shows that answers what the player did.
bool UsrAlertAnswers();
// Ends the alert at once when it still shows this text (an alert that
// belongs to something that has gone); any other alert stays.
void EndUsrAlertMsg_UTF8(const char* text);
// While set, every alert shown is also appended to the list, as UTF-8, so a
// test sees alerts that a later one replaced. Null stops it.
void SetUsrAlertRecord(std::vector<std::string>* record);

// Sets or ends the network lock (any thread may lock).
void LockScreen(int kind);
void UnLockScreen();
