/*
 * Runs the window that sends a city's hero to work, with m_family and m_ids supplying what differs
 * between its variants. SetParam stores the city and may ask for the heroes; the hero list reply
 * fills the rows and selects the first, and OnSelChange resets the count and costs. The buttons
 * change the count through ShowTimes, and sending goes through a confirmation box whose callback
 * posts the order. The work result then asks for the heroes again, which brings the list back up
 * to date.
 */
#include "city/CityWork.h"

#include <cstdio>
#include <cstdlib>

#include "city/CityShared.h"
#include "core/INetDataCenter.h"
#include "core/NetServiceProxy.h"
#include "hud/DlgEditInput.h"
#include "hud/DlgMainSource.h"
#include "hud/DlgSysMessageBox.h"
#include "items/HeroCards.h"
#include "platform/JsonGet.h"
#include "ui/RVLog.h"

namespace city_work {

void ShowNumber(CCtrlStatic& label, long long value) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld", value);
  label.SetWindowText(text);
}

}  // namespace city_work

// With power 750, 200 soldiers and 5400 coin, power allows 7 times and coin 5400 / 1000 = 5, so
// the result is 5. Power or coin at or below zero gives a bound of 0.
int GetHeroMaxTimes(const HERO_INFO& hero) {
  const int powerBound = hero.iPower > 0 ? hero.iPower / CCityWorkDlg::kCostPerTime : 0;
  if (hero.iSoldierNum <= 0) return powerBound;
  // Worked out in 64 bits, so a large troop cannot overflow the product. It is above zero here,
  // since heroes without soldiers have already returned, so the division below is defined.
  const long long perTime = static_cast<long long>(hero.iSoldierNum) * CCityWorkDlg::kCoinPerSoldier;
  const int coin = CDlgMainSource::GetCurCoin();
  const long long coinBound = coin > 0 ? coin / perTime : 0;
  return coinBound < powerBound ? static_cast<int>(coinBound) : powerBound;
}

void CCityWorkDlg::ExchangeWorkControls(void* data) {
  DDX_Control(data, m_ids.list, m_list);
  DDX_Control(data, m_ids.power, m_stPower);
  DDX_Control(data, m_ids.coin, m_stCoin);
  DDX_Control(data, m_ids.decrease, m_btnDecrease);
  DDX_Control(data, m_ids.increase, m_btnIncrease);
  DDX_Control(data, m_ids.times, m_stTimes);
  DDX_Control(data, m_ids.max, m_btnMax);
  DDX_Control(data, m_ids.send, m_btnSend);
}

void CCityWorkDlg::BindWorkEvents() {
  m_list.m_OnSelChange.bind(this, &CCityWorkDlg::OnSelChange);
  m_btnDecrease.m_OnClick.bind(this, &CCityWorkDlg::OnBtndecreasebtnClick);
  m_btnIncrease.m_OnClick.bind(this, &CCityWorkDlg::OnBtnincreasebtnClick);
  m_btnMax.m_OnClick.bind(this, &CCityWorkDlg::OnBtnMaxClick);
  m_btnSend.m_OnClick.bind(this, &CCityWorkDlg::OnBtnsendClick);
}

bool CCityWorkDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // The label itself stores the count, which Times reads back, so it needs a number before a
  // button is used.
  m_stTimes.SetWindowText("1");
  return true;
}

const HERO_INFO* CCityWorkDlg::SelectedHero() { return HeroCardOfRow(m_list, m_list.GetSelRow()); }

int CCityWorkDlg::Times() const { return std::atoi(m_stTimes.GetWindowText()); }

// Shows the count and, with a hero, both costs: 3 times with 200 soldiers cost 3 * 200 * 5 = 3000
// coin. Without a hero the cost labels and m_iCoinCost stay as they were.
void CCityWorkDlg::ShowTimes(int times, const HERO_INFO* hero, int powerCost) {
  city_work::ShowNumber(m_stTimes, times);
  if (!hero) return;
  m_iCoinCost = times * hero->iSoldierNum * kCoinPerSoldier;
  city_work::ShowNumber(m_stCoin, m_iCoinCost);
  city_work::ShowNumber(m_stPower, powerCost);
}

void CCityWorkDlg::SetParam(int code, void* data) {
  if (code != 0) return;
  m_iCityID = citydlg::PtrInt(data);
  if (!m_family.keepsList) m_list.ClearAllItems();
  if (m_family.asksHeroes) getNetDataCenter()->SendOP(kOpHeroes, nullptr);
  // Resets the count at once, without waiting for the hero list to arrive.
  OnSelChange();
}

