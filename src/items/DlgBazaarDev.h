#pragma once
// The bazaar's development page (dialog 125): an idle hero of the city
// develops the market a number of times (city work of kind 1), each time
// costing the hero 100 power and the player 5 coin per soldier. Its frame
// asks for the hero list the first time the tab is used; every hero list
// that arrives, whoever asked, refills the page.
#include "city/CityWork.h"

class CDlgBazaar_dev : public CCityWorkDlg {
 public:
  enum { IDD = 125 };
  enum {
    IDC_LIST = 1054,
    IDC_STATIC_POWER = 1056,
    IDC_STATIC_COIN = 1059,
    IDC_BTN_DECREASE = 1060,
    IDC_BTN_INCREASE = 1061,
    IDC_STATIC_TIMES = 1063,
    IDC_BTN_MAX = 1064,
    IDC_BTN_SEND = 1066,
  };
  enum { kWorkType = 1, kResultKind = 0, kTextQuestion = 57000068 };

  CDlgBazaar_dev();
  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;

  CMyUIImage m_imgDeco[3];      // 1053, 1057, 1062
  CCtrlStatic m_stCaption[4];  // 1052, 1055, 1058, 1065
};
