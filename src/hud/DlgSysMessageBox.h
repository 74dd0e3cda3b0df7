#pragma once
// The one shared modal message box (dialog 353): a notice with one button or
// a question with confirm and cancel, opened by any code through
// SysMessageBox; the answer goes back to the caller's delegate.
#include "core/MessageBoxDelegate.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgSysMessageBox : public CMyDialog {
 public:
  enum {
    IDD = 353,
    IDC_BTN_CLOSE = 1001,
    IDC_IMG_FRAME = 1002,
    IDC_STATIC_TITLE = 1003,
    IDC_IMG_DECOR = 1004,
    IDC_STATIC_MSG = 1005,
    IDC_BTN_CONFIRM = 1006,
    IDC_BTN_CONFIRM1 = 1007,
    IDC_BTN_CANCEL = 1008,
  };
  // Messages of this many bytes or more are left-aligned, shorter ones
  // centred.
  static constexpr size_t kLeftAlignFrom = 72;

  CDlgSysMessageBox();
  ~CDlgSysMessageBox() override;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;

  // Shows the box (see SysMessageBox) and returns the new message id.
  int ShowMessage(const char* text, int mode, IMessageBoxDelegate* delegate, const char* confirm, const char* cancel);
  IMessageBoxDelegate* GetDelegate() const { return m_pDelegate; }

  void OnBtncloseClick() { Answer(0); }
  void OnBtnconfirmClick() { Answer(1); }
  void OnBtnconfirm1Click() { Answer(1); }
  void OnBtncancelClick() { Answer(0); }

  static int s_iMsgID;

  CMyUIButton m_btnClose;
  CMyUIImage m_imgFrame;
  CCtrlStatic m_stTitle;
  CMyUIImage m_imgDecor;
  CCtrlStatic m_stMsg;
  CMyUIButton m_btnConfirm;
  CMyUIButton m_btnConfirm1;
  CMyUIButton m_btnCancel;

 private:
  void Answer(int button);

  IMessageBoxDelegate* m_pDelegate = nullptr;  // not owned
};

// Takes the boxes in place of the dialog while it is set (tests answer them
// by script): each box gets its new message id and is not shown.
class ISysMessageBoxAnswerer {
 public:
  virtual ~ISysMessageBoxAnswerer() = default;
  virtual void OnMessageBox(int msgId, const char* text, int mode, IMessageBoxDelegate* delegate) = 0;
};
// Null gives the boxes back to the dialog.
void SetSysMessageBoxAnswerer(ISysMessageBoxAnswerer* answerer);

// Mode 0: one confirm button; mode 1: confirm and cancel. Null captions take
// the language's defaults. Returns the message id the callback will carry.
int SysMessageBox(const char* text, int mode, IMessageBoxDelegate* delegate, const char* confirm = nullptr,
                  const char* cancel = nullptr);
