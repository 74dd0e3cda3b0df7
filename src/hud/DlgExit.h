#pragma once
// The back button of the server screen (dialog 260): returns to the account
// login.
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgExit : public CMyDialog {
 public:
  enum {
    IDD = 260,
    IDC_BTN_BACK = 1001,
  };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // 1111 turns the slide off; 1112 hides at once and turns it on again.
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}

  void OnBtnBackClick();

  CMyUIButton m_btnBack;
};
