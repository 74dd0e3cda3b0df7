#pragma once
// The corps window (dialog 229): a frame of up to four pages behind tab
// buttons: the corps information, its members, the applications (for the
// corps master only) and the corps science. The information page tells
// the window whether the player is the master (code 233 with 1 or 0); the
// auditing and science pages then join the tabs once, and their buttons
// close up so that the row has no gap.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

class CDlgbuildcorps : public CMyDialog {
 public:
  enum {
    IDD = 229,
    IDC_IMG_BG = 1001,
    IDC_BTN_CLOSE = 1002,
    IDC_BTN_INFO = 1003,
    IDC_BTN_MEMBERS = 1004,
    IDC_BTN_AUDITING = 1005,
    IDC_IMG_TITLE = 1007,
    IDC_BTN_SCIENCE = 1008,
    IDC_IMG_PAGES = 1009,
    IDC_STATIC_TITLE = 1010,
  };
  enum { kSlots = 4 };

  ~CDlgbuildcorps() override = default;

  int GetTemplateID() override { return IDD; }
  void DoShow(bool show) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // 233 with 1 (the player is the master) or 0: the right end of the tabs.
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;

  void OnBtnCloseClick();
  void OnBtnInfoClick() { m_tabCtrl.SetCurSel(&m_btnInfo); }
  void OnBtnMembersClick() { m_tabCtrl.SetCurSel(&m_btnMembers); }
  void OnBtnAuditingClick() { m_tabCtrl.SetCurSel(&m_btnAuditing); }
  void OnBtnScienceClick() { m_tabCtrl.SetCurSel(&m_btnScience); }

  CTabCtrl& Tabs() { return m_tabCtrl; }
  // The recorded place of tab slot n.
  const K5_RECT& SlotRect(int n) const { return m_rcSlots[n]; }

  CMyUIImage m_imgBg;
  CMyUIButton m_btnClose;
  CTabCtrlBtn m_btnInfo;
  CTabCtrlBtn m_btnMembers;
  CTabCtrlBtn m_btnAuditing;
  CMyUIImage m_imgTitle;
  CTabCtrlBtn m_btnScience;
  CMyUIImage m_imgPages;
  CCtrlStatic m_stTitle;

 private:
  // The page of a dialog id made as a child of this window; null when the
  // dialog does not exist.
  CWndObject* ChildPage(int dialogId);
  bool InTabs(const CWndObject* page) const;

  CTabCtrl m_tabCtrl;
  K5_RECT m_rcSlots[kSlots] = {};
  int m_nSlots = 0;
  int m_hPages[kSlots] = {};  // the pages made, in the order they were made
};
