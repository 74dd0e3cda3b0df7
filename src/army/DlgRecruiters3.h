#pragma once
// A soldier type that cannot be recruited now (row dialog 182 of the
// barracks' recruit page): its picture, name, costs and time, and the
// server's reason; its recruit button stays disabled.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgRecruiters3 : public CMyDialog {
 public:
  enum {
    IDD = 182,
    IDC_IMG_ICON = 1001,
    IDC_STATIC_NAME = 1002,
    IDC_STATIC_REASON = 1003,
    IDC_BTN_RECRUIT = 1004,
    IDC_IMG_RES = 1005,  // to 1008
    IDC_STATIC_COST = 1009,  // to 1012
    IDC_IMG_TIME = 1013,
    IDC_STATIC_TIME = 1014,
  };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // Code 0: a pointer to one "soldiers" element of reply 802.
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}

  CMyUIImage m_imgIcon, m_imgTime;
  CMyUIImage m_imgRes[4];
  CCtrlStatic m_stName, m_stReason, m_stTime;
  CCtrlStatic m_stCost[4];
  CMyUIButton m_btnRecruit;
};
