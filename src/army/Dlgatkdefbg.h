#pragma once
// The attack and defence tactics frame (dialog 170): title, close, confirm
// and reset around the tactics editor (dialog 171). Its codes write into
// the editor; while shown it shows the result of the tactics request.
#include "army/Dlgadinsidebg.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgatkdefbg : public CMyDialog {
 public:
  enum {
    IDD = 170,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_IMG_TITLE = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_BTN_CONFIRM = 1007,
    IDC_BTN_RESET = 1008,
    IDC_DLG_EDITOR = 1009,
  };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtncloseClick() { SetShow(false); }
  void OnBtnconfirmClick() { m_dlgEditor.SendNetData407(); }
  void OnBtnresetClick();

  CMyUIImage m_imgBg;
  CMyUIImage m_imgTitle;
  CCtrlStatic m_stTitle;
  CMyUIButton m_btnClose;
  CMyUIButton m_btnConfirm;
  CMyUIButton m_btnReset;
  CDlgadinsidebg m_dlgEditor;
};
