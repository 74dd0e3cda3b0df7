/*
 * Runs the sliding menu and the chat dialogs around it. A click on the popup button or the status
 * line starts a slide, whose steps come back through ActionCallBack and move the menu and, on a
 * small screen, the chat. The window buttons share OpenWindow, which creates a window once and can
 * reset the scene, and they finish by toggling the menu. A handle of 0 or below means that there
 * is no such dialog, so handles are tested before use.
 */
#include "hud/DlgMainMenu.h"

#include <cstdint>
#include <string>

#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/WorldTime.h"
#include "engine/BaseFunc.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"
#include "ui/UIServices.h"

REGISTER_DIALOG(CDlgMainMenu, CDlgMainMenu::IDD);

namespace {

// The active scene's code that re-creates its dialog list, closing every
// other window.
constexpr int kSceneReset = 65535;
constexpr int kSmallScreenHeight = 320;

// SetParam carries only a pointer, so handles and small numbers travel as its value.
void* HandleParam(intptr_t value) { return reinterpret_cast<void*>(value); }

int ScreenWidth() { return getSysResManager()->getScreenWidth(); }
int ScreenHeight() { return getSysResManager()->getScreenHeight(); }

// The handle is tested first, so the UI is not asked about a dialog that was never created; use rc
// only when this returns true.
bool DlgRect(int handle, UITypes::RECT& rc) { return handle > 0 && GetUI()->GetClientRect(handle, rc); }

}  // namespace

void CDlgMainMenu::DoDataExchange(void* data) {
  // The frame first, so that it lies behind everything else.
  DDX_Control(data, IDC_IMG_FRAME, m_imgFrame);
  DDX_Control(data, IDC_BTN_POPUP, m_btnPopup);
  DDX_Control(data, IDC_BTN_TASK, m_btnTask);
  DDX_Control(data, IDC_BTN_GENERAL, m_btnGeneral);
  DDX_Control(data, IDC_BTN_GOBATTLE, m_btnGoBattle);
  DDX_Control(data, IDC_BTN_SCIENCE, m_btnScience);
  DDX_Control(data, IDC_BTN_CORPS, m_btnCorps);
  DDX_Control(data, IDC_BTN_FORCE, m_btnForce);
  DDX_Control(data, IDC_BTN_BAG, m_btnBag);
  DDX_Control(data, IDC_BTN_SHOP, m_btnShop);
  DDX_Control(data, IDC_ST_TIME, m_stTime);
  DDX_Control(data, IDC_BTN_SETUP, m_btnSetUp);
  DDX_Control(data, IDC_IMG_LINK, m_imgLink);
  DDX_Control(data, IDC_IMG_UNLINK, m_imgUnlink);
}

void CDlgMainMenu::BindEvent() {
  m_btnPopup.m_OnClick.bind(this, &CDlgMainMenu::OnBtnpopupClick);
  m_stTime.m_OnClick.bind(this, &CDlgMainMenu::OnBtnpopupClick);
  m_btnTask.m_OnClick.bind(this, &CDlgMainMenu::OnBtntaskClick);
  m_btnGeneral.m_OnClick.bind(this, &CDlgMainMenu::OnBtngeneralClick);
  m_btnGoBattle.m_OnClick.bind(this, &CDlgMainMenu::OnBtngobattleClick);
  m_btnScience.m_OnClick.bind(this, &CDlgMainMenu::OnBtnscienceClick);
  m_btnCorps.m_OnClick.bind(this, &CDlgMainMenu::OnBtncorpsClick);
  m_btnForce.m_OnClick.bind(this, &CDlgMainMenu::OnBtnforceClick);
  m_btnBag.m_OnClick.bind(this, &CDlgMainMenu::OnBtnbagClick);
  m_btnShop.m_OnClick.bind(this, &CDlgMainMenu::OnBtnshopClick);
  m_btnSetUp.m_OnClick.bind(this, &CDlgMainMenu::OnBtnSetUpClick);
}

bool CDlgMainMenu::OnInitDialog() {
  // Guards against repeated initialisation, which would create a second set of chat dialogs and
  // move the menu back to its starting place.
  if (!m_bChatCreated) {
    m_bChatCreated = true;
    CreateChatDialogs();
    MoveTo(RestX(), isIPAD() ? OpenY() : CollapsedY());
  }
  CMyDialog::OnInitDialog();
  // The signs start as if connected; painting corrects them if that is not so.
  m_imgLink.SetVisible(true);
  m_imgUnlink.SetVisible(false);
  m_btnPopup.PushAni();
  m_stTime.m_dwColor = kColourOnline;
  return true;
}

