#pragma once
// The popup in which the player writes why he stands for counsellor
// (dialog 342); Hand in gives the reason to the election page.
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class IReasonInput {
 public:
  virtual ~IReasonInput() = default;
  // reason is GB18030; true when it was accepted.
  virtual bool OnInputFinished(const char* reason) = 0;
};

class CDlgSellOneself : public CMyDialog {
 public:
  enum {
    IDD = 342,
    IDC_STATIC_TITLE = 1001,
    IDC_BTN_CLOSE = 1002,
    IDC_IMG_BG = 1003,
    IDC_STATIC_LABEL = 1004,
    IDC_IMG_EDIT = 1005,
    IDC_EDIT_REASON = 1006,
    IDC_BTN_HAND_IN = 1007,
  };

  ~CDlgSellOneself() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}

  void SetInputCallBack(IReasonInput* callback) { m_pCallback = callback; }
  void OnBtnHandInBtnClick();
  void OnBtnCloseBtnClick() { SetShow(false); }

  CCtrlStatic m_stTitle;
  CMyUIButton m_btnClose;
  CMyUIImage m_imgBg;
  CCtrlStatic m_stLabel;
  CMyUIImage m_imgEdit;
  CCtrlEdit m_editReason;
  CMyUIButton m_btnHandIn;

 private:
  IReasonInput* m_pCallback = nullptr;
};
