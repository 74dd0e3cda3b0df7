/*
 * Declares the bar's control ids, its members and its empty click handlers, which the source file
 * binds by id.
 */
#pragma once
// The battlefield troop panel's bottom bar (dialog 324): the attribute
// page buttons, laid out; they do nothing yet.
#include "ui/CtrlButton.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgTransFersWillBottom : public CMyDialog {
 public:
  enum {
    IDD = 324,
    IDC_IMG_BG = 1001,
    IDC_ST_1002 = 1002,
    // First of the eight button ids. They must stay consecutive, because both the loading loop and
    // the binding count from this one.
    IDC_BTN_ARMY_NUM = 1003,
    IDC_BTN_CONTROL = 1004,
    IDC_BTN_POWER = 1005,
    IDC_BTN_INTELLECT = 1006,
    IDC_BTN_POLITICS = 1007,
    IDC_BTN_ARMY = 1008,
    IDC_BTN_PUT_IN = 1009,
    IDC_BTN_1010 = 1010,
    IDC_ST_1011 = 1011,
    IDC_ST_1012 = 1012,
    IDC_ST_1013 = 1013,
  };
  // Covers ids 1003 to 1010; a button added after them also needs this count raised, or it is
  // never attached.
  enum { kButtons = 8 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  // Packets are ignored, as the bar shows no server data.
  void newNetPackage(void*) override {}

  void OnBtnArmyNumPageClick() {}
  void OnBtnControlPageClick() {}
  void OnBtnPowerPageClick() {}
  void OnBtnIntellectPageClick() {}
  void OnBtnPoliticsPageClick() {}
  void OnBtnArmyBtnClick() {}
  void OnBtnPutInClick() {}

  CMyUIImage m_imgBg;
  CCtrlStatic m_st1002;
  CMyUIButton m_btns[kButtons];  // 1003 to 1010
  CCtrlStatic m_st1011;
  CCtrlStatic m_st1012;
  CCtrlStatic m_st1013;
};
