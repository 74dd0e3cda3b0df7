#include "core/GameApp.h"

#include <json/json.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/FrontWindow.h"
#include "core/GameAppHooks.h"
#include "core/GameRecords.h"
#include "core/GameScenes.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/LangText.h"
#include "core/MultLangController.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/SystemObj.h"
#include "core/Utf8Convert.h"
#include "core/net/NetClientHooks.h"
#include "core/scenes/BaseSceneController.h"
#include "core/scenes/LoadingLayer.h"
#include "core/scenes/LoginReplies.h"
#include "engine/BaseFunc.h"
#include "engine/DrawProbe.h"
#include "engine/MyBitmap.h"
#include "platform/JsonGet.h"
#include "ui/RVLog.h"
#include "ui/TextLines.h"
#include "ui/MyDialog.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

std::atomic<bool> g_bLockScreen{false};
std::atomic<int> g_iLockScreenType{-1};
std::wstring g_UsrAlertMsg;
std::vector<std::wstring> g_vecUsrAlertMsg;
unsigned g_UsrAlertShowTick = 0;

namespace {

// Whether the alert shown answers what the player just did (see
// ShowUsrNoticeMsg_UTF8).
bool g_bAlertAnswers = true;
// A notice that came while an answer was on the screen: it comes up once
// the answer has had its seconds.
std::wstring g_waitingNotice;
// Puts the text on the screen as the alert, an answer or a notice.
void RaiseUsrAlert(const wchar_t* text, bool answers);

constexpr int kOpResult = 104;

constexpr int kTextNoNetwork = 57000087;
constexpr int kTextConnectionLost = 57000088;
constexpr int kTextLoginAgain = 57000089;
constexpr int kTextConnectTimedOut = 57000090;
constexpr int kTextCitiesBurning = 57000127;
constexpr int kTextRequestRefused = 57000132;

constexpr int kDlgMainMenu = 100;
constexpr int kDlgResourceBar = 103;
constexpr int kDlgMiniMap = 151;
constexpr int kDlgHeroQuickList = 251;
constexpr int kDlgFarmQuickList = 252;
constexpr int kAppDlgSearchCity = 330;

const char* const kAlertFont = "fonts/simhei.ttc";
constexpr int kAlertMeasureSize = 24;
constexpr int kAlertDrawSize = 25;
constexpr int kAlertLineStep = 25;
constexpr int kAlertRise = 10;    // pixels the alert rises as it fades in
constexpr int kAlertPad = 8;  // what its outline and descenders add to its lines
constexpr unsigned kAlertColour = 0xC83606;
constexpr unsigned kAlertOutline = 0xFFFFFF;

constexpr float kPinchThreshold = 10.0f;

int ActiveSceneId() {
  ISceneController* scene = CSystemDirector::getActiveScene();
  return scene ? scene->getSceneID() : 0;
}

bool IsLoginOrLoading(int sceneId) { return sceneId == SCENE_LOGIN || sceneId == SCENE_LOADING; }

float distanceBetweenPoints(const CMyPos& a, const CMyPos& b) {
  const float dx = static_cast<float>(a.x) - static_cast<float>(b.x);
  const float dy = static_cast<float>(a.y) - static_cast<float>(b.y);
  return std::sqrt(dx * dx + dy * dy);
}

// The two current points of a two-finger event; false when it carries fewer.
bool TwoFingerDistance(const TOUCH_EVENT_INFO& event, float& distance) {
  if (event.iTouchCount != 2 || event.vecTouchPos.size() < 2) return false;
  distance = distanceBetweenPoints(event.vecTouchPos[0].posCur, event.vecTouchPos[1].posCur);
  return true;
}

int DialogHandle(int dialogId) { return GetUI()->CreateDialog(dialogId, 0); }

const char* LangText(int id) { return getIMultLangController()->get_SysResStringByID(id); }

// What a refused request tells the player: the server's own words, or,
// when it sent none (no "errstr", or one with nothing to read), that it
// refused and with which code, rather than nothing at all.
std::string RefusalText(const Json::Value& result) {
  const std::string error = jsonget::ToString(jsonget::Member(result, "errstr"));
  if (error.find_first_not_of(" \t\r\n") != std::string::npos) return error;
  const char* text = LangText(kTextRequestRefused);
  return FillNumbers(text ? text : "", {jsonget::Int64(result, "ret")});
}

// The text with its first "%s" replaced by value, cut to fit the scratch
// buffer with its terminator (never inside a UTF-8 sequence). The text is a
// language file's, so it is never used as a format.
std::string FillFirstPlaceholder(const std::string& text, const std::string& value) {
  std::string out = text;
  const size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, value);
  const size_t limit = CRVLog::kBufferSize - 1;
  if (out.size() > limit) {
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
  }
  return out;
}

}  // namespace

