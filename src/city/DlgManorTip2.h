#pragma once
// The tip of an empty manor tile (dialog 188): its layout only. Nothing in
// the game opens it; it is created by id.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgManorTip2 : public CMyDialog {
 public:
  enum { IDD = 188 };
  enum { IDC_FIRST_LAID = 1001, kLaid = 5, IDC_BTN_BUILD = 1006 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}

  void OnBtnBuildClick() {}

  CCtrlStatic m_stLaid[kLaid];  // 1001 to 1005
  CMyUIButton m_btnBuild;
};
