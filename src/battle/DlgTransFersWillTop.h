#pragma once
// The battlefield troop panel's top bar (dialog 322): the number of
// soldiers of all troops of the battle record, counted on code 0.
#include "ui/CtrlButton.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgTransFersWillTop : public CMyDialog {
 public:
  enum { IDD = 322, IDC_ST_1001 = 1001, IDC_ST_TOTAL = 1002, IDC_BTN_ADD_ALL = 1003 };
  enum { kCodeCount = 0 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}

  void OnBtnAddAllClick() {}
  int GetTotal() const { return m_nTotal; }

  CCtrlStatic m_st1001;
  CCtrlStatic m_stTotal;
  CMyUIButton m_btnAddAll;

 private:
  int m_nTotal = 0;
};