// Connects the network client to the game: the request wait goes to the
// loading overlay, a lost connection to the lock.
class CGameNetHooks : public INetClientHooks {
 public:
  void StartLoading(int timeoutMs) override { GetGameAppHooks().LoadingStart(timeoutMs); }
  void EndLoading() override { GetGameAppHooks().LoadingEnd(); }
  void LockScreen(int kind) override { ::LockScreen(kind); }
};

CCGameApp::CCGameApp() : m_netHooks(std::make_unique<CGameNetHooks>()) {
  Vela_GLOBAL_DATA::LoadSysSetting();
  getIMultLangController()->SetCurLangID(Vela_GLOBAL_DATA::s_SysSetting.SysLanguage);
  SetNetClientHooks(m_netHooks.get());
  getNetDataCenter()->InitNetSokcet();

  // The scenes hold their drags while the guide holds the screen; a request
  // that times out tells the player in the message box.
  CBaseSceneController::SetGuideLockQuery([] { return GetGameAppHooks().GuideIsLocking(); });
  CLoadingLayer::SetTimeoutNotice(
      [](const char* text) { GetGameAppHooks().SysMessageBox(text, 0, nullptr, nullptr, nullptr); });
  // The director owns the scenes from here to the program's end.
  std::vector<std::unique_ptr<ISceneController>> scenes = CreateSceneControllers();
  for (int id : SceneRegistrationOrder()) {
    for (auto& scene : scenes) {
      if (scene && scene->getSceneID() == id) CSystemDirector::addScene(std::move(scene));
    }
  }
  CSystemDirector::setActiveScene(SCENE_LOGIN);

  m_pAlertAction = nullptr;
  m_iNetType = NET_NONE;
  GetUI()->Init();
  const K5_RECT screen = {0, 0, CWndObject::GetScreenWidth(), CWndObject::GetScreenHeight()};
  CWndApp::GetApp()->GetRootWnd().SetClientRect(screen);
  GetGameAppHooks().LoadingInit();
  m_lastFrameTick = 0;
  Vela_GLOBAL_DATA::LoadSysSetting();
}

CCGameApp::~CCGameApp() {
  // Only tests end a game object; the program keeps it to the end.
  IActionManager::KillAction(m_pAlertAction);
  SetNetClientHooks(nullptr);
}

void CCGameApp::MainLoop() {
  ISysEventController* events = getSysEvents();
  TOUCH_EVENT_INFO queued;
  TOUCH_EVENT_INFO last;
  if (events->read_FrontTouchEvent(queued) && events->getLastTouchEvent(last)) {
    // Touches queued since the last frame merge into the most recent one.
    RapidRender(&last);
    events->clearTouchEvent();
    return;
  }

  GetSystemObject()->PreShow();
  IActionManager::ProcessAllActions();
  if (GameMapMoving()) {
    events->clearTouchEvent();
  } else {
    MainProcess(0.0f);
    if (m_iStep > 4) {
      m_iStep = 0;
      update(0.0f);
    }
  }
  render();
  GetSystemObject()->PostShow();
  ++m_iStep;
  m_lastFrameTick = TimeGetTime();
}

void CCGameApp::RapidRender(TOUCH_EVENT_INFO* event) {
  GetSystemObject()->PreShow();
  IActionManager::ProcessAllActions();
  if (ISceneController* scene = CSystemDirector::getActiveScene()) scene->Process(event);
  render();
  GetSystemObject()->PostShow();
  m_lastFrameTick = TimeGetTime();
}

void CCGameApp::MainProcess(float) {
  ISceneController* scene = CSystemDirector::getActiveScene();
  if (!scene) return;
  GetGameAppHooks().LoadingProcess();
  if (m_iTick > 2) {
    scene->Process(nullptr);
    m_iTick = 0;
  }
  ++m_iTick;

  INetDataCenter* net = getNetDataCenter();
  Json::Value packet;
  if (!net->read_FrontNetData(packet)) return;
  const Json::Value& ret = jsonget::Member(packet, "ret");
  if (jsonget::Int(packet, "op") == kOpResult && !ret.isNull() && jsonget::ToInt64(ret) != 0 &&
      !IsRoleCreationRoad(packet)) {
    ShowUsrAlertMsg_UTF8(RefusalText(packet).c_str());
  }
  GetGameAppHooks().GuideNewNetPackage(&packet);
  // The scene or the guide may have switched scenes: hand it to the one
  // active now.
  if (ISceneController* active = CSystemDirector::getActiveScene()) active->newNetPackage(&packet);
  GetUI()->newNetPackage(&packet);
  net->remove_FrontNetData();
}

