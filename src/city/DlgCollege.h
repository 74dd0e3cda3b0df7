#pragma once
// The college (dialog 126): the entrance to the two mini-games, the archery
// game (its own scene) and the picture-matching game (dialog 365).
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgCollege : public CMyDialog {
 public:
  enum {
    IDD = 126,
    IDC_BTN_CLOSE = 1001,
    IDC_BTN_START1 = 1009,
    IDC_BTN_START2 = 1010,
  };
  enum { kDlgMatching = 365 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}

  void OnBtncloseClick() { SetShow(false); }
  void OnBtnstart1Click();
  void OnBtnstart2Click();

  CMyUIButton m_btnClose, m_btnStart1, m_btnStart2;
  CCtrlStatic m_stCaption[3];  // 1002, 1007, 1008
  CMyUIImage m_imgDeco[4];     // 1003 to 1006
};
