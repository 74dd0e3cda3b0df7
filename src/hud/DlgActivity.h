#pragma once
// The activity window (dialog 249): a frame with two tabs, the running
// activities (page 250) and the announcements (page 343). The tab last
// chosen stays chosen across openings.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

class CDlgActivity : public CMyDialog {
 public:
  enum {
    IDD = 249,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_IMG_DECO = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_BTN_HOTSPOT = 1005,
    IDC_BTN_HOTSPOT3 = 1006,
    IDC_IMG_DECO2 = 1007,
  };
  enum { kPageActivities = 250, kPageAffiches = 343 };
  enum { kTabActivities = 0, kTabAffiches = 1 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // The pages are dialogs of the manager, which hands them every reply
  // itself.
  void newNetPackage(void*) override {}
  // Hides the window only.
  virtual void OnCloseWindow() { SetShow(false); }

  void OnBtnCloseClick();
  void OnBtnHotspotClick();
  void OnBtnHotspot3Click();

  int PageHandle(int tab) const { return tab >= 0 && tab < 2 ? m_hPages[tab] : 0; }

  CMyUIImage m_imgBg;
  CCtrlStatic m_stTitle;
  CMyUIImage m_imgDeco;
  CMyUIButton m_btnClose;
  CTabCtrlBtn m_btnHotspot;
  CTabCtrlBtn m_btnHotspot3;
  CMyUIImage m_imgDeco2;
  CTabCtrl m_tab;

 private:
  int m_hPages[2] = {0, 0};
};