void CCGameApp::update(float) {
  getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
  if (!g_UsrAlertMsg.empty() && TimeGetTime() - g_UsrAlertShowTick > kAlertLifeMs) {
    g_UsrAlertMsg.clear();
    g_UsrAlertShowTick = 0;
  }
  if (g_UsrAlertMsg.empty() && !g_waitingNotice.empty()) {
    const std::wstring notice = std::move(g_waitingNotice);
    g_waitingNotice.clear();
    RaiseUsrAlert(notice.c_str(), false);
  }
  const int sceneId = ActiveSceneId();
  if (sceneId == 0) return;
  if (!IsLoginOrLoading(sceneId)) {
    GetUI()->SetParam(DialogHandle(kDlgMainMenu), 2, nullptr);
    GetGameAppHooks().CheckScreenMsg();
  }
  if (g_bLockScreen.load()) ShowLockBox();
  if (!IsLoginOrLoading(sceneId) && Vela_GLOBAL_DATA::bFirring) ComposeFireAlert();
}

void CCGameApp::ShowLockBox() {
  IGameAppHooks& hooks = GetGameAppHooks();
  hooks.LoadingEnd();
  switch (g_iLockScreenType.load()) {
    case 0:
      hooks.SysMessageBox(LangText(kTextNoNetwork), 0, nullptr, nullptr, nullptr);
      break;
    case 1:
      hooks.SysMessageBox(LangText(kTextConnectionLost), 0, this, LangText(kTextLoginAgain), nullptr);
      break;
    case 2:
      hooks.SysMessageBox(LangText(kTextConnectTimedOut), 0, this, LangText(kTextLoginAgain), nullptr);
      break;
    default:
      break;
  }
}

void CCGameApp::ComposeFireAlert() {
  std::string names;
  for (int id : Vela_GLOBAL_DATA::vecFireCityId) {
    if (const CITY_ITEM* city = CITY_ITEM::getCityItemById(id)) names += city->strName + " ";
  }
  m_strFireAlert = FillFirstPlaceholder(LangText(kTextCitiesBurning), names);
  ShowUsrNoticeMsg_UTF8(m_strFireAlert.c_str());
  Vela_GLOBAL_DATA::bFirring = false;
}

void CCGameApp::MessageBoxCallBack(int, int button) {
  // Unlocked first: the receive thread may report the new attempt's
  // failure before Login returns, and that lock must stand. An attempt
  // that cannot even start is told as one that timed out.
  UnLockScreen();
  if (button == 1 && !getNetDataCenter()->Login()) LockScreen(2);
}

void CCGameApp::render() {
  // Each layer is named to a draw probe, when one is installed, as it begins.
  const int sceneId = ActiveSceneId();
  DrawProbe_Layer("scene");
  if (ISceneController* scene = CSystemDirector::getActiveScene()) scene->Render();
  if (sceneId != SCENE_LOADING) GetUI()->Render();
  DrawProbe_Layer("alert");
  if (!g_UsrAlertMsg.empty()) RenderUsrAlert();
  DrawProbe_Layer("notices");
  if (!IsLoginOrLoading(sceneId)) GetGameAppHooks().ShowScreenMsg();
  DrawProbe_Layer("net type");
  if (sceneId == SCENE_LOGIN) RenderNetType();
  DrawProbe_Layer("loading");
  if (sceneId != SCENE_LOADING) GetGameAppHooks().LoadingRender();
  DrawProbe_Layer("guide");
  if (!IsLoginOrLoading(sceneId)) GetGameAppHooks().GuideRender();
  DrawProbe_Layer("end");
}

void CCGameApp::RenderNetType() {
  const char* label = nullptr;
  switch (m_iNetType) {
    case NET_NONE:
      label = "NO";
      break;
    case NET_MOBILE:
      label = "3G/GPRS";
      break;
    case NET_WIFI:
      label = "WIFI";
      break;
    default:
      return;
  }
  // Placed and sized for the 1024 x 768 screen; scaled down with a smaller
  // one, where the full size would cover the top of the login dialogs.
  const int width = getSysResManager()->getScreenWidth();
  const int height = getSysResManager()->getScreenHeight();
  const bool large = width >= 1024 || width <= 0 || height <= 0;
  const int x = large ? 10 : 10 * width / 1024;
  const int y = large ? 10 : 10 * height / 768;
  const int size = large ? 25 : std::max(10, 25 * width / 1024);
  CMyBitmap::ShowString(x, y, 0xFF36AB12, label, "fonts/simsun.ttc", size, true, 2, 0xFF000000,
                        large ? K5_POS{2, 2} : K5_POS{1, 1});
}

