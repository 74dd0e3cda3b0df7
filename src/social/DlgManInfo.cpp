/*
 * Hosts five page dialogs behind tab buttons and requests the data they show. OnInitDialog creates
 * the pages, ties each to its button and sends the first request. After that a click handler
 * selects its tab and sends the opcode that belongs to it. SetParam goes through the same
 * handlers, so opening the window on a given tab also requests its data.
 */
#include "social/DlgManInfo.h"

#include "core/INetDataCenter.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

REGISTER_DIALOG(CDlgManInfo, CDlgManInfo::IDD);

void CDlgManInfo::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_DECO1, m_imgDeco1);
  DDX_Control(data, IDC_IMG_DECO2, m_imgDeco2);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_INFO, m_btnInfo);
  DDX_Control(data, IDC_BTN_FRIEND, m_btnFriend);
  DDX_Control(data, IDC_BTN_BLACK, m_btnBlack);
  DDX_Control(data, IDC_BTN_FARMLAND, m_btnFarmland);
  DDX_Control(data, IDC_BTN_DRAW, m_btnDraw);
}

void CDlgManInfo::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgManInfo::OnBtnCloseClick);
  m_btnInfo.m_OnClick.bind(this, &CDlgManInfo::OnBtnInfoClick);
  m_btnFriend.m_OnClick.bind(this, &CDlgManInfo::OnBtnFriendClick);
  m_btnBlack.m_OnClick.bind(this, &CDlgManInfo::OnBtnBlackClick);
  m_btnFarmland.m_OnClick.bind(this, &CDlgManInfo::OnBtnFarmlandClick);
  m_btnDraw.m_OnClick.bind(this, &CDlgManInfo::OnBtnDrawClick);
}

bool CDlgManInfo::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_tabCtrl.ClearAllItems();
  // The order must match kPages, as one index picks both the button and the page dialog.
  CTabCtrlBtn* buttons[kTabs] = {&m_btnInfo, &m_btnFriend, &m_btnBlack, &m_btnFarmland, &m_btnDraw};
  for (int tab = 0; tab < kTabs; ++tab) {
    const int handle = GetUI()->CreateDialog(kPages[tab], GetHandle());
    CWndObject* page = handle > 0 ? CWndApp::GetApp()->GetWnd(handle) : nullptr;
    // Without a page the button is hidden and no tab is inserted, so later tabs get lower numbers
    // than their place in kPages.
    if (!page) {
      buttons[tab]->SetVisible(false);
      continue;
    }
    m_tabCtrl.InsertItem(m_tabCtrl.GetItemCount(), page, buttons[tab]);
  }
  m_tabCtrl.SetCurSel(0);
  // The own user record, for the profile and the levy pages.
  getNetDataCenter()->SendOP(kOpOwnRecord, "");
  return true;
}

CWndObject* CDlgManInfo::SelectedPage() { return m_tabCtrl.GetPage(m_tabCtrl.GetCurSel()); }

void CDlgManInfo::OnBtnInfoClick() {
  // Selecting by button and not by number stays right when a missing page has shifted the tab
  // numbers.
  m_tabCtrl.SetCurSel(&m_btnInfo);
  getNetDataCenter()->SendOP(kOpPlayerInfo, nullptr);
}

void CDlgManInfo::OnBtnFriendClick() {
  m_tabCtrl.SetCurSel(&m_btnFriend);
  // Friends and black list share one opcode; type 0 asks for the first, type 1 for the second,
  // each from page 1.
  getNetDataCenter()->SendOP(kOpFriends, "{\"type\":0,\"page\":1}");
}

void CDlgManInfo::OnBtnBlackClick() {
  m_tabCtrl.SetCurSel(&m_btnBlack);
  getNetDataCenter()->SendOP(kOpFriends, "{\"type\":1,\"page\":1}");
}

void CDlgManInfo::OnBtnFarmlandClick() {
  m_tabCtrl.SetCurSel(&m_btnFarmland);
  getNetDataCenter()->SendOP(kOpManors, nullptr);
}

void CDlgManInfo::OnBtnDrawClick() {
  m_tabCtrl.SetCurSel(&m_btnDraw);
  getNetDataCenter()->SendOP(kOpLevy, nullptr);
}

void CDlgManInfo::SetParam(int code, void*) {
  if (code == kCodeProfile) {
    OnBtnInfoClick();
  } else if (code == kCodeLevy) {
    OnBtnDrawClick();
  }
}
