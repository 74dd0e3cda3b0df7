#pragma once
// The battlefield troop panel's save and exit bar (dialog 321): two
// buttons, laid out; they do nothing yet.
#include "ui/CtrlButton.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgTransFersWillQuit : public CMyDialog {
 public:
  enum { IDD = 321, IDC_BTN_SAVE = 1001, IDC_BTN_EXIT = 1002 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  void newNetPackage(void*) override {}

  void OnBtnSaveBtnClick() {}
  void OnBtnExitBtnClick() {}

  CMyUIButton m_btnSave;
  CMyUIButton m_btnExit;
};
