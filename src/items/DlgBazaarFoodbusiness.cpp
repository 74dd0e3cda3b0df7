/*
 * Trades crop at a rate that the server changes over time. Being given a city asks for its trade
 * list; ReadList takes the rate, trend, trade counts, limits and next time from the reply, resets
 * both sliders and starts the countdown timer. Moving a slider shows the price at the stored rate,
 * and SendTrade sends that rate along with the amount. A finished trade asks for the list again,
 * which resets the page with fresh limits.
 */
#include "items/DlgBazaarFoodbusiness.h"

#include <cstdio>

#include "city/CityShared.h"
#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/NetServiceProxy.h"
#include "core/SysEvents.h"
#include "core/WorldTime.h"
#include "engine/BaseFunc.h"
#include "hud/HudText.h"
#include "items/BazaarShared.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"

REGISTER_DIALOG(CDlgBazaarFoodbusiness, CDlgBazaarFoodbusiness::IDD);

// The dialog the timer works on, as the timer is set without data. The constructor sets it, so the
// dialog made last is the one whose countdown runs.
CDlgBazaarFoodbusiness* gFoodBusDlg = nullptr;

int FoodTimeFunc(int /*timerId*/, void* /*data*/) {
  if (gFoodBusDlg) gFoodBusDlg->ShowCountdown();
  return 0;
}

namespace dlg_bazaar_food {

// The price of crop at a rate in 1/10000: the product as a 32-bit integer,
// divided in single precision and truncated.
int CropPrice(long crop, int rate) {
  // At a rate of 12500, which stands for 1.25, 1000 crop cost 1250, and 3 crop give 37500 and so
  // 3.75, cut to 3.
  const int product = static_cast<int>(static_cast<long long>(crop) * rate);
  return static_cast<int>(static_cast<float>(product) / 10000.0f);
}

}  // namespace dlg_bazaar_food

CDlgBazaarFoodbusiness::CDlgBazaarFoodbusiness() { gFoodBusDlg = this; }

// The timer is stopped first so that it doesn't go on ticking without a dialog. The pointer is
// cleared only if it still means this dialog; a newer one may have taken it over.
CDlgBazaarFoodbusiness::~CDlgBazaarFoodbusiness() {
  if (m_iTimerId != 0) getSysEvents()->killTimer(m_iTimerId);
  if (gFoodBusDlg == this) gFoodBusDlg = nullptr;
}

void CDlgBazaarFoodbusiness::DoDataExchange(void* data) {
  const int captions[] = {1001, 1002, 1005, 1007, 1018, 1021, 1029};
  for (int i = 0; i < 7; ++i) DDX_Control(data, captions[i], m_stCaption[i]);
  DDX_Control(data, 1009, m_imgDeco[0]);
  DDX_Control(data, 1010, m_imgDeco[1]);
  DDX_Control(data, IDC_STATIC_RATE, m_stRate);
  DDX_Control(data, IDC_STATIC_TREND, m_stTrend);
  DDX_Control(data, IDC_STATIC_TRADES, m_stTrades);
  DDX_Control(data, IDC_STATIC_NEXT, m_stNext);
  DDX_Control(data, IDC_EDIT_BUY, m_editBuy);
  DDX_Control(data, IDC_BTN_BUY, m_btnBuy);
  DDX_Control(data, IDC_SLIDER_BUY, m_sliderBuy);
  DDX_Control(data, IDC_STATIC_BUY_LIMIT, m_stBuyLimit);
  DDX_Control(data, IDC_STATIC_BUY_PRICE, m_stBuyPrice);
  DDX_Control(data, IDC_EDIT_SELL, m_editSell);
  DDX_Control(data, IDC_BTN_SELL, m_btnSell);
  DDX_Control(data, IDC_SLIDER_SELL, m_sliderSell);
  DDX_Control(data, IDC_STATIC_SELL_LIMIT, m_stSellLimit);
  DDX_Control(data, IDC_STATIC_HINT, m_stHint);
  DDX_Control(data, IDC_STATIC_SELL_PRICE, m_stSellPrice);
}

