#pragma once
// The reward page of the merit exchange (template 292): four rewards of the
// kept list, each with its item icon, name, repute and exploit figures and
// an exchange button.
#include <json/json.h>

#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgExchangeInside : public CMyDialog {
 public:
  enum { IDD = 292, IDC_IMG_1001 = 1001, IDC_ROW1 = 1005, kRowStride = 8, kRows = 4 };
  enum { kOpList = 1022, kOpExchange = 1023, kItemSprite = 4 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override { return CMyDialog::OnInitDialog(); }

  // Shows the rewards of that page (counted from 1).
  void UpdateDate(int page);

  void OnBtnChange1Click() { Exchange(0); }
  void OnBtnChange2Click() { Exchange(1); }
  void OnBtnChange3Click() { Exchange(2); }
  void OnBtnChange4Click() { Exchange(3); }

  int PageIndex() const { return m_nPageIndex; }

  struct Row {
    CMyUIImage bg;
    CMyUIImage icon;
    CCtrlStatic name;
    CCtrlStatic reputeLabel;
    CCtrlStatic repute;
    CCtrlStatic exploitLabel;
    CCtrlStatic exploit;
    CMyUIButton exchange;
  };
  CMyUIImage m_imgDeco[4];
  Row m_rows[kRows];

 private:
  void Exchange(int row);

  Json::Value m_rewards;
  int m_nPageIndex = 0;
};
