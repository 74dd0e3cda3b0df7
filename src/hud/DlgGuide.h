#pragma once
// The beginner guide's prompt (dialog 352): a message with a continue
// button and an exit button that ends the guide. The guide creates it
// hidden; SetParam 0 sets the message, 1 shows or hides continue.
#include "core/MessageBoxDelegate.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgGuide : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 352,
    IDC_IMG_BG = 1001,
    IDC_ST_TITLE = 1003,
    IDC_ST_MSG = 1004,
    IDC_BTN_EXIT = 1005,
    IDC_BTN_CONTINUE = 1006,
  };
  enum { PARAM_MESSAGE = 0, PARAM_CONTINUE = 1 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // 0: the message is the language text whose id the pointer carries;
  // 1: continue is shown unless the pointer is zero.
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}
  // Confirm ends the guide; cancel leaves it running.
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtnContinueBtnClick();
  void OnBtnExitBtnClick();

  CMyUIImage m_imgBg;
  CCtrlStatic m_stTitle;
  CCtrlStatic m_stMsg;
  CMyUIButton m_btnExit;
  CMyUIButton m_btnContinue;
};