void CDlgBazaarFoodbusiness::BindEvent() {
  m_sliderBuy.m_OnValueChanged.bind(this, &CDlgBazaarFoodbusiness::OnSliChange1);
  m_sliderSell.m_OnValueChanged.bind(this, &CDlgBazaarFoodbusiness::OnSliChange2);
  m_btnBuy.m_OnClick.bind(this, &CDlgBazaarFoodbusiness::OnBtnbuybtnClick);
  m_btnSell.m_OnClick.bind(this, &CDlgBazaarFoodbusiness::OnBtnsellClick);
}

bool CDlgBazaarFoodbusiness::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_stNext.SetWindowText("--");
  m_stBuyPrice.SetWindowText("0");
  m_stSellPrice.SetWindowText("0");
  m_editBuy.SetWindowText("0");
  m_editSell.SetWindowText("0");
  m_stHint.SetWindowTextWithUTF8(HudText(kTextHint));
  // From here each edit works with its slider; the texts above are placeholders until the first
  // list arrives.
  m_editBuy.BindSlider(&m_sliderBuy);
  m_editSell.BindSlider(&m_sliderSell);
  return true;
}

void CDlgBazaarFoodbusiness::AskList() {
  if (CRVLog::Format("{\"cityID\":%d}", m_iCityID)) getNetDataCenter()->SendOP(kOpList, CRVLog::tmpBuffer());
}

// The id is stored before asking, because AskList puts it into the request.
void CDlgBazaarFoodbusiness::SetParam(int code, void* data) {
  if (code != 0) return;
  m_iCityID = citydlg::PtrInt(data);
  AskList();
}

void CDlgBazaarFoodbusiness::ReadList(const Json::Value& reply) {
  // The rate is kept as a whole number of 1/10000: 1.25 becomes 12500, and digits past the fourth
  // decimal are cut off. Prices, the shown rate and the sent rate are all worked out from this
  // number.
  m_iRate = static_cast<int>(jsonget::ToDouble(jsonget::Member(reply, "rate")) * 10000.0);
  m_iTrend = jsonget::Int(reply, "trend");
  m_iTradeNum = jsonget::Int(reply, "tradeNum");
  m_iTradeMax = jsonget::Int(reply, "tradeMax");
  m_iBuyLimit = jsonget::Int(reply, "cropBuyLimit");
  m_iSellLimit = jsonget::Int(reply, "cropSellLimit");
  m_iNextTime = jsonget::Int(reply, "nextTime");

  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<float>(m_iRate) / 10000.0f);
  m_stRate.SetWindowText(text);
  // A trend of 0 reads as falling, any other value as rising.
  m_stTrend.SetWindowTextWithUTF8(HudText(m_iTrend == 0 ? kTextFalling : kTextRising));
  std::snprintf(text, sizeof text, "%d/%d", m_iTradeNum, m_iTradeMax);
  m_stTrades.SetWindowText(text);

  // Holds references to the controls, so that the loop below treats the buying and the selling
  // side alike and changes the dialog's own controls.
  struct Side {
    CCtrlEdit& edit;
    CCountSlider& slider;
    int limit;
  };
  for (const Side& side : {Side{m_editBuy, m_sliderBuy, m_iBuyLimit}, Side{m_editSell, m_sliderSell, m_iSellLimit}}) {
    side.edit.SetMinValue(0);
    side.edit.SetMaxValue(side.limit);
    // With a limit of zero or less the slider keeps its former range; the value is set to 0 in
    // either case.
    if (side.limit > 0) {
      side.slider.m_nMin = 0;
      side.slider.m_nMax = side.limit;
    }
    side.slider.SetValue(0);
    side.edit.SetWindowText("0");
  }
  m_stBuyPrice.SetWindowText("0");
  m_stSellPrice.SetWindowText("0");

  // One countdown: a later list restarts the running one with its time.
  if (m_iTimerId != 0) getSysEvents()->killTimer(m_iTimerId);
  // An id of 0 means that no timer runs. The text is written by the ticks, so the new time shows
  // up with the next one.
  m_iTimerId = getSysEvents()->setTimer(FoodTimeFunc, kTickMs, nullptr);

  bazaar::ShowNumber(m_stBuyLimit, m_iBuyLimit);
  bazaar::ShowNumber(m_stSellLimit, m_iSellLimit);
  getNetDataCenter()->SendOP(kOpOwnUser, nullptr);
}

