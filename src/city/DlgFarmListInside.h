#pragma once
// One manor row of the manor quick list (dialog 253): the manor's name,
// its four resource amounts and its two queue states.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgFarmListInside : public CMyDialog {
 public:
  enum {
    IDD = 253,
    IDC_STATIC_NAME = 1001,
    IDC_STATIC_QUEUE0 = 1006,
    IDC_STATIC_QUEUE1 = 1007,
    IDC_STATIC_RES0 = 1008,  // to 1011
  };
  // The texts a row is filled with, in SetItemParam's index order.
  enum { kItemName, kItemRes0, kItemRes1, kItemRes2, kItemRes3, kItemQueue0, kItemQueue1 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override {}
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}

  // Sets the text of one index (UTF-8); other indices do nothing.
  void SetItemParam(int index, const char* text);

  CCtrlStatic m_stName, m_stQueue0, m_stQueue1;
  CCtrlStatic m_stRes[4];
  CMyUIImage m_imgDeco[4];  // 1002 to 1005
};
