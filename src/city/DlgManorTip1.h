#pragma once
// The tip of a built manor tile (dialog 187): the building's name from the
// cached manor detail. Nothing in the game opens it; it is created by id.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgManorTip1 : public CMyDialog {
 public:
  enum { IDD = 187 };
  enum { IDC_NAME = 1001, IDC_FIRST_LAID = 1002, kLaid = 19, IDC_BTN_RECRUIT = 1021, IDC_BTN_RECRUIT3 = 1022 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // The code is the manor id, the pointer value the slot index.
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}

  void OnBtnRecruitClick() {}
  void OnBtnRecruit3Click() {}

  int ManorID() const { return m_iManorID; }
  int TileID() const { return m_iTileID; }

  CCtrlStatic m_stName;
  CCtrlStatic m_stLaid[kLaid];  // 1002 to 1020
  CMyUIButton m_btnRecruit, m_btnRecruit3;

 private:
  int m_iManorID = 0;
  int m_iTileID = 0;
};