void CCityWorkDlg::OnSelChange() {
  m_stTimes.SetWindowText("1");
  m_stCoin.SetWindowText("0");
  const HERO_INFO* hero = SelectedHero();
  if (!hero) return;
  m_iCoinCost = hero->iSoldierNum * kCoinPerSoldier;
  city_work::ShowNumber(m_stCoin, m_iCoinCost);
  city_work::ShowNumber(m_stPower, kCostPerTime);
}

void CCityWorkDlg::OnBtndecreasebtnClick() {
  const int times = Times();
  if (times < 1) return;
  // The power is that of the lowered count: from 3 times, 300 - 100 = 200.
  ShowTimes(times - 1, SelectedHero(), times * kCostPerTime - kCostPerTime);
}

void CCityWorkDlg::OnBtnincreasebtnClick() {
  const HERO_INFO* hero = SelectedHero();
  if (!hero) return;
  int times = Times() + 1;
  const int most = GetHeroMaxTimes(*hero);
  // A hero who cannot afford a single time brings the count down to 0 here.
  if (times > most) times = most;
  ShowTimes(times, hero, times * kCostPerTime);
}

void CCityWorkDlg::OnBtnMaxClick() {
  const HERO_INFO* hero = SelectedHero();
  if (!hero) return;
  const int times = GetHeroMaxTimes(*hero);
  ShowTimes(times, hero, times * kCostPerTime);
}

void CCityWorkDlg::OnBtnsendClick() {
  if (!SelectedHero()) return;
  // Sends nothing yet: the order leaves from MessageBoxCallBack once button 1 is pressed.
  SysMessageBox(citydlg::LangText(m_family.question).c_str(), 1, this, citydlg::LangText(kConfirmCaption).c_str(),
                citydlg::LangText(kCancelCaption).c_str());
}

void CCityWorkDlg::MessageBoxCallBack(int /*msgId*/, int button) {
  if (button != 1) return;
  // The hero and the count are read again here, not carried over from the question, so the order
  // follows the row selected at this moment.
  const HERO_INFO* hero = SelectedHero();
  if (!hero) return;
  if (!CRVLog::Format("{\"cityID\":%d,\"heroID\":%d,\"type\":%d,\"times\":%d}", m_iCityID, hero->iID,
                      m_family.workType, Times()))
    return;
  getNetDataCenter()->SendOP(kOpWork, CRVLog::tmpBuffer());
}

void CCityWorkDlg::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply || jsonget::Member(*reply, "op").isNull()) return;
  const Json::Value& ret = jsonget::Member(*reply, "ret");
  // A positive "ret" marks a failure and drops the reply; a reply without "ret" goes on.
  if (!ret.isNull() && jsonget::ToInt(ret) > 0) return;
  const int op = citydlg::OpOf(*reply);
  if (op == kOpHeroList) {
    ReadHeroToListCtrl(m_iCityID, m_list, *reply);
    // Must come before OnSelChange, which takes the costs from the selected row.
    if (m_list.GetRowCount() > 0) m_list.SetSelRow(0);
    OnSelChange();
    if (m_family.coinOnHeroes) GetNetServiceProxy()->ConsumeMoney(0, m_iCoinCost);
    return;
  }
  if (op == kOpWorkResult && isVisible()) {
    const HERO_INFO* hero = SelectedHero();
    // Takes the hero's name from the list before the new hero list is asked for, as that reply
    // refills the rows.
    ShowCityWorkResult(m_family.resultKind, *reply, hero ? hero->strName : std::string());
    getNetDataCenter()->SendOP(kOpHeroes, nullptr);
    if (m_family.refreshesCoin) GetNetServiceProxy()->ConsumeMoney(0, m_iCoinCost);
  }
}

// The ids are matched by position, so they must keep the field order of CityWorkIds: list, power,
// coin, decrease, increase, times, max, send.
CCityWallFrame::CCityWallFrame(const CityWorkFamily& family)
    : CCityWorkDlg(family, {IDC_LIST, IDC_STATIC_POWER, IDC_STATIC_COIN, IDC_BTN_DECREASE, IDC_BTN_INCREASE,
                            IDC_STATIC_TIMES, IDC_BTN_MAX, IDC_BTN_SEND}) {}

void CCityWallFrame::DoDataExchange(void* data) {
  const int images[] = {1052, 1054, 1056, 1058, 1061, 1066, 1071};
  for (int i = 0; i < 7; ++i) DDX_Control(data, images[i], m_imgDeco[i]);
  const int captions[] = {1053, 1057, 1059, 1062};
  for (int i = 0; i < 4; ++i) DDX_Control(data, captions[i], m_stCaption[i]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  ExchangeWorkControls(data);
}

void CCityWallFrame::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CCityWallFrame::OnBtncloseClick);
  m_btnHelp.m_OnClick.bind(this, &CCityWallFrame::OnBtnhelpClick);
  BindWorkEvents();
}
