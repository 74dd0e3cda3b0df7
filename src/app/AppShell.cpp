#include "app/AppShell.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/AppServices.h"
#include "app/NotificationCenter.h"
#include "app/StartupFiles.h"
#include "core/Action.h"
#include "core/GameApp.h"
#include "core/GameAppHooks.h"
#include "core/GameGuide.h"
#include "core/GameThreads.h"
#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "core/SystemObj.h"
#include "engine/BaseFunc.h"
#include "engine/MyBitmap.h"
#include "engine/ZyFileSystem.h"
#include "platform/Browser.h"
#include "platform/ClientSettings.h"
#include "platform/Clock.h"
#include "platform/EndSignals.h"
#include "platform/FileList.h"
#include "platform/HttpGlobal.h"
#include "platform/MainThreadQueue.h"
#include "platform/Paths.h"
#include "platform/SoundEngine.h"
#include "platform/ViewPoint.h"
#include "ui/Caption.h"
#include "ui/CtrlEdit.h"
#include "ui/EngineUIRenderer.h"
#include "ui/FontSetInfo.h"
#include "ui/KeyboardBridge.h"
#include "ui/LineWrap.h"
#include "ui/MyDialog.h"
#include "ui/StatusCtrl.h"
#include "ui/TString.h"
#include "ui/TapReach.h"
#include "ui/UIRenderer.h"
#include "ui/UITextTools.h"
#include "ui/WndApp.h"
#include "ui/UI.h"

