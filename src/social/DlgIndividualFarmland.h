#pragma once
// The manor-yield page of the own information window (dialog 200): one row
// per manor with its five yields, and the five totals.
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgIndividualFarmland : public CMyDialog {
 public:
  enum {
    IDD = 200,
    IDC_LIST = 1001,
    IDC_STATIC_LABEL = 1002,
    IDC_STATIC_TOTAL1 = 1003,  // ... 1007
    IDC_IMG_DECO = 1008,
  };
  enum { kYields = 5 };
  static constexpr int kOpManors = 720;

  ~CDlgIndividualFarmland() override = default;

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void newNetPackage(void* packet) override;

  CMyListCtrl m_list;
  CCtrlStatic m_stLabel;
  CCtrlStatic m_stTotals[kYields];
  CMyUIImage m_imgDeco;
};
