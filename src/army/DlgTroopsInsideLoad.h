#pragma once
// A weaving list row whose only button shows the "not open yet" notice
// (dialog 300). Registered like every dialog; nothing opens it.
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgTroopsInsideLoad : public CMyDialog {
 public:
  enum { IDD = 300, IDC_BTN_LOAD = 1001 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void OnBtnloadClick();

  CMyUIButton m_btnLoad;
};
