#pragma once
// The mailbox (dialog 206): a tab host of five pages, received mail (207),
// battle reports (208), system mail (209), sent mail (210) and writing a
// mail (211). The mail reader (213) shares the pages' area; switching tabs
// hides it, touching the current tab leaves it open. A new-mail push asks
// page 1 of every type that has new mail. A page that no dialog can be
// made for loses its tab.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

class CDlgmailbox : public CMyDialog, public CTabCtrlEvent {
 public:
  enum {
    IDD = 206,
    IDC_IMG_BG = 1001,
    IDC_BTN_CLOSE = 1002,
    IDC_TAB_RECEIVED = 1003,
    IDC_TAB_REPORTS = 1004,
    IDC_TAB_SYSTEM = 1005,
    IDC_TAB_SENT = 1006,
    IDC_TAB_WRITING = 1007,
    IDC_IMG_1008 = 1008,
    IDC_IMG_1009 = 1009,
    IDC_STATIC_1010 = 1010,
  };
  enum { kPages = 5 };
  // The pages in tab order.
  enum { kPageReceived = 0, kPageReports = 1, kPageSystem = 2, kPageSent = 3, kPageWriting = 4 };
  enum { kDlgReader = 213, kDlgWriting = 211 };
  // SetParam codes.
  enum { kCodeReceived = 0, kCodeReceived2 = 1, kCodeSystem = 2, kCodeReports = 3, kCodeWriting = 233,
         kCodeWriteTo = 2331 };
  enum { kOpNewMail = 1722, kOpList = 1701 };
  static const int kPageDialogs[kPages];

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  void ClickTabBtn(bool changed, bool& allow) override;

  void OnBtnCloseClick() { SetShow(false); }
  virtual void OnCloseWindow() { SetShow(false); }

  // Selects a page by its place in the tab order; nothing for a page
  // without a tab.
  void SelectPage(int page);
  // The page shown now (kPage...), -1 when none.
  int CurrentPage();
  // The handle of a page's dialog, 0 when it could not be made.
  int PageHandle(int page) const { return page >= 0 && page < kPages ? m_hPages[page] : 0; }

  CMyUIImage m_imgBg;
  CMyUIButton m_btnClose;
  CTabCtrlBtn m_tabButtons[kPages];
  CMyUIImage m_img1008;
  CMyUIImage m_img1009;
  CCtrlStatic m_st1010;
  CTabCtrl m_tab;

 private:
  int m_hPages[kPages] = {};
  int m_nTabOfPage[kPages] = {-1, -1, -1, -1, -1};
};
