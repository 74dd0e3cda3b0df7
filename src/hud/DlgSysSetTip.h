#pragma once
// The settings button of the login screen (dialog 334): opens the settings
// frame 308.
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgSysSetTip : public CMyDialog {
 public:
  enum {
    IDD = 334,
    IDC_BTN_SETTINGS = 1001,
  };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}

  void OnBtnSettingsClick();

  CMyUIButton m_btnSettings;
};
