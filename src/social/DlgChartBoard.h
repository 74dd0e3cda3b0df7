#pragma once
// The ranking board (dialog 238), behind the resource bar's rank button:
// six ranking pages as tabs (nations, corps, players, builders, tribute,
// heroes), each a page dialog of its own made as a child of the board. The
// board always opens on the nation ranking and reads no reply; closing it
// tells every page to forget its data, so that each asks the server again
// the next time it is shown.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

class CDlgChartBoard : public CMyDialog {
 public:
  enum {
    IDD = 238,
    IDC_IMG_BG = 1001,
    IDC_BTN_CLOSE = 1002,
    IDC_BTN_FORCE = 1003,
    IDC_BTN_CORPS = 1004,
    IDC_BTN_PLAYER = 1005,
    IDC_BTN_BUILD = 1006,
    IDC_BTN_CONTRIBUTE = 1007,
    IDC_BTN_GENERAL = 1008,
    IDC_IMG_DECO1 = 1009,
    IDC_IMG_DECO2 = 1010,
    IDC_STATIC_TITLE = 1011,
  };
  enum { kTabs = 6 };
  // The pages in tab order: nations, corps, players, builders, tribute,
  // heroes.
  static constexpr int kPages[kTabs] = {302, 239, 303, 304, 305, 306};
  // SetParam of a page: with a null pointer, forget and hide.
  static constexpr int kCodeReset = 233;

  ~CDlgChartBoard() override = default;

  int GetTemplateID() override { return IDD; }
  void DoShow(bool show) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;

  void OnBtnCloseClick();
  void OnBtnForceClick() { m_tabCtrl.SetCurSel(&m_btnForce); }
  void OnBtnCorpsClick() { m_tabCtrl.SetCurSel(&m_btnCorps); }
  void OnBtnPlayerClick() { m_tabCtrl.SetCurSel(&m_btnPlayer); }
  void OnBtnBuildClick() { m_tabCtrl.SetCurSel(&m_btnBuild); }
  void OnBtnContributeClick() { m_tabCtrl.SetCurSel(&m_btnContribute); }
  void OnBtnGeneralClick() { m_tabCtrl.SetCurSel(&m_btnGeneral); }

  // The page window of the selected tab, null when none.
  CWndObject* SelectedPage();

  CMyUIImage m_imgBg;
  CMyUIButton m_btnClose;
  CTabCtrlBtn m_btnForce;
  CTabCtrlBtn m_btnCorps;
  CTabCtrlBtn m_btnPlayer;
  CTabCtrlBtn m_btnBuild;
  CTabCtrlBtn m_btnContribute;
  CTabCtrlBtn m_btnGeneral;
  CMyUIImage m_imgDeco1;
  CMyUIImage m_imgDeco2;
  CCtrlStatic m_stTitle;

 private:
  CTabCtrl m_tabCtrl;
};
