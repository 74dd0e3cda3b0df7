#pragma once
// One soldier type row of the soldier type choice (dialog 224): the type's
// picture, name and description, and the button that chooses it (op 229).
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

// Sets the label to the language text of id when the language files have
// one; leaves it as it was otherwise.
void SetLangTextIfAny(CCtrlStatic& label, int id);

class CDlgchoose : public CMyDialog {
 public:
  enum {
    IDD = 224,
    IDC_IMG_ICON = 1001,
    IDC_STATIC_NAME = 1002,
    IDC_IMG_FRAME = 1003,
    IDC_STATIC_DESC = 1004,
    IDC_BTN_CHOOSE = 1005,
  };
  enum { kCodeType = 1, kSpriteSoldier = 8, kOpChoose = 229 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // The soldier type id as the pointer value; the code is not looked at.
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}

  void OnBtnchooseClick();

  int SoldierID() const { return m_iSoldierID; }

  CMyUIImage m_imgIcon, m_imgFrame;
  CCtrlStatic m_stName, m_stDesc;
  CMyUIButton m_btnChoose;

 private:
  int m_iSoldierID = 0;
};
