#pragma once
// The manor's quick-build window (dialog 348): its layout only, and a close
// button that hides it. Nothing in the game opens it; it is created by id.
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlProgress.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgManorQuickBuild : public CMyDialog {
 public:
  enum { IDD = 348 };
  enum {
    IDC_BG = 1001,
    IDC_BTN_HELP = 1002,
    IDC_TITLE = 1003,
    IDC_IMG_FRAME = 1004,
    IDC_BTN_CLOSE = 1005,
    IDC_CHK_FIRST = 1009,
    IDC_BTN_BEGIN = 1014,
    IDC_BTN_LEFT = 1017,
    IDC_BTN_RIGHT = 1018,
    IDC_IMG_LAID = 1019,
    IDC_EDIT = 1020,
    IDC_PROGRESS = 1021,
    IDC_LAST = 1022,
  };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}

  void OnBtnHelpBtnClick() {}
  void OnBtnCloseBtnClick() { SetShow(false); }
  void OnBtnBeginBuildBtnClick() {}
  void OnBtnLeftClick() {}
  void OnBtnRightClick() {}

  CMyUIImage m_imgBg, m_imgFrame;
  CCtrlStatic m_stTitle;
  CMyUIButton m_btnHelp, m_btnClose, m_btnBegin, m_btnLeft, m_btnRight;
  CCtrlCheckBox m_chk[2];   // 1009, 1010
  CCtrlStatic m_stLaid[8];  // 1006 to 1008, 1011 to 1013, 1015, 1016
  CMyUIImage m_imgLaid;
  CCtrlEdit m_edit;
  CCtrlProgress m_progress;
  CCtrlStatic m_stLast;
};
