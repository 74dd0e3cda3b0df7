#pragma once
// The connection box (dialog 137): a main text, a second text and a confirm
// button; in its connection-lost mode confirm logs in again to the last game
// server and close returns to the login scene.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgMsgBox : public CMyDialog {
 public:
  enum {
    IDD = 137,
    IDC_BTN_CLOSE = 1001,
    IDC_STATIC_TEXT = 1002,
    IDC_STATIC_TEXT2 = 1003,
    IDC_BTN_CONFIRM = 1004,
  };
  enum { MODE_NOTICE = 0, MODE_CONNECTION_LOST = 2 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // 0: the main text (UTF-8), notice mode; 1: the second text; 2:
  // connection-lost mode.
  void SetParam(int code, void* data) override;
  // A login reply with "ret" 0 closes the box in every mode.
  void newNetPackage(void* packet) override;

  void OnBtnCloseClick();
  void OnBtnConfirmClick();
  int GetMode() const { return m_nMode; }

  CMyUIButton m_btnClose;
  CCtrlStatic m_stText;
  CCtrlStatic m_stText2;
  CMyUIButton m_btnConfirm;

 private:
  int m_nMode = MODE_NOTICE;
};