bool CCGameApp::PlaceUsrAlert(const std::vector<K5_RECT>& later, K5_POS& place) const {
  // The lines, centred, with their outline and the 10 pixels of the rise,
  // keep clear of every control of the windows shown (those the player
  // opened and the scene's own: its menu, chat and panels) and of the whole
  // of every window opened after the alert came up, where they can of the
  // guide's hints and arrows, drawn after them, and where they can also of
  // what the scene shows the player to look at (the world map's chosen city
  // and capital, which it brings to the middle): the nearest such place up
  // or down from the middle, or, where no height of the middle is clear of
  // them all (the small screen's world map, its capital between the menus
  // and the chat), the nearest moved aside as well, off the windows the
  // player opened. Where no place is clear of the controls, the alert has
  // none here while a window the player opened is shown, and otherwise
  // keeps to the middle.
  std::vector<K5_RECT> controls = ShownControlBoxes();
  controls.insert(controls.end(), later.begin(), later.end());
  // A notice never lies over a box that waits for the player's answer (a
  // message box), not even between its controls: it waits while it would.
  CWndObject* box = CWndApp::GetApp()->GetModalWnd();
  if (!g_bAlertAnswers && box && box->IsVisible()) controls.push_back(box->GetClientRect());
  std::vector<K5_RECT> clear = controls;
  const std::vector<K5_RECT> hints = GetGameAppHooks().GuideHintBoxes();
  clear.insert(clear.end(), hints.begin(), hints.end());
  std::vector<K5_RECT> all = clear;
  const std::vector<K5_RECT> focus = SceneFocusBoxes();
  all.insert(all.end(), focus.begin(), focus.end());
  std::vector<K5_RECT> aside = all;
  const std::vector<CMyDialog*> opened = PlayerWindows();
  for (CMyDialog* window : opened) aside.push_back(window->GetClientRect());
  place.x = 0;
  if (NearestAlertTop(all, place.y) || NearestAlertPlace(aside, place)) return true;
  place.x = 0;
  if (NearestAlertTop(clear, place.y) || NearestAlertTop(controls, place.y)) return true;
  place.y = m_iAlertHomeY;
  return opened.empty();
}

bool CCGameApp::NearestAlertPlace(const std::vector<K5_RECT>& boxes, K5_POS& place) const {
  const int screenWidth = getSysResManager()->getScreenWidth();
  const int screenHeight = getSysResManager()->getScreenHeight();
  const int left = (screenWidth - m_iAlertWidth) / 2;
  const int height = kAlertLineStep * static_cast<int>(g_vecUsrAlertMsg.size()) + kAlertPad;
  // What it covers over its rise from its own place, and at its sides what
  // its lines, measured a size smaller than drawn, and their outline add.
  const K5_RECT home = {left - kAlertPad, m_iAlertHomeY - kAlertRise, left + m_iAlertWidth + kAlertPad,
                        m_iAlertHomeY + height};
  K5_POS offset = {0, 0};
  if (!NearestClearPlace(home, boxes, {0, 0, screenWidth, screenHeight}, offset)) return false;
  place = {offset.x, m_iAlertHomeY + offset.y};
  return true;
}

