#pragma once
// The bazaar's food business page (dialog 185): crop bought from or sold
// to the market at the day's rate, within the limits the server sets for
// the city; the rate, its trend, the trades made and allowed, and a
// countdown to the next rate.
#include <json/json.h>

#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgBazaarFoodbusiness;

// The one food business page, null while there is none; the countdown
// reaches the page through it.
extern CDlgBazaarFoodbusiness* gFoodBusDlg;

// The countdown's tick: shows the time to the next rate on the page.
int FoodTimeFunc(int timerId, void* data);

class CDlgBazaarFoodbusiness : public CMyDialog {
 public:
  enum {
    IDD = 185,
    IDC_STATIC_RATE = 1003,
    IDC_STATIC_TREND = 1004,
    IDC_STATIC_TRADES = 1006,
    IDC_STATIC_NEXT = 1008,
    IDC_EDIT_BUY = 1015,
    IDC_BTN_BUY = 1016,
    IDC_SLIDER_BUY = 1017,
    IDC_STATIC_BUY_LIMIT = 1019,
    IDC_STATIC_BUY_PRICE = 1022,
    IDC_EDIT_SELL = 1026,
    IDC_BTN_SELL = 1027,
    IDC_SLIDER_SELL = 1028,
    IDC_STATIC_SELL_LIMIT = 1030,
    IDC_STATIC_HINT = 1031,
    IDC_STATIC_SELL_PRICE = 1033,
  };
  enum { kOpList = 665, kOpListReply = 666, kOpTrade = 667, kOpOwnUser = 201 };
  enum { kTextTraded = 57000071, kTextFalling = 57000072, kTextRising = 57000073, kTextHint = 57000074 };
  enum { kTickMs = 1000 };

  CDlgBazaarFoodbusiness();
  ~CDlgBazaarFoodbusiness() override;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // 0: the city id in data; asks for the city's food business.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnSliChange1(unsigned id, long value);
  void OnSliChange2(unsigned id, long value);
  void OnBtnbuybtnClick() { SendTrade(0, m_sliderBuy.GetValue()); }
  void OnBtnsellClick() { SendTrade(1, m_sliderSell.GetValue()); }
  // Shows the time left to the next rate.
  void ShowCountdown();

  int CityID() const { return m_iCityID; }
  int Rate() const { return m_iRate; }
  int TimerId() const { return m_iTimerId; }

  CCtrlStatic m_stRate, m_stTrend, m_stTrades, m_stNext, m_stBuyLimit, m_stBuyPrice, m_stSellLimit, m_stHint,
      m_stSellPrice;
  CCtrlEdit m_editBuy, m_editSell;
  CCountSlider m_sliderBuy, m_sliderSell;
  CMyUIButton m_btnBuy, m_btnSell;
  CCtrlStatic m_stCaption[7];  // 1001, 1002, 1005, 1007, 1018, 1021, 1029
  CMyUIImage m_imgDeco[2];     // 1009, 1010

 private:
  void ReadList(const Json::Value& reply);
  void SendTrade(int type, int crop);
  void AskList();

  int m_iCityID = 0;
  int m_iRate = 0;  // 1/10000 units
  int m_iTrend = 0;
  int m_iTradeNum = 0;
  int m_iTradeMax = 0;
  int m_iBuyLimit = 0;
  int m_iSellLimit = 0;
  int m_iNextTime = 0;
  int m_iTimerId = 0;  // 0: none
};
