#pragma once
// A manor information window (dialog 109) laid out from its template, with
// troop weaving, rename and abandon buttons that do nothing; only its close
// button acts. Nothing in the game opens it; it is created by id.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgFarmInfo : public CMyDialog {
 public:
  enum { IDD = 109 };
  enum { IDC_BTN_CLOSE = 1001, IDC_BTN_WEAVE = 1026, IDC_BTN_RENAME = 1027, IDC_BTN_ABANDON = 1028 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnweaveClick() {}
  void OnBtnrenameClick() {}
  void OnBtnabandonClick() {}

  CMyUIButton m_btnClose, m_btnWeave, m_btnRename, m_btnAbandon;
  CMyUIImage m_img[6];      // 1002 to 1005, 1025, 1029
  CCtrlStatic m_st[17];     // 1006 to 1017, 1030 to 1034
};
