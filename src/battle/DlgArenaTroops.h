#pragma once
// The arena troops panel (dialog 254), which nothing opens: a close button,
// an empty list and two buttons that do nothing.
#include "ui/CtrlList.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgArenaTroops : public CMyDialog {
 public:
  enum { IDD = 254, IDC_IMG_BG = 1001, IDC_BTN_CLOSE = 1002, IDC_IMG_1004 = 1004, IDC_LIST = 1005,
         IDC_BTN_LOAD = 1006, IDC_BTN_JOIN = 1007 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override { return CMyDialog::OnInitDialog(); }
  void newNetPackage(void*) override {}

  void OnBtncloseClick() { SetShow(false); }
  void OnBtnloadClick() {}
  void OnBtnJoinBattleClick() {}

  CMyUIImage m_imgBg;
  CMyUIButton m_btnClose;
  CMyUIImage m_img1004;
  CMyListCtrl m_list;
  CMyUIButton m_btnLoad;
  CMyUIButton m_btnJoin;
};
