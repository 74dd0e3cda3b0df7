#pragma once
// The battlefield troop panel's column of troop icons (dialog 323): one
// soldier type icon per troop of the battle record, filled on code 1.
#include "ui/CtrlButton.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgTransFersWillRight : public CMyDialog {
 public:
  enum {
    IDD = 323,
    IDC_IMG_BG = 1001,
    IDC_BTN_POPUP = 1003,
    IDC_ST_1004 = 1004,
    IDC_LIST_ICONS = 1005,
  };
  enum { kCodeFill = 1 };
  // The soldier type icons on the battlefield.
  enum { kSoldierAtlas = 55 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}

  void OnBtnPopupClick() {}

  CMyUIImage m_imgBg;
  CMyUIButton m_btnPopup;
  CCtrlStatic m_st1004;
  CCtrlList m_listIcons;

 private:
  void FillIcons();
};