// Takes the world time last noted, adds the seconds gone by since then and counts down to
// m_iNextTime. With a next time of 10000, a noted time of 6000 and 5 seconds since, 3995 remain,
// shown as 01:06:35. Working from the clock instead of counting ticks keeps a late or lost tick
// from shifting the countdown.
void CDlgBazaarFoodbusiness::ShowCountdown() {
  const uint32_t elapsedSec =
      (TimeGetTime() - static_cast<uint32_t>(WORLD_TIME::s_WorldTimeGetTick)) / 1000u;
  const long long remaining =
      static_cast<long long>(m_iNextTime) - WORLD_TIME::s_LastWorldTimeTick - static_cast<long long>(elapsedSec);
  // As a time of day: more than a day wraps the hours, and a time already
  // past shows the time of day that many seconds before midnight.
  const long long ofDay = ((remaining % 86400) + 86400) % 86400;
  // ofDay lies between 0 and 86399, so the text has eight characters. 90000 seconds left show
  // 01:00:00, and 10 seconds past the time show 23:59:50.
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(ofDay / 3600), static_cast<int>(ofDay / 60 % 60),
                static_cast<int>(ofDay % 60));
  m_stNext.SetWindowText(text);
}

// The price follows the slider at the rate of the last list, so that list must have been read for
// it to mean anything; ReadList puts the price back to 0.
void CDlgBazaarFoodbusiness::OnSliChange1(unsigned /*id*/, long value) {
  bazaar::ShowNumber(m_editBuy, value);
  bazaar::ShowNumber(m_stBuyPrice, dlg_bazaar_food::CropPrice(value, m_iRate));
}

void CDlgBazaarFoodbusiness::OnSliChange2(unsigned /*id*/, long value) {
  bazaar::ShowNumber(m_editSell, value);
  bazaar::ShowNumber(m_stSellPrice, dlg_bazaar_food::CropPrice(value, m_iRate));
}

// The rate goes out with three decimals, so a stored 12500 is sent as 1.250. If the text can't be
// formatted, nothing is sent.
void CDlgBazaarFoodbusiness::SendTrade(int type, int crop) {
  if (!CRVLog::Format("{\"cityID\":%d,\"type\":%d,\"crop\":%d,\"rate\":%.3f}", m_iCityID, type, crop,
                      static_cast<double>(static_cast<float>(m_iRate) / 10000.0f)))
    return;
  getNetDataCenter()->SendOP(kOpTrade, CRVLog::tmpBuffer());
}

void CDlgBazaarFoodbusiness::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply) return;
  const Json::Value& ret = jsonget::Member(*reply, "ret");
  // A ret above 0 drops the reply, so neither the list nor the message of a trade is touched by
  // it; a missing ret or one of 0 goes on.
  if (!ret.isNull() && jsonget::ToInt(ret) > 0) return;
  if (citydlg::OpOf(*reply) == kOpListReply) {
    ReadList(*reply);
    return;
  }
  if (!bazaar::IsDoneOf(*reply, kOpTrade)) return;
  ShowUsrAlertMsg_UTF8(HudText(kTextTraded));
  // The trade changes no figure on the page directly; the list asked for here brings the new
  // counts and limits.
  AskList();
  GetNetServiceProxy()->ConsumeMoney(0, 0);
}
