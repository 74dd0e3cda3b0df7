#pragma once
// A field rebuilding window (dialog 242) laid out from its template, with
// give-up and re-establish buttons that do nothing; only its close button
// acts. Nothing in the game opens it; it is created by id.
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlComboBox.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgFieldRebuild : public CMyDialog {
 public:
  enum { IDD = 242 };
  enum { IDC_BTN_CLOSE = 1002, IDC_COMBO = 1015, IDC_BTN_GIVE_UP = 1034, IDC_BTN_REESTABLISH = 1035 };
  enum { kImages = 14, kTexts = 17 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnGiveUpClick() {}
  void OnBtnReestablishClick() {}

  CMyUIButton m_btnClose, m_btnGiveUp, m_btnReestablish;
  CMyUIImage m_img[kImages];
  CCtrlStatic m_st[kTexts];
  CCtrlComboBox m_combo;
  CCtrlCheckBox m_chk[2];  // 1027, 1028
};
