#pragma once
// The redeem page (dialog 220): pictures and texts from its layout, a close
// button and a check button that does nothing yet. It sends nothing and
// takes no reply.
#include "ui/CtrlButton.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgredeem : public CMyDialog {
 public:
  enum { IDD = 220, IDC_BTN_CLOSE = 1002, IDC_BTN_CHECK = 1006 };
  // The pictures and the texts, by their layout ids.
  static const int kImageIds[5];
  static const int kStaticIds[7];

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  void newNetPackage(void*) override {}

  void OnBtncloseClick() { SetShow(false); }
  void OnBtncheckClick() {}

  CMyUIImage m_images[5];
  CCtrlStatic m_statics[7];
  CMyUIButton m_btnClose;
  CMyUIButton m_btnCheck;
};
