/*
 * Runs a frame dialog whose two tabs are dialogs created as its children, while the frame itself
 * keeps their handles and the city id. A city arriving through SetParam is handed on to both tabs
 * before the hero request goes out. The send button turns into a confirm code for whichever tab is
 * on show.
 */
#include "battle/DlgMountain.h"

#include <cstdint>

#include "core/INetDataCenter.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgMountain, CDlgMountain::IDD);

void CDlgMountain::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_1002, m_img1002);
  DDX_Control(data, IDC_IMG_1006, m_img1006);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_TAB_KILL, m_tabKill);
  DDX_Control(data, IDC_TAB_FIND, m_tabFind);
  DDX_Control(data, IDC_ST_1005, m_st1005);
  DDX_Control(data, IDC_BTN_SEND, m_btnSend);
  DDX_Control(data, IDC_ST_1008, m_st1008);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
}

void CDlgMountain::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgMountain::OnBtncloseClick);
  m_tabKill.m_OnClick.bind(this, &CDlgMountain::OnBtnpage1Click);
  m_tabFind.m_OnClick.bind(this, &CDlgMountain::OnBtnpage2Click);
  m_btnSend.m_OnClick.bind(this, &CDlgMountain::OnBtnsendClick);
  m_btnHelp.m_OnClick.bind(this, &CDlgMountain::OnBtnhelpClick);
}

bool CDlgMountain::OnInitDialog() {
  CMyDialog::OnInitDialog();
  auto* ui = static_cast<CUI*>(GetUI());
  m_hKill = ui->CreateDialog(kDlgKill, GetHandle());
  m_hFind = ui->CreateDialog(kDlgFind, GetHandle());
  // A handle of 0 or less counts as no dialog, and the tab entry then gets a null pointer instead
  // of a lookup.
  m_tab.InsertItem(0, m_hKill > 0 ? ui->GetDlg(m_hKill) : nullptr, &m_tabKill);
  m_tab.InsertItem(1, m_hFind > 0 ? ui->GetDlg(m_hFind) : nullptr, &m_tabFind);
  m_tab.SetCurSel(0);
  return true;
}

void CDlgMountain::SetParam(int code, void* data) {
  if (code != kCodeCity) return;
  // The pointer argument is the city id itself, cast to an integer, and must not be dereferenced.
  m_nCityID = static_cast<int>(reinterpret_cast<intptr_t>(data));
  IUI* ui = GetUI();
  ui->SetParam(m_hKill, kCodeCity, data);
  ui->SetParam(m_hFind, kCodeCity, data);
  // Both tabs empty their hero lists when they get the city and later fill them by its id, so the
  // request comes after the two calls.
  getNetDataCenter()->SendOP(kOpHeroes, nullptr);
  m_tab.SetCurSel(m_tab.GetCurSel());
}

void CDlgMountain::OnBtnsendClick() {
  GetUI()->SetParam(m_tab.GetCurSel() == 0 ? m_hKill : m_hFind, kCodeConfirm, nullptr);
}