namespace app {
namespace {

constexpr int kLandscapeRight = 3;  // the orientation the game holds the device in
// A window's frames come at the frame interval of a device without a
// display link, 1/30 s, and the loop sleeps out the rest of each interval:
// a software-rendered still screen at 60 frames kept more than a core busy.
constexpr int64_t kWindowFrameUs = 1000000 / 30;
// How long a script's wait holds at most, in the program's clock: a server
// that never answers or a window that never comes ends the wait, not the
// run. The server answers in real time, so while a wait holds the clock
// runs no faster than the real one (Run paces the held frames): the budget,
// and the program's own time-outs of a request, then give the server at
// least as long in real time however fast or slow the machine draws.
constexpr int64_t kScriptWaitMs = 20000;
constexpr int kPinchHalf = 50;  // half the fingers' distance when a pinch starts
constexpr int kPinchStep = 8;   // each finger's move: the distance changes by 16

int64_t NowUs() {
  const platform::ClockReading r = platform::ClockNow();
  return r.seconds * 1000000 + r.microseconds;
}

using RealClock = std::chrono::steady_clock;

constexpr int kCaretWidth = 2;
constexpr uint32_t kFieldInk = 0xFFFFFFFF;

// One line of a wrapping field's text, in the field's text box.
struct FieldLine {
  std::string text;
  int top = 0;
  int height = 0;
  int width = 0;
};

// A wrapping field's text in lines within its frame's margins, broken, set
// apart and measured as the edit under it lays out its own text, so that
// the lines stay where they are when the keyboard closes. The caret ends
// the text; a text taller than the box scrolls by whole lines to keep the
// caret's line in view.
void DrawWrappingText(const platform::EditViewImpl& field, const std::string& text, const char* face, int size) {
  IUIRenderer& r = GetUIRenderer();
  std::vector<std::string> pieces;
  std::vector<int> widths;
  std::vector<int> heights;
  const int descent = r.GetFontDescent(face, size);
  for (const char* p = text.c_str(); *p;) {
    const int n = Gb18030CharLength(p);
    pieces.emplace_back(p, static_cast<size_t>(n));
    p += n;
    if (WrapPieceOf(pieces.back().c_str()) == WrapPiece::kLineBreak) {
      widths.push_back(0);
      heights.push_back(size);
    } else {
      const K5_SIZE extent = r.CalcuTextExtent(pieces.back().c_str(), face, size);
      widths.push_back(extent.width);
      heights.push_back(extent.height + descent);
    }
  }
  const int margin = field.Margin();
  const int marginTop = field.TopMargin();
  const int room = field.FrameWidth() - 2 * margin;
  const int boxHeight = field.FrameHeight() - 2 * marginTop;
  const int count = static_cast<int>(pieces.size());
  const auto kind = [&](int i) { return WrapPieceOf(pieces[static_cast<size_t>(i)].c_str()); };
  std::vector<FieldLine> lines;
  for (int start = 0, top = 0; start < count;) {
    const int end = WrapLineEnd(start, count, room, [&](int i) { return widths[static_cast<size_t>(i)]; }, kind);
    FieldLine line;
    line.top = top;
    for (int i = start; i < end; ++i) {
      if (kind(i) != WrapPiece::kLineBreak) line.text += pieces[static_cast<size_t>(i)];
      line.width += widths[static_cast<size_t>(i)];
      line.height = std::max(line.height, heights[static_cast<size_t>(i)]);
    }
    // A blank ending a full line takes no room beyond it.
    if (kind(end - 1) == WrapPiece::kBlank) line.width = std::min(line.width, room);
    if (line.height == 0) line.height = size;
    lines.push_back(line);
    top += line.height + field.LineSpace();
    start = end;
  }
  // The caret after the last character: below a closing line break.
  K5_POS caret = {0, 0};
  int caretHeight = size;
  if (!lines.empty() && kind(count - 1) == WrapPiece::kLineBreak) {
    caret.y = lines.back().top + lines.back().height + field.LineSpace();
  } else if (!lines.empty()) {
    caret = {lines.back().width, lines.back().top};
    caretHeight = lines.back().height;
  }
  int scroll = 0;
  for (const FieldLine& line : lines) {
    if (caret.y + caretHeight - scroll <= boxHeight || line.top > caret.y) break;
    scroll = line.top;
  }
  if (caret.y + caretHeight - scroll > boxHeight) scroll = caret.y;
  const int left = field.FrameX() + margin;
  const int top = field.FrameY() + marginTop;
  // A first letter may hang left of where its line starts (the hook of a
  // "J"), as it does in the edit.
  CMyBitmap::BeginClip({field.FrameX(), top, left + room, top + boxHeight});
  for (const FieldLine& line : lines) {
    const bool whole = line.top >= scroll && (line.top + line.height - scroll <= boxHeight || line.top == scroll);
    if (!whole || line.text.empty()) continue;
    CMyBitmap::ShowStringEx(left, top + line.top - scroll, kFieldInk, line.text.c_str(), face, size, false, 0,
                            0xFF000000, {0, 0});
  }
  // After a blank that ended a full line the caret stays at the line's end.
  const int caretX = left + std::min(caret.x, room - kCaretWidth);
  const int caretY = top + caret.y - scroll;
  CMyBitmap::ShowBlock(caretX, caretY, caretX + kCaretWidth, caretY + caretHeight, kFieldInk);
  CMyBitmap::EndClip();
}

// The platform's text field where the edit it lies over would be: a dark
// field with the typed text (stars for a password) and a caret at its end,
// in the edit's size and at the edit's margin. A single line longer than the
// field slides left so that the caret stays in view; a wrapping edit's text
// shows in lines.
void DrawTextField(const platform::EditViewImpl& field) {
  if (!field.IsOpen() || field.FrameWidth() <= 0) return;
  const int x = field.FrameX();
  const int y = field.FrameY();
  const int w = field.FrameWidth();
  const int h = field.FrameHeight();
  // Before the toolkit names a size: the system font's 12 points.
  const int size = field.FontSize() > 0 ? field.FontSize() : 12;
  const int margin = std::max(0, std::min(field.Margin(), w / 4));
  CMyBitmap::BeginClip({x, y, x + w, y + h});
  CMyBitmap::ShowBlock(x, y, x + w, y + h, 0xFF1A1A1A);
  CMyBitmap::EndClip();
  const std::string text =
      field.IsSecure() ? std::string(static_cast<size_t>(platform::Utf8Length(field.Text())), '*')
                       : Utf8ToGb18030(field.Text().c_str());
  // The face the edits write in: the default face would keep its own size.
  const char* face = GetFontSetInfo()->szGUIFont;
  if (field.Wraps()) {
    DrawWrappingText(field, text, face, size);
    return;
  }
  const int width = CMyBitmap::CalcuTextExtent(text.c_str(), face, size, nullptr, 0).width;
  const int room = w - 2 * margin - kCaretWidth - 1;
  const int left = x + margin - std::max(0, width - room);
  const int top = y + (h - size) / 2;
  CMyBitmap::BeginClip({x + margin, y, x + w - margin, y + h});
  CMyBitmap::ShowStringEx(left, top, kFieldInk, text.c_str(), face, size, false, 0, 0xFF000000, {0, 0});
  CMyBitmap::ShowBlock(left + width + 1, top, left + width + 1 + kCaretWidth, top + size, kFieldInk);
  CMyBitmap::EndClip();
}

}  // namespace

// The engine's system object with the text field laid over each frame
// before it is shown, as the platform's own view would lie over the game.
class CShellSystemObj : public ISystemObj {
 public:
  CShellSystemObj(ISystemObj* engine, const platform::EditViewImpl* field) : m_engine(engine), m_field(field) {}
  bool PreShow() override { return m_engine->PreShow(); }
  void Show(bool flag) override { m_engine->Show(flag); }
  void PostShow() override {
    DrawTextField(*m_field);
    m_engine->PostShow();
  }
  void Process() override { m_engine->Process(); }
  void SetOrientation(int mode) override { m_engine->SetOrientation(mode); }
  int GetScreenWidth() override { return m_engine->GetScreenWidth(); }
  int GetScreenHeight() override { return m_engine->GetScreenHeight(); }

