#pragma once
// The technology list (dialog 225): one row per technology of the science
// list reply (op 222), filled in place; a bought level or a chosen soldier
// type asks the list again.
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgscience : public CMyDialog {
 public:
  enum {
    IDD = 225,
    IDC_BTN_CLOSE = 1002,
    IDC_LIST = 1004,
    IDC_STATIC_TITLE = 1006,
  };
  enum { kOpList = 221, kOpListReply = 222, kOpUpgrade = 223, kOpChoose = 229, kOpUser = 201 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // Any code: asks the list.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtncloseClick() { Destroy(); }

  CMyUIImage m_imgDeco[3];  // 1001, 1003, 1005
  CMyUIButton m_btnClose;
  CMyListCtrl m_list;
  CCtrlStatic m_stTitle;
};
