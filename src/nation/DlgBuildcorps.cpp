/*
 * Builds the corps window's tab row and keeps its pages and buttons in step with the player's
 * role. OnInitDialog records the four button places and adds the first two pages; SetParam, called
 * once the role is known, adds the others and moves their buttons into the recorded places. The
 * page handles stay in m_hPages so that closing can reset them all.
 */
#include "nation/DlgBuildcorps.h"

#include <cstdint>

#include "nation/CorpsCommon.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

REGISTER_DIALOG(CDlgbuildcorps, CDlgbuildcorps::IDD);

void CDlgbuildcorps::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_INFO, m_btnInfo);
  DDX_Control(data, IDC_BTN_MEMBERS, m_btnMembers);
  DDX_Control(data, IDC_BTN_AUDITING, m_btnAuditing);
  DDX_Control(data, IDC_BTN_SCIENCE, m_btnScience);
  DDX_Control(data, IDC_IMG_PAGES, m_imgPages);
}

void CDlgbuildcorps::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgbuildcorps::OnBtnCloseClick);
  m_btnInfo.m_OnClick.bind(this, &CDlgbuildcorps::OnBtnInfoClick);
  m_btnMembers.m_OnClick.bind(this, &CDlgbuildcorps::OnBtnMembersClick);
  m_btnAuditing.m_OnClick.bind(this, &CDlgbuildcorps::OnBtnAuditingClick);
  m_btnScience.m_OnClick.bind(this, &CDlgbuildcorps::OnBtnScienceClick);
}

CWndObject* CDlgbuildcorps::ChildPage(int dialogId) {
  const int handle = GetUI()->CreateDialog(dialogId, GetHandle());
  if (handle <= 0) return nullptr;
  // The handle takes the first free entry, and a handle already kept ends the search, so a page
  // asked for twice is listed once.
  for (int& kept : m_hPages) {
    if (kept == handle) break;
    if (kept <= 0) {
      kept = handle;
      break;
    }
  }
  return CWndApp::GetApp()->GetWnd(handle);
}

bool CDlgbuildcorps::InTabs(const CWndObject* page) const {
  for (const CTabCtrlItem& item : m_tabCtrl.m_vecTabItems) {
    if (item.page.Get() == page) return true;
  }
  return false;
}

bool CDlgbuildcorps::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_btnAuditing.SetVisible(false);
  m_btnScience.SetVisible(false);
  m_nSlots = 0;
  for (CTabCtrlBtn* button : {&m_btnInfo, &m_btnMembers, &m_btnAuditing, &m_btnScience}) {
    // Recorded before SetParam moves a button: slots 0 to 3 are information, members, auditing and
    // science.
    m_rcSlots[m_nSlots++] = button->GetClientRect();
  }
  m_tabCtrl.ClearAllItems();
  if (CWndObject* info = ChildPage(corps::kDlgInfo)) m_tabCtrl.InsertItem(0, info, &m_btnInfo);
  if (CWndObject* members = ChildPage(corps::kDlgMembers)) {
    // Inserting at the current count leaves no gap if the information page could not be made.
    m_tabCtrl.InsertItem(m_tabCtrl.GetItemCount(), members, &m_btnMembers);
  }
  // Built hidden, so that its first showing selects the first page as every
  // later one does (and that page asks for its data).
  SetVisible(false);
  return true;
}

void CDlgbuildcorps::DoShow(bool show) {
  if (show) m_tabCtrl.SetCurSel(0);
}

void CDlgbuildcorps::SetParam(int code, void* data) {
  if (code != corps::kCodeOpen) return;
  // The role is the pointer's own value, so null counts as 0, not the master.
  const bool master = reinterpret_cast<intptr_t>(data) == 1;
  // The slot for the science button: 2 right after the members, or 3 once the auditing page has
  // taken slot 2.
  int next = 2;
  // Each page joins the tabs once; later calls only move and show the
  // buttons.
  if (master) {
    if (CWndObject* auditing = ChildPage(corps::kDlgAuditing)) {
      if (m_nSlots >= 3) {
        m_btnAuditing.SetClientRect(m_rcSlots[2]);
        m_btnAuditing.SetVisible(true);
      }
      // Index 2 puts the page ahead of science, even if science joined on an earlier call.
      if (!InTabs(auditing)) m_tabCtrl.InsertItem(2, auditing, &m_btnAuditing);
      next = 3;
    }
  } else {
    // Only the button goes; a page that joined earlier stays in the tabs.
    m_btnAuditing.SetVisible(false);
  }
  if (CWndObject* science = ChildPage(corps::kDlgScience)) {
    // m_nSlots is 0 until OnInitDialog has recorded the places, and an unrecorded place must not
    // be used.
    if (next < m_nSlots) {
      m_btnScience.SetClientRect(m_rcSlots[next]);
      m_btnScience.SetVisible(true);
    }
    if (!InTabs(science)) m_tabCtrl.InsertItem(m_tabCtrl.GetItemCount(), science, &m_btnScience);
  }
  m_tabCtrl.SetCurSel(0);
}

void CDlgbuildcorps::OnBtnCloseClick() {
  // Every page fetches afresh when the window is next shown.
  for (int handle : m_hPages) {
    // Entries of 0 are unused. The null pointer tells a page to forget its data.
    if (handle > 0) GetUI()->SetParam(handle, corps::kCodeOpen, nullptr);
  }
  SetShow(false);
}
