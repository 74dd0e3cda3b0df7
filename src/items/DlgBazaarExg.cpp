/*
 * Shares a city's stock out anew among its four resources. A manor record sets the current
 * amounts, the targets and their total; the sliders and the split button then move the targets,
 * and the order sends target minus current for each resource. The targets are meant to add up to
 * no more than the total, which OnSliChange keeps by cutting back the slider that moved. A
 * finished exchange asks for the manor record again, and its reply starts the page over from the
 * new stocks.
 */
#include "items/DlgBazaarExg.h"

#include <climits>
#include <cstdio>

#include "city/CityShared.h"
#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/NetServiceProxy.h"
#include "engine/BaseFunc.h"
#include "hud/HudText.h"
#include "items/BazaarShared.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"

REGISTER_DIALOG(CDlgBazaar_exg, CDlgBazaar_exg::IDD);

// The tables are indexed by kWood to kCrop. The ids have gaps, so they can't be reckoned from a
// first id plus the index.
const int CDlgBazaar_exg::kStockIds[kResources] = {1003, 1005, 1007, 1009};
const int CDlgBazaar_exg::kEditIds[kResources] = {1020, 1021, 1044, 1045};
const int CDlgBazaar_exg::kSliderIds[kResources] = {1022, 1023, 1046, 1047};
const int CDlgBazaar_exg::kDiffIds[kResources] = {1026, 1027, 1050, 1051};

void CDlgBazaar_exg::DoDataExchange(void* data) {
  const int captions[] = {1001, 1002, 1004, 1006, 1008, 1010, 1013, 1014};
  for (int i = 0; i < 8; ++i) DDX_Control(data, captions[i], m_stCaption[i]);
  for (int r = 0; r < kResources; ++r) {
    DDX_Control(data, kStockIds[r], m_stStock[r]);
    DDX_Control(data, kEditIds[r], m_editTarget[r]);
    DDX_Control(data, kSliderIds[r], m_slider[r]);
    DDX_Control(data, kDiffIds[r], m_stDiff[r]);
  }
  DDX_Control(data, IDC_STATIC_AVAILABLE, m_stAvailable);
  DDX_Control(data, IDC_BTN_SPLIT, m_btnSplit);
  DDX_Control(data, IDC_BTN_EXCHANGE, m_btnExchange);
  DDX_Control(data, IDC_CHECK_MONEY1, m_chkMoney1);
  DDX_Control(data, IDC_CHECK_MONEY2, m_chkMoney2);
  DDX_Control(data, IDC_IMG_CURRENCY, m_imgCurrency);
}

void CDlgBazaar_exg::BindEvent() {
  m_slider[kWood].m_OnValueChanged.bind(this, &CDlgBazaar_exg::OnSliChange1);
  m_slider[kStone].m_OnValueChanged.bind(this, &CDlgBazaar_exg::OnSliChange2);
  m_slider[kIron].m_OnValueChanged.bind(this, &CDlgBazaar_exg::OnSliChange3);
  m_slider[kCrop].m_OnValueChanged.bind(this, &CDlgBazaar_exg::OnSliChange4);
  m_btnSplit.m_OnClick.bind(this, &CDlgBazaar_exg::OnBtnSellAllClick);
  m_btnExchange.m_OnClick.bind(this, &CDlgBazaar_exg::OnBtnbuyClick);
  m_chkMoney1.m_OnClick.bind(this, &CDlgBazaar_exg::OnCheckConsume1);
  m_chkMoney2.m_OnClick.bind(this, &CDlgBazaar_exg::OnCheckConsume2);
}

// Each edit is tied to the slider of the same resource, which needs both controls to have been
// made by DoDataExchange.
bool CDlgBazaar_exg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  for (int r = 0; r < kResources; ++r) m_editTarget[r].BindSlider(&m_slider[r]);
  m_chkMoney1.SetChecked(true);
  m_chkMoney2.SetChecked(false);
  m_btnExchange.SetWindowTextWithUTF8(HudText(kTextExchange));
  return true;
}

// The id has to be set before the manor record comes in, since newNetPackage compares the record's
// city with it.
void CDlgBazaar_exg::SetParam(int code, void* data) {
  if (code == 0) m_iCityID = citydlg::PtrInt(data);
}

void CDlgBazaar_exg::ShowTarget(int r) {
  m_slider[r].SetValue(m_iTarget[r]);
  bazaar::ShowNumber(m_editTarget[r], m_iTarget[r]);
  // Widened before subtracting, so that the difference can't overflow an int. It is negative for a
  // resource that is given away.
  bazaar::ShowNumber(m_stDiff[r], static_cast<long long>(m_iTarget[r]) - m_iCurrent[r]);
}

void CDlgBazaar_exg::ShowAvailable() {
  long long given = 0;
  for (int t : m_iTarget) given += t;
  bazaar::ShowNumber(m_stAvailable, m_iTotal - given);
}

