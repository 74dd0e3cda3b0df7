#pragma once
// The post station's road page (dialog 121): an idle hero of the city works
// on the post roads. The station asks the hero list and closes the page.
#include "city/CityWork.h"

class CDlgDak_Road : public CCityWorkDlg {
 public:
  enum { IDD = 121 };
  enum {
    IDC_LIST = 1049,
    IDC_STATIC_POWER = 1051,
    IDC_STATIC_COIN = 1054,
    IDC_BTN_DECREASE = 1055,
    IDC_BTN_INCREASE = 1056,
    IDC_STATIC_TIMES = 1058,
    IDC_BTN_MAX = 1059,
    IDC_BTN_SEND = 1060,
  };

  CDlgDak_Road();
  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;

  CMyUIImage m_imgDeco[3];
  CCtrlStatic m_stCaption[3];
};
