#pragma once
// The purchase box (dialog 222): buys a chosen number of pieces of one
// goods entry. It shows the goods' icon, name, unit price, description,
// the count and the total, and sends the purchase (op 1205). The shop's
// grid and the speed-up item chooser's rows open it; after a purchase that
// a chooser row started, the chooser reloads its list.
#include <cstdint>

#include "items/ShopRecords.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgpurchase : public CMyDialog {
 public:
  enum {
    IDD = 222,
    IDC_IMG_BG = 1001,
    IDC_IMG_TITLE = 1002,
    IDC_IMG_ICON = 1003,
    IDC_STATIC_NAME = 1004,
    IDC_STATIC_LABEL1 = 1005,
    IDC_STATIC_PRICE = 1006,
    IDC_EDIT_DESC = 1007,
    IDC_STATIC_LABEL2 = 1008,
    IDC_BTN_DECREASE = 1009,
    IDC_IMG_COUNT = 1010,
    IDC_STATIC_COUNT = 1011,
    IDC_BTN_INCREASE = 1012,
    IDC_STATIC_LABEL3 = 1013,
    IDC_IMG_TOTAL = 1014,
    IDC_STATIC_TOTAL = 1015,
    IDC_BTN_SURE = 1016,
    IDC_BTN_CANCEL = 1017,
  };
  // SetParam codes: the goods record, and the chooser-refresh flag.
  enum { kCodeGoods = 0, kCodeChooserRefresh = 1 };
  enum { kDlgChooser = 311, kChooserCodeReload = 1306 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void OnBtndecreaseClick();
  void OnBtnincreaseClick();
  void OnBtnsureClick() { SenNetDataBuyItems(); }
  void OnBtncancelClick() { SetShow(false); }

  void DisplayBuyRes(const s_buy_res* res);
  void DisplayBuyCount(int count);
  bool SenNetDataBuyItems();
  void ResetEditPos() { m_editDesc.SetViewPos({0, 0}); }

  // What the tests read.
  int Count() const { return m_nCount; }
  const s_buy_res& Goods() const { return m_res; }
  int ChooserRefresh() const { return m_nChooserRefresh; }

  CMyUIImage m_imgBg, m_imgTitle, m_imgIcon, m_imgCount, m_imgTotal;
  CCtrlStatic m_stName, m_stLabel1, m_stPrice, m_stLabel2, m_stCount, m_stLabel3, m_stTotal;
  CCtrlEdit m_editDesc;
  CMyUIButton m_btnDecrease, m_btnIncrease, m_btnSure, m_btnCancel;

 private:
  s_buy_res m_res;
  int m_nCount = 1;
  int m_nChooserRefresh = 0;
};