// The limit is the total less the other three targets. With a total of 1000 and 600 held by the
// others it is 400, so a slider pulled to 700 goes back to 400 and one pulled to 300 stays there.
// The other sliders are not moved: to raise one resource the player must first lower another.
void CDlgBazaar_exg::OnSliChange(int r, long value) {
  m_iTarget[r] = static_cast<int>(value);
  long long limit = m_iTotal;
  for (int o = 0; o < kResources; ++o) {
    if (o != r) limit -= m_iTarget[o];
  }
  // Past the limit the slider is set back to it.
  if (value > limit) m_iTarget[r] = static_cast<int>(limit);
  ShowTarget(r);
  ShowAvailable();
}

void CDlgBazaar_exg::OnBtnSellAllClick() {
  const int quarter = m_iTotal / 4;
  m_iTarget[kWood] = m_iTarget[kStone] = m_iTarget[kIron] = quarter;
  // Crop takes what the division leaves over, so the targets add up to the total: 1003 gives three
  // times 250 and 253 for crop, and nothing stays available.
  m_iTarget[kCrop] = m_iTotal - 3 * quarter;
  for (int r = 0; r < kResources; ++r) ShowTarget(r);
  ShowAvailable();
}

void CDlgBazaar_exg::ChooseCurrency(int moneyType) {
  m_chkMoney1.SetChecked(moneyType == 0);
  m_chkMoney2.SetChecked(moneyType != 0);
  m_imgCurrency.m_nBgFrame = moneyType == 0 ? 0 : 1;
}

// Sends differences, not targets: with 400 wood and 100 stone both set to 250, wood goes out as
// -150 and stone as 150. Anything still shown as available makes the differences add up to less
// than zero.
void CDlgBazaar_exg::OnBtnbuyClick() {
  long long diff[kResources];
  for (int r = 0; r < kResources; ++r) diff[r] = static_cast<long long>(m_iTarget[r]) - m_iCurrent[r];
  if (!CRVLog::Format("{\"cityID\":%d,\"resource\":{\"wood\":%lld,\"stone\":%lld,\"iron\":%lld,\"crop\":%lld},"
                      "\"moneyType\":%d}",
                      m_iCityID, diff[kWood], diff[kStone], diff[kIron], diff[kCrop], m_chkMoney1.GetChecked() ? 0 : 1))
    return;
  LogMsg("bazaar exchange: %s", CRVLog::tmpBuffer());
  getNetDataCenter()->SendOP(kOpExchange, CRVLog::tmpBuffer());
}

void CDlgBazaar_exg::ReadManor(const Json::Value& reply) {
  long long total = 0;
  for (int r = 0; r < kResources; ++r) {
    // Targets start at the current stocks, so a record that arrives while the player is still
    // moving sliders discards the unsent choice.
    m_iCurrent[r] = m_iTarget[r] = bazaar::StockOf(reply, r);
    bazaar::ShowNumber(m_stStock[r], m_iCurrent[r]);
    bazaar::ShowNumber(m_editTarget[r], m_iCurrent[r]);
    m_stDiff[r].SetWindowText("0");
    total += m_iCurrent[r];
  }
  // A sum past what an int holds is kept at the largest one.
  m_iTotal = total > INT_MAX ? INT_MAX : total < INT_MIN ? INT_MIN : static_cast<int>(total);
  m_stAvailable.SetWindowText("0");
  for (int r = 0; r < kResources; ++r) {
    m_editTarget[r].SetMinValue(0);
    m_editTarget[r].SetMaxValue(m_iTotal);
    // With a total of zero or less the slider keeps its former range, while the edit's maximum is
    // still set to the total. Otherwise the range comes first, so that the stock set below falls
    // into the new one.
    if (m_iTotal > 0) {
      m_slider[r].m_nMin = 0;
      m_slider[r].m_nMax = m_iTotal;
      m_slider[r].SetValue(0);
    }
    m_slider[r].SetValue(m_iCurrent[r]);
  }
  if (CRVLog::Format("{\"cityID\":%d}", m_iCityID)) getNetDataCenter()->SendOP(kOpRatesAsk, CRVLog::tmpBuffer());
}

void CDlgBazaar_exg::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply) return;
  const Json::Value& ret = jsonget::Member(*reply, "ret");
  // A ret of 1 drops the reply before its op is looked at; a reply without ret goes on.
  if (!ret.isNull() && jsonget::ToInt(ret) == 1) return;
  const int op = citydlg::OpOf(*reply);
  if (op == kOpManorReply) {
    if (!bazaar::IsOtherCity(*reply, m_iCityID)) ReadManor(*reply);
    return;
  }
  if (!bazaar::IsDoneOf(*reply, kOpExchange)) return;
  ShowUsrAlertMsg_UTF8(HudText(kTextExchanged));
  // The new stocks are not worked out here but read from the record asked for, which also sets the
  // differences back to 0.
  if (CRVLog::Format("{\"cityID\":%d}", m_iCityID)) getNetDataCenter()->SendOP(kOpManor, CRVLog::tmpBuffer());
  GetNetServiceProxy()->ConsumeMoney(0, 0);
}