 private:
  ISystemObj* m_engine;
  const platform::EditViewImpl* m_field;
};

CAppShell::CAppShell(const AppOptions& options)
    : openWebPage(platform::OpenInBrowser),
      m_options(options),
      m_field(options.screenWidth, options.screenHeight) {
  InstallAppServices();
}

CAppShell::~CAppShell() {
  SetFileFaultSink(nullptr);
  platform::SetSoundFileFaultSink(nullptr);
  if (m_observer) CNotificationCenter::Default().RemoveObserver(m_observer);
  AttachTextField(nullptr);
  if (m_system) SetSystemObject(nullptr);
}

void CAppShell::NoteFileFault(const std::string& line, FaultScope scope) {
  if (!m_starting || scope == FaultScope::kFeature) {
    std::fprintf(stderr, "k5client: %s\n", line.c_str());
  } else if (m_startFault.empty()) {
    m_startFault = line;
  }
}

bool CAppShell::Launch(std::string& error) {
  if (SteppedClock()) platform::ClockUseManual(1, 0);
  SetFileFaultSink([this](const std::string& line, FaultScope scope) { NoteFileFault(line, scope); });
  // A sound file is named as the others are, by its name in the bundle; the
  // game goes on without the sound.
  platform::SetSoundFileFaultSink([](const std::string& path, const std::string& what) {
    const std::string bundle = platform::BundleDir() + "/";
    ReportFileFault(path.rfind(bundle, 0) == 0 ? path.substr(bundle.size()) : path, what, FaultScope::kFeature);
  });
  platform::SetRootDir(m_options.root);
  std::error_code ec;
  std::filesystem::create_directories(platform::DocumentsDir(), ec);
  if (!std::filesystem::is_directory(platform::BundleDir())) {
    error = "no application bundle at " + platform::BundleDir();
    return false;
  }
  // Every file of the bundle, and every copy an update put in its place, as
  // its list says, before anything reads one: the readers' own checks see
  // only what they read, and only when they read it.
  error = platform::CheckInstalledFiles();
  if (!error.empty()) return false;
  if (!m_options.input.empty()) {
    if (!ReadInputScript(m_options.input, m_script, error)) return false;
  }
  GetClientSettings().Reload();
  error = CheckStartupFiles(m_options.screenWidth);
  if (!error.empty()) return false;

  m_observer = CNotificationCenter::Default().AddObserver(
      [this](const std::string& name, const std::string&) { TrackNotification(name); });
  // The launch view has nothing to show on a desktop: it hands over at once.
  CNotificationCenter::Default().Post("EnterGame");
  if (!m_startError.empty()) {
    error = m_startError;
    return false;
  }
  if (m_options.dialogId != 0) {
    const int handle = GetUI()->CreateDialog(m_options.dialogId, 0);
    if (handle == 0) {
      error = "no dialog is registered under id " + std::to_string(m_options.dialogId);
      return false;
    }
    GetUI()->SetShow(handle, true, true);
  }
  error = m_startFault;
  return error.empty();
}

void CAppShell::TrackNotification(const std::string& name) {
  if (name == "EnterGame") {
    EnterGame();
  } else if (name == "EnterPlanForm") {
    OpenWebPage("HomePage");
  } else if (name == "EnterGameCenter") {
    OpenWebPage("ForumPage");
  } else if (name == "EnterUserFeedBack") {
    OpenWebPage("ServicePage");
  } else if (name == "RegisterNewRole") {
    OpenWebPage("RegisterPage");
  }
  // "removeGameCenter" closes an in-app page; the browser's pages close
  // themselves.
}

bool CAppShell::EnterGame() {
  if (g_bSysEnterGame) return true;
  platform::GLViewConfig config;
  config.screenWidth = m_options.screenWidth;
  config.screenHeight = m_options.screenHeight;
  config.headless = m_options.headless;
  m_view = platform::CreateGLView(config, &m_startError);
  if (!m_view) return false;
  g_bSysEnterGame = true;

  System_Init(m_view.get(), platform::BundleDir().c_str(), false);
  // The resource tables or the default font, read as the engine starts.
  m_startError = m_startFault;
  if (m_startError.empty()) m_startError = PackageListFault();
  if (m_startError.empty()) m_startError = CheckFramePictures();
  if (!m_startError.empty()) return false;
  SetUIRenderer(&EngineUIRenderer());
  AttachTextField(&m_field);
  m_system = std::make_unique<CShellSystemObj>(GetSystemObject(), &m_field);
  SetSystemObject(m_system.get());
  SetViewOrientation(kLandscapeRight);

  // The network type stands in for the phone's reachability check; it is
  // the first call of the game object, which builds it.
  const std::string netType = GetClientSettings().GetString("platform", "NetType");
  if (netType == "none") {
    getGameApp()->SetNetType(NET_NONE);
  } else if (netType == "mobile") {
    getGameApp()->SetNetType(NET_MOBILE);
  } else if (netType == "wifi") {
    getGameApp()->SetNetType(NET_WIFI);
  } else {
    LogMsg("[platform] NetType \"%s\" is none, mobile or wifi: no network type set", netType.c_str());
    getGameApp();
  }
  StartAnimation();
  return true;
}

void CAppShell::OpenWebPage(const char* key) {
  const std::string url = GetClientSettings().GetString("platform", key);
  webPagesOpened.push_back(url);
  if (!platform::IsWebAddress(url)) {
    LogMsg("[platform] %s is no http or https address: not opened", key);
    return;
  }
  if (!openWebPage(url)) LogMsg("the browser did not start for %s", key);
}

void CAppShell::StartAnimation() { m_animating = true; }

void CAppShell::StopAnimation() { m_animating = false; }

void CAppShell::DrawView() {
  // Answers that worker threads (updater, store) post back run here, on the
  // main thread, before the frame that may show them.
  platform::RunMainThreadTasks();
  getGameApp()->MainLoop();
  NoteScriptTargets();
}

void CAppShell::WillResignActive() {
  if (g_bSysEnterGame) StopAnimation();
}

void CAppShell::DidBecomeActive() {
  if (g_bSysEnterGame) StartAnimation();
}

void CAppShell::WillTerminate() {
  if (g_bSysEnterGame) StopAnimation();
}

void CAppShell::SetViewOrientation(int orientation) {
  if (orientation == g_interfaceOrientation) return;
  GetSystemObject()->SetOrientation(orientation);
  m_field.SetKeyBoardOrg(orientation);
  g_interfaceOrientation = orientation;
  ReLoadGameCenter();
}

TOUCHPOS_INFO CAppShell::ScreenTouch(int prevX, int prevY, int x, int y) const {
  // Back to the points the device's portrait view would report, then
  // through the game's own turn into the landscape screen.
  const int w = m_options.screenWidth;
  const int h = m_options.screenHeight;
  const platform::ViewPoint prev = platform::ScreenToViewPoint(prevX, prevY, g_interfaceOrientation, w, h);
  const platform::ViewPoint cur = platform::ScreenToViewPoint(x, y, g_interfaceOrientation, w, h);
  TOUCHPOS_INFO touch;
  touch.posPrev = CGPointToMyPos(prev.x, prev.y);
  touch.posCur = CGPointToMyPos(cur.x, cur.y);
  return touch;
}

void CAppShell::DispatchTouch(int state, const std::vector<TOUCHPOS_INFO>& points) {
  if (points.empty()) return;
  TOUCH_EVENT_INFO event;
  event.iState = state;
  event.iTouchCount = static_cast<int>(points.size());
  event.vecTouchPos = points;
  getGameApp()->DispatchUserEvent(event);
}

void CAppShell::TranslateEvent(const platform::ViewTouch& touch) {
  if (touch.ctrl || m_ctrlPinch) {
    CtrlPinch(touch);
    return;
  }
  DispatchTouch(touch.state, {ScreenTouch(touch.prevX, touch.prevY, touch.x, touch.y)});
}

void CAppShell::CtrlPinch(const platform::ViewTouch& touch) {
  // Two fingers mirrored around where the drag began: dragging right or up
  // spreads them, left or down squeezes them.
  auto fingers = [this](int prevHalf, int half) {
    return std::vector<TOUCHPOS_INFO>{
        ScreenTouch(m_pinchX - prevHalf, m_pinchY, m_pinchX - half, m_pinchY),
        ScreenTouch(m_pinchX + prevHalf, m_pinchY, m_pinchX + half, m_pinchY)};
  };
  if (touch.state == 0) {
    m_ctrlPinch = true;
    m_pinchX = touch.x;
    m_pinchY = touch.y;
    m_pinchHalf = kPinchHalf;
    DispatchTouch(0, fingers(m_pinchHalf, m_pinchHalf));
    return;
  }
  if (!m_ctrlPinch) return;  // Ctrl pressed in the middle of a drag
  const int half = std::max(1, kPinchHalf + (touch.x - m_pinchX) - (touch.y - m_pinchY));
  DispatchTouch(touch.state, fingers(m_pinchHalf, half));
  m_pinchHalf = half;
  if (touch.state == 2) m_ctrlPinch = false;
}

void CAppShell::Pinch(int direction) {
  const int cx = m_options.screenWidth / 2;
  const int cy = m_options.screenHeight / 2;
  const int half = kPinchHalf + (direction > 0 ? kPinchStep : -kPinchStep);
  auto fingers = [&](int prevHalf, int curHalf) {
    return std::vector<TOUCHPOS_INFO>{ScreenTouch(cx - prevHalf, cy, cx - curHalf, cy),
                                      ScreenTouch(cx + prevHalf, cy, cx + curHalf, cy)};
  };
  DispatchTouch(0, fingers(kPinchHalf, kPinchHalf));
  DispatchTouch(1, fingers(kPinchHalf, half));
  DispatchTouch(2, fingers(half, half));
}

bool CAppShell::DeliverScript(int frame) {
  for (; m_nextScript < m_script.size() && m_script[m_nextScript].frame <= frame; ++m_nextScript) {
    const ScriptEvent& e = m_script[m_nextScript];
    if (e.frame < frame) continue;  // its frame passed while the driver was stopped
    if (Holds(e)) return true;
    switch (e.kind) {
      case ScriptEvent::kTap:
        DispatchTouch(0, {ScreenTouch(e.x, e.y, e.x, e.y)});
        DispatchTouch(2, {ScreenTouch(e.x, e.y, e.x, e.y)});
        break;
      case ScriptEvent::kDown:
        DispatchTouch(0, {ScreenTouch(e.x, e.y, e.x, e.y)});
        break;
      case ScriptEvent::kMove:
        DispatchTouch(1, {ScreenTouch(m_scriptX, m_scriptY, e.x, e.y)});
        break;
      case ScriptEvent::kUp:
        DispatchTouch(2, {ScreenTouch(m_scriptX, m_scriptY, e.x, e.y)});
        break;
      case ScriptEvent::kPinch:
        Pinch(e.pinch);
        break;
      case ScriptEvent::kText:
      case ScriptEvent::kReturn:
      case ScriptEvent::kClear:
        TypeIntoField(e);
        break;
      case ScriptEvent::kClick:
        ClickControl(e);
        break;
      case ScriptEvent::kWait:
      case ScriptEvent::kWaitScene:
      case ScriptEvent::kWaitGuide:
      case ScriptEvent::kWaitAlert:
        break;
      case ScriptEvent::kClose:
        m_closeAsked = true;
        break;
      case ScriptEvent::kSignal:
        // To the process, as the desktop sends it: any thread may take it.
        kill(getpid(), e.signal);
        break;
    }
    if (e.kind <= ScriptEvent::kUp) {
      m_scriptX = e.x;
      m_scriptY = e.y;
    }
  }
  return false;
}

namespace {

// The n-th shown dialog of that template id in the window tree (n from 1),
// in the order of the tree: the rows of a list, one after the other.
CMyDialog* ShownDialogInTree(CWndObject* wnd, int dialogId, int& n) {
  for (CWndObject* child : wnd->GetChildren()) {
    if (!child->IsVisible()) continue;
    CMyDialog* dlg = dynamic_cast<CMyDialog*>(child);
    if (dlg && dlg->GetTemplateID() == dialogId && --n == 0) return dlg;
    if (CMyDialog* found = ShownDialogInTree(child, dialogId, n)) return found;
  }
  return nullptr;
}

// The dialog an event names: the created dialog with that id, or, for a
// row of a list (made by the list, not the dialog manager) or an instance
// asked by number, the n-th shown one; null when there is none.
CMyDialog* ScriptDialog(int dialogId, int instance = 0) {
  CUI* ui = dynamic_cast<CUI*>(GetUI());
  if (!ui) return nullptr;
  if (instance == 0) {
    for (const auto& entry : ui->GetDialogs()) {
      if (entry.second && entry.second->GetTemplateID() == dialogId) return entry.second;
    }
  }
  int n = instance == 0 ? 1 : instance;
  return ShownDialogInTree(&CWndApp::GetApp()->GetRootWnd(), dialogId, n);
}

// The window a script event names: the dialog, or its control; null when
// either is missing.
CWndObject* ScriptWindow(const ScriptEvent& e) {
  CMyDialog* dlg = ScriptDialog(e.dialog, e.instance);
  if (!dlg || e.control == 0) return dlg;
  return dlg->GetDlgItem(e.control);
}

// Where the window is drawn on the screen.
K5_RECT ScreenRect(CWndObject* wnd) {
  K5_POS at = {0, 0};
  ToScreen(wnd, at);
  return {at.x, at.y, at.x + wnd->GetWidth(), at.y + wnd->GetHeight()};
}

// True while a slide moves the window: one of the dialogs it lies in is
// carried by a move action of its own (the toolkit's slide in and out, or a
// panel's own slide).
bool Sliding(CWndObject* wnd) {
  for (CWndObject* w = wnd; w && !CWndObject::IsRoot(w); w = w->GetParent()) {
    const CMyDialog* d = dynamic_cast<const CMyDialog*>(w);
    if (d && IActionManager::IsRunningFor(static_cast<const IActionListenner*>(d))) return true;
  }
  return false;
}

// True when the beginner guide would take a tap anywhere (a pending step
// that any touch closes): the tap then reaches no window at all.
bool GuideTakesEveryTap() {
  const CGameGuide* guide = getCGameGuide();
  if (guide->CurrentStep() < 0 || guide->GivesWayToNotice()) return false;
  for (const GUIDE_ITEM& step : guide->Steps()) {
    if (!step.bDone && step.closeIds.count(-1)) return true;
  }
  return false;
}

bool ScriptReady(const ScriptEvent& e) {
  if (e.kind == ScriptEvent::kWaitGuide) return GuideTakesEveryTap();
  if (e.kind == ScriptEvent::kWaitAlert) return getGameApp()->AlertOnScreen();
  if (e.kind == ScriptEvent::kWaitScene) {
    ISceneController* scene = CSystemDirector::getActiveScene();
    return scene && scene->getSceneID() == e.scene;
  }
  CMyDialog* dlg = ScriptDialog(e.dialog, e.instance);
  if (!dlg || !dlg->isVisible()) return false;
  // While a request waits for its reply the game holds touches back, so a
  // tap then would be lost.
  if (GetGameAppHooks().LoadingIsLocked()) return false;
  CWndObject* ctrl = e.control == 0 ? dlg : dlg->GetDlgItem(e.control);
  if (!ctrl || Sliding(ctrl)) return false;
  for (CWndObject* w = ctrl; w && w != dlg; w = w->GetParent()) {
    if (!w->IsVisible()) return false;
  }
  const CStatusCtrl* status = dynamic_cast<const CStatusCtrl*>(ctrl);
  if (status && status->GetStatus() == enSTATUS_DISABLED) return false;
  if (e.text.empty()) return true;
  // The edit keeps its text in the game's encoding; the script is UTF-8.
  const CCtrlEdit* edit = dynamic_cast<const CCtrlEdit*>(ctrl);
  return edit && edit->GetText().find(CTString::UTF82GB(e.text.c_str())) != std::string::npos;
}

std::string ScriptTarget(const ScriptEvent& e) {
  if (e.kind == ScriptEvent::kWaitGuide) return "the beginner guide";
  if (e.kind == ScriptEvent::kWaitAlert) return "the alert";
  if (e.kind == ScriptEvent::kWaitScene) return "scene " + std::to_string(e.scene);
  std::string target = "dialog " + std::to_string(e.dialog);
  if (e.instance != 0) target += ":" + std::to_string(e.instance);
  if (e.control != 0) target += " control " + std::to_string(e.control);
  if (e.kind == ScriptEvent::kWait && !e.text.empty()) target += " showing \"" + e.text + "\"";
  return target;
}

}  // namespace

void CAppShell::ClickControl(const ScriptEvent& e) {
  CWndObject* wnd = ScriptWindow(e);
  if (!wnd) {
    ScriptEvent dialogOnly = e;
    dialogOnly.control = 0;
    const bool hasDialog = ScriptDialog(e.dialog, e.instance) != nullptr;
    std::fprintf(stderr, "k5client: input script: no %s to click\n",
                 ScriptTarget(hasDialog ? e : dialogOnly).c_str());
    m_scriptFailed = true;
    return;
  }
  const K5_POS pt = TapPoint(wnd);
  // A person's tap goes to whatever lies on top: a click that would reach
  // another window (an open menu over the control) fails rather than
  // report a success it did not have.
  if (GuideTakesEveryTap()) {
    std::fprintf(stderr, "k5client: input script: %s is covered: the beginner guide takes the tap\n",
                 ScriptTarget(e).c_str());
    m_scriptFailed = true;
    return;
  }
  CWndObject* hit = nullptr;
  if (!TapReaches(wnd, pt, hit)) {
    std::fprintf(stderr, "k5client: input script: %s is covered: a tap at (%d, %d) reaches %s\n",
                 ScriptTarget(e).c_str(), pt.x, pt.y, TapName(hit).c_str());
    m_scriptFailed = true;
    return;
  }
  DispatchTouch(0, {ScreenTouch(pt.x, pt.y, pt.x, pt.y)});
  DispatchTouch(2, {ScreenTouch(pt.x, pt.y, pt.x, pt.y)});
  m_scriptX = pt.x;
  m_scriptY = pt.y;
}

void CAppShell::TypeIntoField(const ScriptEvent& e) {
  const char* step = e.kind == ScriptEvent::kText     ? "text"
                     : e.kind == ScriptEvent::kReturn ? "key return"
                                                      : "key clear";
  if (!m_field.IsOpen()) {
    std::fprintf(stderr, "k5client: input script: %s at frame %d: no edit has the keyboard\n", step, e.frame);
    m_scriptFailed = true;
    return;
  }
  if (e.kind == ScriptEvent::kReturn) {
    m_field.PressReturn();
  } else if (e.kind == ScriptEvent::kClear) {
    while (m_field.IsOpen() && !m_field.Text().empty()) m_field.DeleteBackward();
  } else {
    const std::string typed = m_field.Text() + e.text;
    m_field.InsertText(e.text);
    if (m_field.Text() != typed) {
      std::fprintf(stderr, "k5client: input script: text at frame %d: the edit refused \"%s\" (at most %d)\n", e.frame,
                   e.text.c_str(), m_field.MaxLength());
      m_scriptFailed = true;
    }
  }
}

bool CAppShell::Holds(const ScriptEvent& e) {
  // A control that exists is tapped once it can take the tap (shown, done
  // sliding, enabled, no request holding touches back), as a person would;
  // a missing one fails at once. After a failed step the steps that build
  // on it cannot succeed: they wait no more.
  const bool waits = e.kind == ScriptEvent::kWait || e.kind == ScriptEvent::kWaitScene ||
                     e.kind == ScriptEvent::kWaitGuide || e.kind == ScriptEvent::kWaitAlert ||
                     (e.kind == ScriptEvent::kClick && ScriptWindow(e));
  if (!waits || m_scriptFailed || (ScriptReady(e) && StandsStill(e))) {
    m_heldSinceUs = -1;
    return false;
  }
  const int64_t now = NowUs();
  if (m_heldSinceUs < 0) m_heldSinceUs = now;
  if (now - m_heldSinceUs < kScriptWaitMs * 1000) return true;
  std::fprintf(stderr, "k5client: input script: %s not ready after %lld seconds\n", ScriptTarget(e).c_str(),
               static_cast<long long>(kScriptWaitMs / 1000));
  m_scriptFailed = true;
  m_heldSinceUs = -1;
  return false;
}

void CAppShell::NoteScriptTargets() {
  // The events of the next frame the script delivers: a control moved by
  // something other than a slide of its dialogs (a menu that follows the
  // map) is tapped only once a frame has left it where it was.
  std::vector<Placement> now;
  for (size_t i = m_nextScript; i < m_script.size() && m_script[i].frame == m_script[m_nextScript].frame; ++i) {
    const ScriptEvent& e = m_script[i];
    CWndObject* wnd = e.kind == ScriptEvent::kClick || e.kind == ScriptEvent::kWait ? ScriptWindow(e) : nullptr;
    if (!wnd) continue;
    Placement p = {i, ScreenRect(wnd), false};
    for (const Placement& before : m_placements) {
      p.still = p.still || (before.event == i && before.rect.left == p.rect.left && before.rect.top == p.rect.top &&
                            before.rect.right == p.rect.right && before.rect.bottom == p.rect.bottom);
    }
    now.push_back(p);
  }
  m_placements = std::move(now);
}

bool CAppShell::StandsStill(const ScriptEvent& e) const {
  if (e.kind == ScriptEvent::kWaitScene || e.kind == ScriptEvent::kWaitGuide || e.kind == ScriptEvent::kWaitAlert) {
    return true;
  }
  const size_t index = static_cast<size_t>(&e - m_script.data());
  return std::any_of(m_placements.begin(), m_placements.end(),
                     [index](const Placement& p) { return p.event == index && p.still; });
}

void CAppShell::PollWindow(bool& open) {
  std::vector<platform::ViewTouch> touches;
  std::vector<platform::ViewText> typed;
  open = m_view->PollInput(touches, typed);
  if (m_view->IsShown() != m_shown) {
    m_shown = m_view->IsShown();
    if (m_shown) {
      DidBecomeActive();
    } else {
      WillResignActive();
    }
  }
  if (!m_animating) return;
  for (const platform::ViewTouch& t : touches) TranslateEvent(t);
  for (int steps = m_view->WheelSteps(); steps != 0; steps += steps > 0 ? -1 : 1) Pinch(steps > 0 ? 1 : -1);
  for (const platform::ViewText& t : typed) {
    if (t.kind == platform::ViewText::kText) m_field.InsertText(t.utf8);
    if (t.kind == platform::ViewText::kBackspace) m_field.DeleteBackward();
    if (t.kind == platform::ViewText::kReturn) m_field.PressReturn();
  }
}

bool CAppShell::SaveScreenshot(const std::string& path) {
  if (m_view->SaveScreenshot(path)) return true;
  std::fprintf(stderr, "k5client: cannot write %s\n", path.c_str());
  return false;
}

bool CAppShell::IsShotFrame(int frame) const {
  // A window may close at any frame: each may be the last.
  if (!m_options.screenshot.empty() && (!m_options.headless || frame == m_options.frames)) return true;
  for (const ScreenshotAt& shot : m_options.screenshotsAt) {
    if (shot.frame == frame) return true;
  }
  return false;
}

bool CAppShell::SteppedClock() const { return m_options.headless || m_options.steppedClock; }

int CAppShell::Run() {
  bool ok = true;
  // A window's pace follows the real clock, whatever the program's clock is.
  RealClock::time_point nextFrame = RealClock::now();
  int frame = 1;
  bool drawn = false;
  for (; m_options.frames == 0 || frame <= m_options.frames;) {
    bool open = true;
    PollWindow(open);
    // Ctrl-C or a logout ends the run as a closed window does.
    if (!open || m_closeAsked || platform::EndSignal() != 0) {
      // Whatever ended the run, its screenshot is the frame drawn last.
      if (!m_options.screenshot.empty() && drawn) m_view->KeepShownFrame();
      WillTerminate();
      break;
    }
    if (!m_animating) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // minimised: no frames
      nextFrame = RealClock::now();
      continue;
    }
    // While a script's wait holds, frames go on at the program's pace but
    // do not count, so later events and screenshots keep their frames
    // however long the server takes.
    m_frame = frame;
    const RealClock::time_point frameStart = RealClock::now();
    const bool held = DeliverScript(frame);
    m_field.Pump();
    if (!held && IsShotFrame(frame)) m_view->CaptureNextFrame();
    DrawView();
    drawn = true;
    if (m_starting) {
      m_starting = false;
      if (!m_startFault.empty()) {
        std::fprintf(stderr, "k5client: %s\n", m_startFault.c_str());
        return 1;
      }
    }
    if (!held) {
      for (const ScreenshotAt& shot : m_options.screenshotsAt) {
        if (shot.frame == frame) ok = SaveScreenshot(shot.path) && ok;
      }
      if (m_options.frames != 0 && frame == m_options.frames) break;
      ++frame;
    }
    if (SteppedClock()) {
      platform::ClockAdvanceMs(m_options.stepMs);
      // A held script may wait on the server, which runs beside the program
      // in real time: a held frame lasts at least its step of real time, so
      // that the clock does not run ahead of the server (a busy machine
      // draws slower, and its clock then runs slower than the real one).
      // Frames the script does not hold run as fast as they are drawn.
      if (held) {
        const RealClock::time_point paced = frameStart + std::chrono::milliseconds(m_options.stepMs);
        if (RealClock::now() < paced) std::this_thread::sleep_until(paced);
      }
    } else {
      // Swap does not pace frames on every display: keep the game's pace.
      nextFrame += std::chrono::microseconds(kWindowFrameUs);
      const RealClock::time_point now = RealClock::now();
      if (nextFrame > now) {
        std::this_thread::sleep_until(nextFrame);
      } else {
        nextFrame = now;
      }
    }
  }
  if (!m_options.screenshot.empty()) ok = SaveScreenshot(m_options.screenshot) && ok;
  return ok && !m_scriptFailed ? 0 : 1;
}

int RunApp(const AppOptions& options) {
  // Before any thread starts, so that none begins with the default action
  // of a signal that would end the program on the spot.
  platform::CatchEndSignals();
  // Before any thread can make a transfer.
  platform::HttpGlobalInit();
  // Before any thread starts and the GL driver is loaded.
  platform::AskForTwoRasteriserThreads();
  CAppShell shell(options);
  std::string error;
  int status = 1;
  if (shell.Launch(error)) {
    status = shell.Run();
  } else {
    std::fprintf(stderr, "k5client: %s\n", error.c_str());
  }
  if (g_bSysEnterGame) Vela_GLOBAL_DATA::SaveSysSetting();
  // Whatever scene is active, no thread outlives the program's end.
  StopGameThreads();
  // The scenes end while the view they drew into still stands.
  CSystemDirector::endScenes();
  // The shell's convention for a program a signal ended.
  const int signal = platform::EndSignal();
  return signal != 0 ? 128 + signal : status;
}

}  // namespace app
