#pragma once
// The appointment popup (dialog 288): a description of the office in chat
// markup and an edit for the name of the player to appoint; Appoint hands
// the name to the callback set by whoever opened it.
#include "nation/OfficesCommon.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgInfluenceOminate : public CMyDialog {
 public:
  enum {
    IDD = 288,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_IMG_DECO1 = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_IMG_DECO2 = 1005,
    IDC_EDIT_DESC = 1006,
    IDC_STATIC_LABEL = 1007,
    IDC_IMG_DECO3 = 1008,
    IDC_EDIT_NAME = 1009,
    IDC_BTN_APPOINT = 1010,
  };

  ~CDlgInfluenceOminate() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;

  // The description's language id arrives as a floating value.
  void Intialize(double textId);
  void SetAppointedCallBack(IAppointedCallBack* callback) { m_pCallBack = callback; }
  IAppointedCallBack* GetAppointedCallBack() const { return m_pCallBack; }

  void OnBtnInstateClick();
  void OnBtncloseClick() { SetVisible(false); }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgDeco[3];
  CCtrlStatic m_stTitle;
  CCtrlStatic m_stLabel;
  CMyUIButton m_btnClose;
  CCtrlEdit m_editDesc;
  CCtrlEdit m_editName;
  CMyUIButton m_btnAppoint;

 private:
  IAppointedCallBack* m_pCallBack = nullptr;
};

namespace offices {
// Opens the appointment popup on a text with its receiver, in front.
void OpenAppointment(int textId, IAppointedCallBack* callback);
}  // namespace offices
