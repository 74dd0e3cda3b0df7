#pragma once
// The bazaar's exchange page (dialog 124): the city's wood, stone, iron and
// crop shared out anew on four sliders whose sum may not pass what the city
// holds; the exchange sends each resource's difference. After every manor
// record of its city the page asks for the bazaar's rates, which the buying
// page shows.
#include <json/json.h>

#include "ui/CtrlCheckBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgBazaar_exg : public CMyDialog {
 public:
  enum {
    IDD = 124,
    IDC_IMG_CURRENCY = 1029,
    IDC_STATIC_AVAILABLE = 1011,
    IDC_BTN_SPLIT = 1012,
    IDC_BTN_EXCHANGE = 1036,
    IDC_CHECK_MONEY1 = 1054,
    IDC_CHECK_MONEY2 = 1055,
  };
  // Resources in the order of the wire: wood, stone, iron, crop.
  enum { kWood, kStone, kIron, kCrop, kResources };
  enum { kOpExchange = 609, kOpRatesAsk = 601, kOpManor = 703, kOpManorReply = 704 };
  enum { kTextExchange = 57000069, kTextExchanged = 57000070 };
  static const int kStockIds[kResources];
  static const int kEditIds[kResources];
  static const int kSliderIds[kResources];
  static const int kDiffIds[kResources];

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // 0: the city id in data.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnSliChange1(unsigned /*id*/, long value) { OnSliChange(kWood, value); }
  void OnSliChange2(unsigned /*id*/, long value) { OnSliChange(kStone, value); }
  void OnSliChange3(unsigned /*id*/, long value) { OnSliChange(kIron, value); }
  void OnSliChange4(unsigned /*id*/, long value) { OnSliChange(kCrop, value); }
  void OnBtnSellAllClick();
  void OnCheckConsume1() { ChooseCurrency(0); }
  void OnCheckConsume2() { ChooseCurrency(1); }
  void OnBtnbuyClick();
  // 1011: what no resource has been given yet.
  void ShowAvailable();

  int CityID() const { return m_iCityID; }
  int Current(int r) const { return m_iCurrent[r]; }
  int Target(int r) const { return m_iTarget[r]; }
  int Total() const { return m_iTotal; }

  CCtrlStatic m_stStock[kResources];
  CCtrlEdit m_editTarget[kResources];
  CCountSlider m_slider[kResources];
  CCtrlStatic m_stDiff[kResources];
  CCtrlStatic m_stAvailable;
  CMyUIButton m_btnSplit, m_btnExchange;
  CCtrlCheckBox m_chkMoney1, m_chkMoney2;
  CMyUIImage m_imgCurrency;
  CCtrlStatic m_stCaption[8];  // 1001, 1002, 1004, 1006, 1008, 1010, 1013, 1014

 private:
  void OnSliChange(int r, long value);
  // The slider, edit and difference of resource r from its target.
  void ShowTarget(int r);
  void ChooseCurrency(int moneyType);
  void ReadManor(const Json::Value& reply);

  int m_iCityID = 0;
  int m_iCurrent[kResources] = {0, 0, 0, 0};
  int m_iTarget[kResources] = {0, 0, 0, 0};
  int m_iTotal = 0;
};
