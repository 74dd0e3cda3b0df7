#pragma once
// The scene-change bar (dialog 102) of every game scene: two buttons that
// open the holdings list on its manor tab or its hero tab.
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgSceneChange : public CMyDialog {
 public:
  enum {
    IDD = 102,
    IDC_BTN_FARMLAND = 1002,
    IDC_BTN_GENERAL = 1005,
  };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtnfarmlandClick();
  void OnBtngeneralClick();

  CMyUIButton m_btnFarmland;
  CMyUIButton m_btnGeneral;

 private:
  // Opens the holdings list; a non-null tab means the manor tab.
  void OpenHoldList(void* tab);
};
