#pragma once
// The battle activities hub (dialog 327), opened by the resource bar's
// fight button: a frame around the page of activity entries (template 328).
#include "battle/DlgArenaNewInside.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgArenaNew : public CMyDialog {
 public:
  enum { IDD = 327, IDC_IMG_BG = 1001, IDC_STATIC_TITLE = 1002, IDC_BTN_CLOSE = 1003, IDC_IMG_1004 = 1004,
         IDC_DLG_INSIDE = 1099 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void OnBtnCloseClick() { SetShow(false); }

  CMyUIImage m_imgBg;
  CCtrlStatic m_stTitle;
  CMyUIButton m_btnClose;
  CMyUIImage m_img1004;
  CDlgArenaNewInside m_dlgInside;
};
