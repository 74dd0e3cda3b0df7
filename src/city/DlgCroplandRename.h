#pragma once
// The rename box (dialog 350) of a manor (mode 1, op 707) or a hero (mode
// 2, op 427): a name of 1 to 16 bytes in UTF-8.
#include <string>

#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgCroplandRename : public CMyDialog {
 public:
  enum {
    IDD = 350,
    IDC_STATIC_HEADING = 1002,
    IDC_BTN_CLOSE = 1003,
    IDC_STATIC_PROMPT = 1005,
    IDC_EDIT_NAME = 1007,
    IDC_BTN_CONFIRM = 1008,
    IDC_BTN_CANCEL = 1009,
  };
  enum { kCodeManor = 0, kCodeCity = 1, kCodeHero = 2, kCodeHeroName = 3 };
  enum { kModeManor = 1, kModeHero = 2, kMaxNameBytes = 16 };
  enum { kOpManorName = 707, kOpHeroName = 427, kOpManors = 701, kDlgHeroScreen = 172, kHeroScreenReload = 401 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // 0 the manor id, 1 the city id (fills in the manor's name), 2 the hero
  // id, 3 a std::string* with the hero's name (UTF-8).
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtn2Click() { SetShow(false); }
  void OnBtnCancelClick() { SetShow(false); }
  void OnBtnConfirmBgClick();

  int Mode() const { return m_iMode; }

  CMyUIImage m_imgDeco[3];  // 1001, 1004, 1006
  CCtrlStatic m_stHeading, m_stPrompt;
  CMyUIButton m_btnClose, m_btnConfirm, m_btnCancel;
  CCtrlEdit m_editName;

 private:
  int m_iCityID = -1;
  int m_iManorID = -1;
  int m_iHeroID = -1;
  int m_iMode = 0;
};