bool CCGameApp::PlaceAnswerAlert(const std::vector<K5_RECT>& later, bool crowded, K5_POS& place) const {
  // Over the window it answers, the one in front of those shown when it
  // came up, never over a window opened since nor a guide's hint, nor over
  // the control the player just tapped; and, unless crowded, over no
  // control of that window a tap works on. Of those places: the one that
  // lies the most on the window, then the one that hides the least of what
  // is seen (the window's title, texts and pictures; twice as dear those of
  // the windows around it, eight times what a tap works on anywhere), then
  // the nearest the window's middle. A control that a window in front of its
  // own hides whole is seen by no one. The places tried line the alert up
  // with the edges of what it keeps clear of, or, crowded, keep it to the
  // window's middle across at the heights that line it up with the
  // window's controls.
  CMyDialog* front = AlertAnsweredWindow();
  if (!front) return false;
  CWndObject* tapped = CWndApp::GetApp()->GetActiveWnd();
  std::vector<K5_RECT> barred = GetGameAppHooks().GuideHintBoxes();
  barred.insert(barred.end(), later.begin(), later.end());
  std::vector<K5_RECT> edges = barred;
  std::vector<std::pair<K5_RECT, long long>> seen;  // a box and what a pixel of it weighs
  const int screenWidth = getSysResManager()->getScreenWidth();
  const int screenHeight = getSysResManager()->getScreenHeight();
  const int left = (screenWidth - m_iAlertWidth) / 2 - kAlertPad;
  const int width = m_iAlertWidth + 2 * kAlertPad;
  const int height = kAlertLineStep * static_cast<int>(g_vecUsrAlertMsg.size()) + kAlertPad + kAlertRise;
  const K5_RECT& window = front->GetClientRect();
  const int middleX = (window.left + window.right) / 2;
  const int middleY = (window.top + window.bottom) / 2;
  // Lefts and tops of the box the alert covers over its rise.
  std::vector<int> lefts = {middleX - width / 2};
  std::vector<int> tops = {middleY - height / 2, window.top};
  const std::vector<CMyDialog*> windows = ShownWindows();
  for (size_t i = 0; i < windows.size(); ++i) {
    ForEachControl(windows[i], [&](CWndObject* control, const K5_RECT& box) {
      const bool hidden = std::any_of(windows.begin() + i + 1, windows.end(), [&box](CMyDialog* over) {
        const K5_RECT& r = over->GetClientRect();
        return r.left <= box.left && r.top <= box.top && r.right >= box.right && r.bottom >= box.bottom;
      });
      if (hidden) return;
      const bool taps = TakesTaps(control);
      if (control == tapped || (windows[i] == front && taps && !crowded)) {
        barred.push_back(box);
        edges.push_back(box);
      } else {
        seen.push_back({box, taps ? 8 : windows[i] == front ? 1 : 2});
        // Crowded, it keeps to the window's middle across, moving up or
        // down to where it hides the least (a window's title, as a rule).
        if (windows[i] == front && taps) tops.insert(tops.end(), {box.bottom, box.top - height});
      }
    });
  }
  for (const K5_RECT& box : edges) {
    lefts.insert(lefts.end(), {box.right, box.left - width});
    tops.insert(tops.end(), {box.bottom, box.top - height});
  }
  for (std::vector<int>* v : {&lefts, &tops}) {
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  auto meets = [](const K5_RECT& a, const K5_RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  };
  auto cut = [](const K5_RECT& a, const K5_RECT& b) {
    return K5_RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom)};
  };
  auto area = [](const K5_RECT& r) { return static_cast<long long>(r.right - r.left) * (r.bottom - r.top); };
  bool found = false;
  std::array<long long, 3> best = {0, 0, 0};  // what lies off the window, what it hides, how far
  for (int x : lefts) {
    x = std::max(0, std::min(x, screenWidth - width));
    for (int y : tops) {
      y = std::max(0, std::min(y, screenHeight - height));
      const K5_RECT box = {x, y, x + width, y + height};
      if (std::any_of(barred.begin(), barred.end(), [&](const K5_RECT& r) { return meets(box, r); })) continue;
      long long hidden = 0;
      for (const auto& [r, weight] : seen) {
        if (meets(box, r)) hidden += weight * area(cut(box, r));
      }
      const long long outside = area(box) - (meets(box, window) ? area(cut(box, window)) : 0);
      const long long distance =
          std::llabs(x + width / 2 - middleX) + std::llabs(static_cast<long long>(y) + height / 2 - middleY);
      const std::array<long long, 3> rank = {outside, hidden, distance};
      if (found && rank >= best) continue;
      found = true;
      best = rank;
      place = {x - left, y + kAlertRise};
    }
  }
  return found;
}

CMyDialog* CCGameApp::AlertAnsweredWindow() const {
  // Before its first frame every window shown counts as shown with it.
  if (!m_bAlertWindowsKnown) return PlayerWindowInFront();
  const std::vector<CMyDialog*> opened = PlayerWindows();
  for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
    if (std::find(m_alertWindows.begin(), m_alertWindows.end(), (*it)->GetHandle()) != m_alertWindows.end()) {
      return *it;
    }
  }
  return nullptr;
}

