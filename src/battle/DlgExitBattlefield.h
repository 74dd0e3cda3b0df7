#pragma once
// The exit button of a battle (dialog 166): back to the city of a
// suppression battle, from any other battle to the world map.
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgExitBattlefield : public CMyDialog {
 public:
  enum { IDD = 166, IDC_BTN_EXIT = 1001 };
  // SetParam codes: the city to return to; a pointer to {x, y} to move to.
  enum { kCodeCity = 0, kCodePlace = 3 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  void SetParam(int code, void* data) override;

  void OnBtnExitClick();
  int CityID() const { return m_cityID; }

  CMyUIButton m_btnExit;

 private:
  int m_cityID = -1;  // -1: none, leave to the world map
};
