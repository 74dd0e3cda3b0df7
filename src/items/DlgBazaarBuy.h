#pragma once
// The bazaar's buying page (dialog 123): 10 or 100 of one of two currencies
// spent on one of the four resources at the server's rate, with the rate
// times each amount, the city's stocks and the free purchases left.
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgBazaar_Buy : public CMyDialog {
 public:
  enum {
    IDD = 123,
    IDC_STATIC_RATE = 1006,
    IDC_STATIC_FREE = 1007,
    IDC_CHECK_RES1 = 1009,  // to 1012
    IDC_CHECK_TEN = 1018,
    IDC_STATIC_NAME1 = 1020,
    IDC_STATIC_TEN = 1021,
    IDC_CHECK_HUNDRED = 1022,
    IDC_STATIC_NAME2 = 1024,
    IDC_STATIC_HUNDRED = 1025,
    IDC_IMG_CURRENCY = 1026,
    IDC_STATIC_AMOUNT = 1028,
    IDC_BTN_BUY = 1033,
    IDC_STATIC_STOCK1 = 1040,  // to 1043
    IDC_CHECK_MONEY1 = 1045,
    IDC_CHECK_MONEY2 = 1046,
  };
  enum { kOpBuy = 607, kOpBuyReply = 608, kOpRates = 602, kOpOwnUser = 202, kOpManor = 703, kOpManorReply = 704 };
  enum { kTextBought = 57000061, kTextRate = 57000062, kTextResource1 = 57000063, kTextFree = 57000128 };
  enum { kResources = 4 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // 0: the city id in data.
  void SetParam(int code, void* data) override;
  // Shows or hides the page, then writes the free purchases line again.
  void SetShow(bool show) override;
  void newNetPackage(void* packet) override;

  void OnCheckClick1() { ChooseResource(0); }
  void OnCheckClick2() { ChooseResource(1); }
  void OnCheckClick3() { ChooseResource(2); }
  void OnCheckClick4() { ChooseResource(3); }
  void OnCheckTenClick() { ChooseAmount(true); }
  void OnCheckHundredClick() { ChooseAmount(false); }
  void OnCheckConsume1() { ChooseCurrency(0); }
  void OnCheckConsume2() { ChooseCurrency(1); }
  void OnBtnbuyClick();

  int CityID() const { return m_iCityID; }
  int Resource() const { return m_iResource; }
  int Rate() const { return m_iRate; }
  int Stock(int resource) const { return m_iStock[resource]; }

  CCtrlStatic m_stRate, m_stFree, m_stName1, m_stName2, m_stTen, m_stHundred, m_stAmount;
  CCtrlStatic m_stStock[kResources];
  CCtrlCheckBox m_chkResource[kResources];
  CCtrlCheckBox m_chkTen, m_chkHundred, m_chkMoney1, m_chkMoney2;
  CMyUIImage m_imgCurrency;
  CMyUIButton m_btnBuy;
  CCtrlStatic m_stCaption[6];  // 1001 to 1005, 1008
  CMyUIImage m_imgDeco[2];     // 1013, 1014

 private:
  void ChooseResource(int index);
  void ChooseAmount(bool ten);
  void ChooseCurrency(int moneyType);
  void ShowFree();
  void AskManor();

  int m_iCityID = 0;
  int m_iResource = 0;
  bool m_bTen = true;
  int m_iRate = 0;
  int m_iStock[kResources] = {0, 0, 0, 0};
};