void CDlgMainMenu::CreateChatDialogs() {
  IUI* ui = GetUI();
  m_hChat = ui->CreateDialog(kDlgChat, 0);
  m_hChatView = ui->CreateDialog(kDlgChatView, 0);
  m_hChatViewPop = ui->CreateDialog(kDlgChatViewPop, 0);

  // The full screen height as the line stands the chat on the bottom edge.
  StandChat(ScreenHeight());

  // Each chat dialog learns the handles of the others it works with.
  struct Wire {
    int to;
    int code;
    int handle;
  };
  // The meaning of a code depends on the receiver: 100 gives the chat bar the handle of dialog
  // 154, but gives dialog 154 the handle of the view.
  const Wire wires[] = {{m_hChat, 100, m_hChatViewPop},
                        {m_hChat, 200, m_hChatView},
                        {m_hChatViewPop, 100, m_hChatView},
                        {m_hChatViewPop, 200, m_hChat},
                        {m_hChatView, 100, m_hChatViewPop}};
  for (const Wire& w : wires) {
    // A pair is skipped when either dialog could not be created, so no invalid handle is handed
    // on.
    if (w.to > 0 && w.handle > 0) ui->SetParam(w.to, w.code, HandleParam(w.handle));
  }
  if (m_hChatView > 0) ui->SetShow(m_hChatView, false, true);
  if (m_hChatViewPop > 0) ui->SetShow(m_hChatViewPop, true, true);
}

// The result is -1 for an id that is not one of the chats, and also for a chat not created yet.
int CDlgMainMenu::ChatHandle(int dialogId) const {
  switch (dialogId) {
    case kDlgChat: return m_hChat;
    case kDlgChatView: return m_hChatView;
    case kDlgChatViewPop: return m_hChatViewPop;
    default: return -1;
  }
}

// The rests follow the laid-out size: on the large screen (610 wide, an
// 81-pixel menu under a 39-pixel status line) they are W - 610, H - 39 and
// H - 81; the small screen's layout is the same menu scaled down.
int CDlgMainMenu::RestX() const { return ScreenWidth() - GetWidth(); }
// The popup button's bottom edge marks how much of the menu stays visible. With a bottom of 39 on
// a screen 640 high the top rests at 601, and the other 42 of the menu's 81 pixels lie below the
// screen.
int CDlgMainMenu::CollapsedY() const { return ScreenHeight() - m_btnPopup.GetClientRect().bottom; }
// On the same screen this gives 640 - 81 = 559, so a full slide covers 42 pixels.
int CDlgMainMenu::OpenY() const { return ScreenHeight() - GetHeight(); }

void CDlgMainMenu::SetParam(int code, void*) {
  switch (code) {
    case kCodeDrawUp: DrawUp(); break;
    case kCodeDrawDown: DrawDown(); break;
    case kCodeWorldTime: ShowWorldTime(); break;
    default: break;
  }
}

void CDlgMainMenu::ShowWorldTime() {
  // While the connection is lost the last time stays on display and only its colour changes.
  if (!getNetDataCenter()->IsConnected()) {
    m_stTime.m_dwColor = kColourLost;
    return;
  }
  std::string text;
  WORLD_TIME::GetCurrentWorldTime_ShowStr(text);
  m_stTime.SetWindowTextWithUTF8(text.c_str());
  m_stTime.m_dwColor = kColourOnline;
}

void CDlgMainMenu::DrawUp() {
  // The button's animation is exchanged only when the slide accepts the move, which keeps it in
  // step with the menu when a request is refused.
  if (m_slide.SlideOut({RestX(), CollapsedY()}, {RestX(), OpenY()}, kSlideMs)) m_btnPopup.ExchangeAni();
}

void CDlgMainMenu::DrawDown() {
  if (m_slide.SlideIn({RestX(), OpenY()}, {RestX(), CollapsedY()}, kSlideMs)) m_btnPopup.ExchangeAni();
}

void CDlgMainMenu::OnBtnpopupClick() {
  if (m_slide.IsStowed()) {
    DrawUp();
  } else {
    DrawDown();
  }
}