std::vector<K5_RECT> CCGameApp::LaterWindowBoxes() const {
  std::vector<K5_RECT> boxes;
  if (!m_bAlertWindowsKnown) return boxes;
  for (CMyDialog* window : PlayerWindows()) {
    if (std::find(m_alertWindows.begin(), m_alertWindows.end(), window->GetHandle()) == m_alertWindows.end()) {
      boxes.push_back(window->GetClientRect());
    }
  }
  return boxes;
}

bool CCGameApp::NearestAlertTop(const std::vector<K5_RECT>& boxes, int& y) const {
  const int screenWidth = getSysResManager()->getScreenWidth();
  const int screenHeight = getSysResManager()->getScreenHeight();
  const int left = (screenWidth - m_iAlertWidth) / 2;
  const int right = left + m_iAlertWidth;
  const int height = kAlertLineStep * static_cast<int>(g_vecUsrAlertMsg.size()) + kAlertPad;
  std::vector<std::pair<int, int>> taken;  // tops the lines may not start at, [first, last]
  for (const K5_RECT& box : boxes) {
    if (box.right <= left || box.left >= right) continue;
    taken.push_back({box.top - height + 1, box.bottom + kAlertRise - 1});
  }
  const int lowest = kAlertRise;
  const int highest = screenHeight - height;
  for (int step = 0; step <= screenHeight; ++step) {
    for (int candidate : {m_iAlertHomeY - step, m_iAlertHomeY + step}) {
      if (candidate < lowest || candidate > highest) continue;
      const bool free = std::none_of(taken.begin(), taken.end(), [candidate](const std::pair<int, int>& t) {
        return candidate >= t.first && candidate <= t.second;
      });
      if (free) {
        y = candidate;
        return true;
      }
    }
  }
  return false;
}

void CCGameApp::RiseUsrAlert(int x, int y) {
  IActionManager::KillAction(m_pAlertAction);
  m_iAlertStartY = y;
  m_alertPos = CMyPos{x, y};
  m_pAlertAction = get_MoveAction_2D(x, y, x, y - kAlertRise, 700, this, SPEED_LINEAR, false);
}

void CCGameApp::RenderUsrAlert() {
  // An alert belongs to the screen it came up on: it goes with that scene.
  // It rises where it hides no control of a window shown, and moves off a
  // window the player opens after it. Where there is no such place, an
  // answer to what the player just did shows at once over the window it
  // answers, clear of what a tap works on there, or, where nothing there is
  // clear, where it hides the least of that window, never over the control
  // just tapped; a notice that answers nothing the player did waits unseen,
  // its three seconds not running, until the windows the player opened have
  // gone.
  if (ActiveSceneId() != m_iAlertScene) {
    g_UsrAlertMsg.clear();
    g_vecUsrAlertMsg.clear();
    g_UsrAlertShowTick = 0;
    g_waitingNotice.clear();
    return;
  }
  if (!m_bAlertWindowsKnown) {
    m_bAlertWindowsKnown = true;
    m_alertWindows.clear();
    for (CMyDialog* window : PlayerWindows()) m_alertWindows.push_back(window->GetHandle());
  }
  const std::vector<K5_RECT> later = LaterWindowBoxes();
  K5_POS place = {0, 0};
  m_bAlertCrowded = false;
  bool placed = PlaceUsrAlert(later, place);
  if (!placed && g_bAlertAnswers) {
    placed = PlaceAnswerAlert(later, false, place);
    if (!placed) placed = m_bAlertCrowded = PlaceAnswerAlert(later, true, place);
  }
  if (!placed && g_bAlertAnswers) {
    // Only a window opened after it leaves an answer no place: the player
    // has gone on, and an answer held for later would come up over what it
    // does not answer.
    g_UsrAlertMsg.clear();
    g_vecUsrAlertMsg.clear();
    g_UsrAlertShowTick = 0;
    m_bAlertDrawn = false;
    return;
  }
  if (!placed) {
    m_bAlertHeld = true;
    m_bAlertDrawn = false;
    g_UsrAlertShowTick = TimeGetTime();
    return;
  }
  m_bAlertDrawn = true;
  if (m_bAlertHeld || place.y != m_iAlertStartY || place.x != m_iAlertShift) {
    if (m_bAlertHeld) g_UsrAlertShowTick = TimeGetTime();
    m_bAlertHeld = false;
    m_iAlertShift = place.x;
    RiseUsrAlert(m_alertPos.x, place.y);
  }
  // Fades in over the first second, to half over the second, then stays.
  const unsigned now = TimeGetTime();
  const unsigned t1 = g_UsrAlertShowTick + 1000;
  float opacity;
  if (static_cast<int>(now - t1) < 0) {
    opacity = 1.0f - static_cast<float>(std::min(t1 - now, 1000u)) / 1000.0f;
  } else {
    opacity = 1.0f - static_cast<float>(std::min(now - t1, 1000u)) / 2000.0f;
  }
  const unsigned alpha = static_cast<unsigned>(opacity * 255.0f) << 24;
  const int screenWidth = getSysResManager()->getScreenWidth();
  for (size_t i = 0; i < g_vecUsrAlertMsg.size(); ++i) {
    const std::wstring& line = g_vecUsrAlertMsg[i];
    const K5_SIZE extent = CMyBitmap::CalcuTextExtentW(line.c_str(), kAlertFont, kAlertMeasureSize, nullptr, 0);
    const int x = (screenWidth - extent.width) / 2 + m_iAlertShift;
    const int y = m_alertPos.y + kAlertLineStep * static_cast<int>(i);
    CMyBitmap::ShowStringW(x, y, alpha | kAlertColour, line.c_str(), kAlertFont, kAlertDrawSize, true, 2,
                           alpha | kAlertOutline, K5_POS{2, 2});
  }
}

