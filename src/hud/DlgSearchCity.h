#pragma once
// The city search box (dialog 330) the radar's search button opens: one
// name line and a confirm button that jumps to the first city whose name
// holds the text.
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgSearchCity : public CMyDialog {
 public:
  enum {
    IDD = 330,
    IDC_IMG_FRAME = 1001,
    IDC_EDIT_NAME = 1002,
    IDC_BTN_CONFIRM = 1003,
    IDC_STATIC_TITLE = 1004,  // what the box is for: it had no words of its own
  };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // The box answers no reply.
  void newNetPackage(void*) override {}
  // Every code clears the name.
  void SetParam(int code, void* data) override;

  void OnBtnConfirmClick();

  CMyUIImage m_imgFrame;
  CCtrlEdit m_editName;
  CMyUIButton m_btnConfirm;
  CCtrlStatic m_stTitle;
};
