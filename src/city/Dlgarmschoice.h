#pragma once
// The soldier type choice (dialog 223): one soldier type row (dialog 224)
// per type a technology offers; a successful choice closes it.
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgarmschoice : public CMyDialog {
 public:
  enum {
    IDD = 223,
    IDC_BTN_CLOSE = 1002,
    IDC_STATIC_TITLE = 1003,
    IDC_LIST = 1005,
  };
  enum { kDlgRow = 224, kOpChoose = 229 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // Any code: data points to a JSON array of soldier type ids.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtncloseClick() { SetShow(false); }

  CMyUIImage m_imgDeco[2];  // 1001, 1004
  CMyUIButton m_btnClose;
  CCtrlStatic m_stTitle;
  CMyListCtrl m_list;
};
