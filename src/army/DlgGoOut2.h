#pragma once
// The march confirmation (dialog 192): the target's nation and city, the
// shortest and longest travel times of the ticked troops with their
// arrival clocks (ticking while shown), the speed-up and exact-arrival
// options with their price and currency, and the go button that sends the
// march (op 423).
#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "army/DlgGoOut1.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgGoOut2 : public CMyDialog {
 public:
  enum {
    IDD = 192,
    IDC_BTN_CLOSE = 1004,
    IDC_NATION = 1007,
    IDC_CITY = 1009,
    IDC_SHORTEST = 1012,
    IDC_LONGEST = 1014,
    IDC_FIRST_DATE = 1016,
    IDC_FIRST_TIME = 1017,
    IDC_LAST_DATE = 1019,
    IDC_LAST_TIME = 1020,
    IDC_CHECK_SPEEDUP = 1023,
    IDC_CHECK_EXACT = 1024,
    IDC_LAST_DATE2 = 1029,
    IDC_LAST_TIME2 = 1030,
    IDC_PRICE_CAPTION = 1032,
    IDC_CHECK_MONEY0 = 1033,
    IDC_CHECK_MONEY1 = 1034,
    IDC_PRICE_CAPTION2 = 1035,
    IDC_PRICE_CAPTION3 = 1036,
    IDC_BTN_GO = 1037,
    IDC_BTN_HELP = 1039,
  };
  enum { kOpBuff = 433, kOpBuffReply = 434, kOpMarch = 423, kOpResult = 104, kDlgSetup = 190 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;

  void OnBtncloseClick() { SetShow(false); }
  void OnBtngoClick();
  void OnBtnhelpClick() {}
  void OnCheckSpeedUpClick();
  void OnCheckExactClick();
  void OnCheckMoney0Click();
  void OnCheckMoney1Click();

  // The price of the ticked options for the ticked troops.
  void CalPriceMoney();
  // The march request as the go button sends it.
  std::string BuildMarchRequest();

  unsigned Shortest() const { return m_shortest; }
  unsigned Longest() const { return m_longest; }
  int64_t FirstArrival() const { return m_firstArrival; }
  int64_t LastArrival() const { return m_lastArrival; }
  int Price() const { return m_price; }
  unsigned long ExactTime() const { return m_exactTime; }

  CMyUIButton m_btnClose, m_btnGo, m_btnHelp;
  CCtrlCheckBox m_chkSpeedUp, m_chkExact, m_chkMoney0, m_chkMoney1;
  CCtrlStatic m_stNation, m_stCity, m_stShortest, m_stLongest;
  CCtrlStatic m_stFirstDate, m_stFirstTime, m_stLastDate, m_stLastTime, m_stLastDate2, m_stLastTime2;
  CCtrlStatic m_stPriceCaption, m_stPriceCaption2, m_stPriceCaption3;
  CMyUIImage m_imgDecor[4];
  CCtrlStatic m_stCaptions[10];

 private:
  void WorkOutTimes();
  void ShowClocks();
  void ShowPrice();
  int Ticked() const;

  std::vector<sel_troops> m_selections;
  int m_targetCity = -1;
  Json::Value m_json422;
  Json::Value m_json426;
  unsigned m_shortest = 0;
  unsigned m_longest = 0;
  int64_t m_firstArrival = 0;
  int64_t m_lastArrival = 0;
  unsigned long m_exactTime = 0;
  uint32_t m_lastPaint = 0;
  uint32_t m_paintAccum = 0;
  int m_speedUpCost = 0;
  int m_exactCost = 0;
  int m_price = 0;
  int m_hasBuff = 0;
  int m_speedUpBuff = 0;
};
