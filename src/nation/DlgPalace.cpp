/*
 * Builds the palace window's two pages as child dialogs and passes each city it is given on to
 * both. The handles made at init carry parameters through the dialog manager, while the typed
 * pointers serve the tab control and direct calls.
 */
#include "nation/DlgPalace.h"

#include <cstdint>

#include "nation/DlgPalaceLimit.h"
#include "nation/DlgPalaceProcess.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

REGISTER_DIALOG(CDlgPalace, CDlgPalace::IDD);

void CDlgPalace::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_DECO1, m_imgDeco[0]);
  DDX_Control(data, IDC_IMG_DECO2, m_imgDeco[1]);
  DDX_Control(data, IDC_IMG_DECO3, m_imgDeco[2]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_DEVELOP, m_btnDevelop);
  DDX_Control(data, IDC_BTN_PERMISSION, m_btnPermission);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
}

void CDlgPalace::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgPalace::OnBtncloseClick);
  m_btnDevelop.m_OnClick.bind(this, &CDlgPalace::OnBtndevelopClick);
  m_btnPermission.m_OnClick.bind(this, &CDlgPalace::OnBtnpermissionClick);
  m_btnHelp.m_OnClick.bind(this, &CDlgPalace::OnBtnhelpClick);
}

bool CDlgPalace::OnInitDialog() {
  CMyDialog::OnInitDialog();
  CUI* ui = static_cast<CUI*>(GetUI());
  m_hProcess = ui->CreateDialog(CDlgPalaceProcess::IDD, GetHandle());
  m_hLimit = ui->CreateDialog(CDlgPalaceLimit::IDD, GetHandle());
  // A failed cast leaves a null pointer, and that page then gets no tab.
  m_pProcess = dynamic_cast<CDlgPalaceProcess*>(ui->GetDlg(m_hProcess));
  m_pLimit = dynamic_cast<CDlgPalaceLimit*>(ui->GetDlg(m_hLimit));
  m_tabCtrl.ClearAllItems();
  if (m_pProcess) m_tabCtrl.InsertItem(0, m_pProcess, &m_btnDevelop);
  // The item count gives index 1 after the process page, or 0 if that page is absent.
  if (m_pLimit) m_tabCtrl.InsertItem(m_tabCtrl.GetItemCount(), m_pLimit, &m_btnPermission);
  m_tabCtrl.SetCurSel(0);
  return true;
}

// The city id travels as an integer inside the data pointer.
void CDlgPalace::SetParam(int code, void* data) {
  if (code != kCodeCity) return;
  m_nCityID = static_cast<int>(reinterpret_cast<intptr_t>(data));
  GetUI()->SetParam(m_hProcess, kCodeCity, data);
  GetUI()->SetParam(m_hLimit, kCodeCity, data);
  // The limits page must know the city before it asks, because AskCity sends the id stored by its
  // SetParam. It asks on each call, even for an unchanged city, whereas the process page asks by
  // itself and just on a change.
  if (m_pLimit) m_pLimit->AskCity();
  m_tabCtrl.SetCurSel(m_tabCtrl.GetCurSel());
}
