#pragma once
// The player's own manors (dialog 252), one row each; it refills itself
// from every manor list reply (op 702) while it exists, and choosing a row
// enters that manor.
#include <vector>

#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgFarmQuickList : public CMyDialog {
 public:
  enum {
    IDD = 252,
    IDC_BTN_CLOSE = 1004,
    IDC_LIST = 1011,
  };
  enum { kCodeAsk = 1, kOpManors = 701, kOpManorsReply = 702 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // 1 with a non-null data: asks the manor list.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtncloseClick() { SetShow(false); }
  void OnSelChange();

  const std::vector<int>& RowCityIDs() const { return m_vecCityIDs; }

  CMyUIButton m_btnClose;
  CMyListCtrl m_list;
  CCtrlStatic m_stCaption[6];  // 1002, 1006 to 1010
  CMyUIImage m_imgDeco[9];     // 1001, 1003, 1005, 1012 to 1017

 private:
  std::vector<int> m_vecCityIDs;
};
