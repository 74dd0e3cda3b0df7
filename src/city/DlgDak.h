#pragma once
// The post station (dialog 119): two tab pages, the transport of resources
// to another of the player's manors (dialog 120) and the road works with a
// hero (dialog 121). It passes them the city and asks the data of the tab
// shown, and of the other tab once, the first time it is chosen.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

class CDlgDak : public CMyDialog {
 public:
  enum {
    IDD = 119,
    IDC_BTN_CLOSE = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_TAB_TRAFFIC = 1003,
    IDC_TAB_ROAD = 1004,
    IDC_BTN_HELP = 1008,
    IDC_BTN_TRANSPORT = 1010,
  };
  enum { kDlgTraffic = 120, kDlgRoad = 121, kTabTraffic = 0, kTabRoad = 1 };
  enum { kOpManor = 703, kOpHeroes = 401 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // 0: the city id in data.
  void SetParam(int code, void* data) override;
  // The pages are created dialogs and receive every reply from the dialog
  // manager themselves.
  void newNetPackage(void*) override {}

  void OnBtncloseClick() { SetShow(false); }
  void OnBtnpage1Click();
  void OnBtnpage2Click();
  void OnBtnhelpClick() {}
  void OnBtntransportClick() {}
  // Hides both pages and shows the one of the handle (-1: none).
  void ShowTabDialog(int handle);
  void OnCloseWindow() { ShowTabDialog(-1); }

  int CityID() const { return m_iCityID; }
  int TrafficHandle() const { return m_hTraffic; }
  int RoadHandle() const { return m_hRoad; }
  int CurTab() { return m_tab.GetCurSel(); }

  CMyUIButton m_btnClose, m_btnHelp, m_btnTransport;
  CCtrlStatic m_stTitle;
  CTabCtrlBtn m_btnTabTraffic, m_btnTabRoad;
  CMyUIImage m_imgDeco[4];  // 1005 to 1007, 1009

 private:
  void AskManor();

  CTabCtrl m_tab;
  int m_hTraffic = 0;
  int m_hRoad = 0;
  int m_iCityID = 0;
  // The tab whose data was asked when the city was set; -1 once the other
  // tab's data was asked too.
  int m_iRequestState = -1;
};