void CDlgMainMenu::ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) {
  // Actions the slide did not start must not move the menu, so they go to the base class.
  if (!m_slide.Owns(action)) {
    CMyDialog::ActionCallBack(action, pos, finished);
    return;
  }
  // On the small screen the chat rides on the menu: it stands on the
  // bottom of the status line, which is the screen's bottom edge while the
  // menu is collapsed.
  if (ScreenHeight() <= kSmallScreenHeight) StandChat(pos.y + m_btnPopup.GetClientRect().bottom);
  MoveTo(pos.x, pos.y);
  // Told last, so that the slide learns of its end when the menu already stands in its final
  // place.
  m_slide.Step(action, finished);
}

void CDlgMainMenu::StandChat(int line) {
  IUI* ui = GetUI();
  UITypes::RECT pop;
  int popWidth = 0;
  if (DlgRect(m_hChatViewPop, pop)) {
    popWidth = pop.right - pop.left;
    ui->MoveDlg(m_hChatViewPop, 0, line - (pop.bottom - pop.top));
  }
  int barTop = line;
  UITypes::RECT bar;
  if (DlgRect(m_hChat, bar)) {
    barTop = line - (bar.bottom - bar.top);
    ui->MoveDlg(m_hChat, popWidth, barTop);
  }
  UITypes::RECT view;
  if (DlgRect(m_hChatView, view)) ui->MoveDlg(m_hChatView, 0, barTop - (view.bottom - view.top));
}

void CDlgMainMenu::Paint(const K5_POS& screenOrigin, const K5_RECT& clip) {
  CMyDialog::Paint(screenOrigin, clip);
  // Painting drives the signs, so the blink needs no timer of its own and advances only while the
  // menu is painted.
  ShowLinkSigns();
}

void CDlgMainMenu::ShowLinkSigns() {
  if (getNetDataCenter()->IsConnected()) {
    m_imgUnlink.SetVisible(false);
    m_imgLink.SetVisible(true);
    return;
  }
  m_imgLink.SetVisible(false);
  const unsigned now = TimeGetTime();
  // Unsigned subtraction stays right when the tick counter wraps: a last tick 5 before the wrap
  // and a present one of 5 give 10. The comparison is strict, so the sign flips after 1000 at the
  // earliest.
  if (now - m_dwBlinkTick > kBlinkMs) {
    m_bBlinkOn = !m_bBlinkOn;
    m_dwBlinkTick = now;
  }
  m_imgUnlink.SetVisible(m_bBlinkOn);
}

void CDlgMainMenu::RaiseChat(bool show) {
  IUI* ui = GetUI();
  for (int handle : {m_hChat, m_hChatViewPop}) {
    // With show false the present visibility is passed back, so a hidden dialog stays hidden; with
    // show true both dialogs become visible.
    if (handle > 0) ui->SetShow(handle, show || ui->isVisible(handle), true);
  }
}

int CDlgMainMenu::MouseDownHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  // Touching the menu brings back a hidden chat bar and expand button; release, click and
  // activation do the same.
  RaiseChat(true);
  return CMyDialog::MouseDownHandler(wnd, pt, data);
}

void CDlgMainMenu::MouseUpHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  RaiseChat(true);
  CMyDialog::MouseUpHandler(wnd, pt, data);
}

void CDlgMainMenu::MouseClickedHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  RaiseChat(true);
  CMyDialog::MouseClickedHandler(wnd, pt, data);
}

void CDlgMainMenu::MouseActive(CWndObject* oldWnd, CWndObject* newWnd, const K5_POS& pt, const void* data) {
  RaiseChat(true);
  CMyDialog::MouseActive(oldWnd, newWnd, pt, data);
}

void CDlgMainMenu::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  switch (event) {
    case enREFEVENT_ACTIVE:
    case enREFEVENT_BINDTOFRONT:
      // The chat view is not among the dialogs RaiseChat handles, so it gets its own call. Neither
      // call reveals a hidden dialog.
      if (m_hChatView > 0) GetUI()->SetShow(m_hChatView, GetUI()->isVisible(m_hChatView), true);
      RaiseChat(false);
      break;
    // Of the events that arrive here, only a click goes on to the base class.
    case enREFEVENT_MOUSECLICKED: CMyDialog::RefWndPro(event, source, pt, data); break;
    default: break;
  }
}

