#pragma once
// The settings frame (dialog 308): hosts the settings page 309, closes back
// to the system menu in the game, and resets to the defaults after a
// question.
#include "hud/DlgSysMessageBox.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgMainSetting : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 308,
    IDC_IMG_1 = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_IMG_2 = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_BTN_RESET = 1005,
    IDC_IMG_3 = 1006,
  };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void newNetPackage(void* packet) override { CMyDialog::newNetPackage(packet); }
  void DoShow(bool) override {}
  // Showing also shows the page in front.
  void SetShow(bool show) override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtnCloseClick();
  void OnBtnResetClick();

  int GetInsideHandle() const { return m_nInsideHandle; }

  CMyUIImage m_img1;
  CCtrlStatic m_stTitle;
  CMyUIImage m_img2;
  CMyUIButton m_btnClose;
  CMyUIButton m_btnReset;
  CMyUIImage m_img3;

 private:
  int m_nInsideHandle = 0;
  int m_nResetMsgId = 0;
};