void CCGameApp::BeginMsgMoveAction() {
  g_vecUsrAlertMsg.clear();
  g_vecUsrAlertMsg = CutTextFirstLines(g_UsrAlertMsg, kAlertLineChars, kAlertMaxLines);
  // The rise of an earlier alert stops where it is.
  IActionManager::KillAction(m_pAlertAction);
  m_iAlertScene = ActiveSceneId();
  m_bAlertHeld = false;
  m_bAlertDrawn = false;
  m_bAlertCrowded = false;
  m_bAlertWindowsKnown = false;
  m_iAlertShift = 0;
  if (g_vecUsrAlertMsg.empty()) return;
  const K5_SIZE extent =
      CMyBitmap::CalcuTextExtentW(g_vecUsrAlertMsg[0].c_str(), kAlertFont, kAlertMeasureSize, nullptr, 0);
  m_iAlertWidth = 0;
  for (const std::wstring& line : g_vecUsrAlertMsg) {
    const K5_SIZE size = CMyBitmap::CalcuTextExtentW(line.c_str(), kAlertFont, kAlertMeasureSize, nullptr, 0);
    m_iAlertWidth = std::max(m_iAlertWidth, size.width + kAlertPad);
  }
  const int x = (getSysResManager()->getScreenWidth() - extent.width) / 2;
  m_iAlertHomeY = (getSysResManager()->getScreenHeight() - extent.height) / 2 - 10;
  RiseUsrAlert(x, m_iAlertHomeY);
}

void CCGameApp::ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) {
  m_alertPos = CMyPos{pos.x, pos.y};
  if (finished && action == m_pAlertAction) {
    delete m_pAlertAction;
    m_pAlertAction = nullptr;
  }
}

void CCGameApp::DispatchUserEvent(TOUCH_EVENT_INFO& event) {
  ISysEventController* events = getSysEvents();
  events->setLastTouchEvent(event);
  if (CatchScaleEvent(event)) {
    RapidRender(nullptr);
    return;
  }
  if (event.vecTouchPos.empty()) return;
  IGameAppHooks& hooks = GetGameAppHooks();
  const TOUCHPOS_INFO& touch = event.vecTouchPos[0];
  const bool archery = ActiveSceneId() == SCENE_ARCHERY;

  if (event.iState == TOUCH_MOVED) {
    if (hooks.GuideProcess(event)) return;
    if (hooks.LoadingIsLocked()) return;
    if (GetUI()->Process(2, touch.posCur.x - touch.posPrev.x, touch.posCur.y - touch.posPrev.y)) {
      if (archery) events->pushTouchEvent(event);
      return;
    }
    events->pushTouchEvent(event);
    return;
  }

  if (hooks.GuideProcess(event)) return;
  if (hooks.LoadingIsLocked() || GetUI()->Process(event.iState + 1, touch.posCur.x, touch.posCur.y)) {
    if (archery) events->pushTouchEvent(event);
    return;
  }
  DoSceneClick(event);
  if (event.iState == TOUCH_BEGAN) {
    RapidRender(&event);
  } else if (event.iState == TOUCH_ENDED) {
    events->pushTouchEvent(event);
  }
}