int CDlgMainMenu::OpenWindow(int& handle, int dialogId, bool reset) {
  // The handle is the caller's member, so a created window is reused, while a failed creation is
  // tried again at the next click.
  if (handle <= 0) handle = GetUI()->CreateDialog(dialogId, 0);
  if (handle <= 0) return 0;
  // The reset closes windows, so it has to run before the caller shows this one. A failed creation
  // has returned by now and leaves the scene as it was.
  if (reset) {
    if (ISceneController* scene = CSystemDirector::getActiveScene()) scene->SetParam(kSceneReset, nullptr);
  }
  return handle;
}

void CDlgMainMenu::OnBtnSetUpClick() {
  // Without the reset, the windows already open stay open beside the settings.
  if (const int h = OpenWindow(m_hSetting, kDlgSystemSetting, false)) GetUI()->SetShow(h, true, true);
  // This stands outside the condition, so the menu reacts even when the window could not be made;
  // the other buttons work the same way.
  OnBtnpopupClick();
}

void CDlgMainMenu::OnBtnshopClick() {
  if (const int h = OpenWindow(m_hShop, kDlgShop, true)) {
    GetUI()->SetParam(h, 0, nullptr);
    GetUI()->SetShow(h, true, true);
    // Sent at each opening, not only when the window is first created; the bag does likewise.
    getNetDataCenter()->SendOP(kOpShop, "{}");
  }
  OnBtnpopupClick();
}

void CDlgMainMenu::OnBtnbagClick() {
  if (const int h = OpenWindow(m_hBag, kDlgBag, true)) {
    GetUI()->SetParam(h, 1, HandleParam(1));
    GetUI()->SetShow(h, true, true);
    getNetDataCenter()->SendOP(kOpBag, "{}");
  }
  OnBtnpopupClick();
}

void CDlgMainMenu::OnBtnforceClick() {
  if (const int h = OpenWindow(m_hNation, kDlgNation, true)) {
    GetUI()->SetParam(h, 0, nullptr);
    GetUI()->SetShow(h, true, true);
  }
  OnBtnpopupClick();
}

void CDlgMainMenu::OnBtncorpsClick() {
  // A corps id above 0 opens the player's own corps; otherwise the list of corps is requested.
  if (Vela_GLOBAL_DATA::s_CurUser.iCorpsID > 0) {
    if (const int h = OpenWindow(m_hCorps, kDlgCorps, true)) {
      GetUI()->SetParam(h, 0, nullptr);
      GetUI()->SetShow(h, true, true);
    }
  } else {
    // The corps list stays hidden until its reply comes; its handle is not
    // kept.
    int list = -1;
    // The handle starts at -1 on each click, so CreateDialog is called each time, unlike for the
    // windows whose handles are members.
    if (const int h = OpenWindow(list, kDlgCorpsList, true)) {
      GetUI()->SetShow(h, false, false);
      getNetDataCenter()->SendOP(kOpCorpsList, nullptr);
    }
  }
  OnBtnpopupClick();
}

void CDlgMainMenu::OnBtnscienceClick() {
  if (const int h = OpenWindow(m_hScience, kDlgScience, true)) {
    GetUI()->SetParam(h, 0, nullptr);
    GetUI()->SetShow(h, true, true);
  }
  OnBtnpopupClick();
}

void CDlgMainMenu::OnBtngobattleClick() {
  if (const int h = OpenWindow(m_hGoOut, kDlgGoOut, true)) {
    // This window is shown before its codes are sent, whereas the hero, science and task windows
    // get theirs first.
    GetUI()->SetShow(h, true, true);
    GetUI()->SetParam(h, 0, nullptr);
    GetUI()->SetParam(h, 401, HandleParam(1));
  }
  OnBtnpopupClick();
}

void CDlgMainMenu::OnBtngeneralClick() {
  if (const int h = OpenWindow(m_hHero, kDlgHero, true)) {
    GetUI()->SetParam(h, 1, nullptr);
    GetUI()->SetParam(h, 1301, HandleParam(1));
    GetUI()->SetShow(h, true, true);
  }
  OnBtnpopupClick();
}

void CDlgMainMenu::OnBtntaskClick() {
  if (const int h = OpenWindow(m_hTask, kDlgTask, true)) {
    GetUI()->SetParam(h, 0, nullptr);
    GetUI()->SetShow(h, true, true);
  }
  // With the menu open, this toggle slides it down and leaves the screen to the window just shown.
  OnBtnpopupClick();
}