bool CCGameApp::CatchScaleEvent(TOUCH_EVENT_INFO& event) {
  if (GetGameAppHooks().GuideIsLocking()) return false;
  float distance = 0.0f;
  if (event.iState == TOUCH_BEGAN) {
    if (TwoFingerDistance(event, distance) && !m_bBeginScale) {
      m_bBeginScale = true;
      m_fInitDistance = distance;
    }
    return false;
  }
  if (event.iState == TOUCH_MOVED && TwoFingerDistance(event, distance)) {
    if (!m_bBeginScale) {
      m_bBeginScale = true;
      m_fInitDistance = distance;
      return false;
    }
    // Each step is measured from the previous two-finger move.
    const float diff = distance - m_fInitDistance;
    m_fInitDistance = distance;
    if (diff > kPinchThreshold) {
      getSysEvents()->setScaleEvent(1);
      return true;
    }
    if (diff < -kPinchThreshold) {
      getSysEvents()->setScaleEvent(-1);
      return true;
    }
    return false;
  }
  if (event.iState == TOUCH_MOVED || event.iState == TOUCH_ENDED) {
    m_fInitDistance = 0.0f;
    m_bBeginScale = false;
  }
  return false;
}

void CCGameApp::DoSceneClick(TOUCH_EVENT_INFO& event) {
  const int sceneId = ActiveSceneId();
  if (sceneId == 0 || IsLoginOrLoading(sceneId) || sceneId == SCENE_ARCHERY) return;
  if (event.iState != TOUCH_BEGAN) return;
  // A touch on the map tucks the HUD panels away.
  IUI* ui = GetUI();
  ui->SetParam(DialogHandle(kDlgResourceBar), 0, nullptr);
  ui->SetParam(DialogHandle(kDlgMainMenu), 1, nullptr);
  if (sceneId == SCENE_WORLDMAP) ui->SetParam(DialogHandle(kDlgMiniMap), 0, nullptr);
  for (int id : {kDlgFarmQuickList, kDlgHeroQuickList, kAppDlgSearchCity}) {
    const int handle = DialogHandle(id);
    if (handle != 0) ui->SetShow(handle, false, false);
  }
}

bool CCGameApp::GameMapMoving() {
  ISceneController* scene = CSystemDirector::getActiveScene();
  return scene && scene->GetMoveAction() != nullptr;
}

CCGameApp* getGameApp() {
  static CCGameApp* app = new CCGameApp;  // kept to the end of the program
  return app;
}

namespace {
std::vector<std::string>* g_pUsrAlertRecord = nullptr;
}  // namespace

void SetUsrAlertRecord(std::vector<std::string>* record) { g_pUsrAlertRecord = record; }

namespace {
void RaiseUsrAlert(const wchar_t* text, bool answers) {
  g_UsrAlertMsg = text ? text : L"";
  g_UsrAlertShowTick = TimeGetTime();
  g_bAlertAnswers = answers;
  getGameApp()->BeginMsgMoveAction();
}

void ShowAlert(const wchar_t* text, bool answers) {
  if (g_pUsrAlertRecord) {
    char* utf8 = ConvertUnicodeToUtf8(text ? text : L"");
    g_pUsrAlertRecord->push_back(utf8 ? utf8 : "");
    std::free(utf8);
  }
  // A notice never takes the place of an answer to what the player did.
  if (!answers && UsrAlertAnswers()) {
    g_waitingNotice = text ? text : L"";
    return;
  }
  RaiseUsrAlert(text, answers);
}

void ShowAlertUtf8(const char* text, bool answers) {
  wchar_t* wide = ConvertUtf8ToUnicode(text);
  ShowAlert(wide ? wide : L"", answers);
  std::free(wide);
}
}  // namespace

void ShowUsrAlertMsg(const wchar_t* text) { ShowAlert(text, true); }

void ShowUsrAlertMsg_UTF8(const char* text) { ShowAlertUtf8(text, true); }

void ShowUsrNoticeMsg_UTF8(const char* text) { ShowAlertUtf8(text, false); }

bool UsrAlertAnswers() { return !g_UsrAlertMsg.empty() && g_bAlertAnswers; }

void EndUsrAlertMsg_UTF8(const char* text) {
  if (!text || !*text || g_UsrAlertMsg.empty()) return;
  wchar_t* wide = ConvertUtf8ToUnicode(text);
  const bool same = wide && g_UsrAlertMsg == wide;
  std::free(wide);
  if (!same) return;
  g_UsrAlertMsg.clear();
  g_vecUsrAlertMsg.clear();
  g_UsrAlertShowTick = 0;
}

void LockScreen(int kind) {
  g_iLockScreenType.store(kind);
  g_bLockScreen.store(true);
}

void UnLockScreen() {
  g_iLockScreenType.store(-1);
  g_bLockScreen.store(false);
}
