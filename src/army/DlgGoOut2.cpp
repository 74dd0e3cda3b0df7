/*
 * Works out when the ticked troops would arrive and what the chosen options cost, then sends the
 * march. The setup dialog feeds it through SetParam: selections, target and two replies are
 * stored, and code 4, which has to come last, computes times and price and asks for the buffs
 * (433). Clicks on the options redo the price, and for the speed-up the times too, while painting
 * moves the arrival clocks on. The go button builds the request from the current state, and a
 * successful result closes both this dialog and the setup.
 */
#include "army/DlgGoOut2.h"


#include <cstdio>

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/SoundController.h"
#include "core/SysResManager.h"
#include "core/WorldTime.h"
#include "engine/BaseFunc.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/TString.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgGoOut2, CDlgGoOut2::IDD);

namespace dlg_go_out2 {

constexpr int kTextBracketed = 57084019;  // the target's nation or city

// A world clock (the server's seconds with its zone already added): the
// arrival reads in the server's zone, as the main menu's clock and every
// other time shown.
void ShowWorld(CCtrlStatic& label, int64_t clock, ClockLayout layout) {
  label.SetWindowText(ClockText(clock, layout).c_str());
}

// Takes 30 percent off and drops the fraction: 600 gives 420 and 3605 gives 2523. The factor turns
// the sum into a double, so nothing wraps below zero before the cast.
unsigned SpedUp(unsigned t) { return static_cast<unsigned>(t + t * -0.3); }

}  // namespace dlg_go_out2

void CDlgGoOut2::DoDataExchange(void* data) {
  const int images[4] = {1001, 1003, 1021, 1031};
  for (int i = 0; i < 4; ++i) DDX_Control(data, images[i], m_imgDecor[i]);
  const int captions[10] = {1002, 1006, 1008, 1011, 1013, 1015, 1018, 1022, 1025, 1026};
  for (int i = 0; i < 10; ++i) DDX_Control(data, captions[i], m_stCaptions[i]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_GO, m_btnGo);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  DDX_Control(data, IDC_CHECK_SPEEDUP, m_chkSpeedUp);
  DDX_Control(data, IDC_CHECK_EXACT, m_chkExact);
  DDX_Control(data, IDC_CHECK_MONEY0, m_chkMoney0);
  DDX_Control(data, IDC_CHECK_MONEY1, m_chkMoney1);
  DDX_Control(data, IDC_NATION, m_stNation);
  DDX_Control(data, IDC_CITY, m_stCity);
  DDX_Control(data, IDC_SHORTEST, m_stShortest);
  DDX_Control(data, IDC_LONGEST, m_stLongest);
  DDX_Control(data, IDC_FIRST_DATE, m_stFirstDate);
  DDX_Control(data, IDC_FIRST_TIME, m_stFirstTime);
  DDX_Control(data, IDC_LAST_DATE, m_stLastDate);
  DDX_Control(data, IDC_LAST_TIME, m_stLastTime);
  DDX_Control(data, IDC_LAST_DATE2, m_stLastDate2);
  DDX_Control(data, IDC_LAST_TIME2, m_stLastTime2);
  DDX_Control(data, IDC_PRICE_CAPTION, m_stPriceCaption);
  DDX_Control(data, IDC_PRICE_CAPTION2, m_stPriceCaption2);
  DDX_Control(data, IDC_PRICE_CAPTION3, m_stPriceCaption3);
}

void CDlgGoOut2::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgGoOut2::OnBtncloseClick);
  m_btnGo.m_OnClick.bind(this, &CDlgGoOut2::OnBtngoClick);
  m_btnHelp.m_OnClick.bind(this, &CDlgGoOut2::OnBtnhelpClick);
  m_chkSpeedUp.m_OnClick.bind(this, &CDlgGoOut2::OnCheckSpeedUpClick);
  m_chkExact.m_OnClick.bind(this, &CDlgGoOut2::OnCheckExactClick);
  m_chkMoney0.m_OnClick.bind(this, &CDlgGoOut2::OnCheckMoney0Click);
  m_chkMoney1.m_OnClick.bind(this, &CDlgGoOut2::OnCheckMoney1Click);
}

bool CDlgGoOut2::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // Starts the paint clock here, so that the first frame adds the time since now and not the whole
  // tick count.
  m_lastPaint = TimeGetTime();
  ShowPrice();
  return true;
}

void CDlgGoOut2::SetParam(int code, void* data) {
  switch (code) {
    case 1:
      // This is a copy, with the ticks as they stood when the setup sent them. Its row pointers
      // belong to the setup's list, which can rebuild its rows, so code here may use the ids and
      // the flag but must not follow the pointers.
      if (data) m_selections = *static_cast<const std::vector<sel_troops>*>(data);
      break;
    case 2: {
      // The city id travels in the pointer value itself, unlike the other codes, whose data points
      // to an object.
      m_targetCity = HeroParamInt(data);
      ISysResManager* res = getSysResManager();
      std::string nation = res->GetNationName(m_targetCity);
      // A city of no nation says so in words of its own (the text next to
      // it is a task's target line).
      if (nation.empty()) nation = res->GetIniString(19, 1, 2);
      // Each between the brackets of the language.
      m_stNation.SetWindowTextWithUTF8(FillTexts(HudText(dlg_go_out2::kTextBracketed), {nation}).c_str());
      m_stCity.SetWindowTextWithUTF8(FillTexts(HudText(dlg_go_out2::kTextBracketed), {res->GetCityName(m_targetCity)}).c_str());
      break;
    }
    case 3:
      if (data) m_json422 = *static_cast<const Json::Value*>(data);
      break;
    case 4:
      if (data) m_json426 = *static_cast<const Json::Value*>(data);
      // Both options start unticked each time, before the times and the price that depend on them
      // are computed. The currency boxes keep their state.
      m_chkSpeedUp.SetChecked(false);
      m_chkExact.SetChecked(false);
      WorkOutTimes();
      ShowPrice();
      // The answer fills m_hasBuff and m_speedUpBuff; until it comes, their earlier values stand.
      getNetDataCenter()->SendOP(kOpBuff, "{\"op\":433}");
      break;
    default: break;
  }
}

int CDlgGoOut2::Ticked() const {
  int n = 0;
  for (const sel_troops& sel : m_selections) n += sel.ticked ? 1 : 0;
  return n;
}

void CDlgGoOut2::WorkOutTimes() {
  namespace d = dlg_go_out2;
  // For example, ticked travel times of 600 and 900 seconds at world time 10000 give arrivals at
  // 10600 and 10900. With the speed-up the times become 420 and 630, and the arrivals 10420 and
  // 10630.
  bool any = false;
  unsigned shortest = 0, longest = 0;
  const Json::Value& heroes = jsonget::Member(m_json426, "heroes");
  if (heroes.isArray()) {
    for (const Json::Value& hero : heroes) {
      const Json::Value& time = jsonget::Member(hero, "time");
      if (time.isNull()) continue;
      const int id = jsonget::as::Int(hero, "id");
      bool ticked = false;
      for (const sel_troops& sel : m_selections) ticked = ticked || (sel.ticked && sel.heroId == id);
      if (!ticked) continue;
      const unsigned t = MarchTravelSeconds(time);
      // The flag marks that a time has been found; without it the starting 0 would pass for the
      // shortest.
      if (!any || t < shortest) shortest = t;
      if (!any || t > longest) longest = t;
      any = true;
    }
  }
  // When no ticked hero has a travel time, the earlier times stay.
  if (any) {
    m_shortest = shortest;
    m_longest = longest;
  }
  // The speed-up is applied to copies, so the members keep the full times.
  unsigned first = m_shortest, last = m_longest;
  if (m_chkSpeedUp.GetChecked()) {
    first = d::SpedUp(first);
    last = d::SpedUp(last);
  }
  const int64_t now = WORLD_TIME::GetCurrentWorldTime();
  m_firstArrival = now + first;
  m_lastArrival = now + last;
  m_stShortest.SetWindowText(CTString::SecondToString(first));
  m_stLongest.SetWindowText(CTString::SecondToString(last));
  ShowClocks();
}

void CDlgGoOut2::ShowClocks() {
  namespace d = dlg_go_out2;
  d::ShowWorld(m_stFirstDate, m_firstArrival, ClockLayout::kDate);
  d::ShowWorld(m_stFirstTime, m_firstArrival, ClockLayout::kTime);
  d::ShowWorld(m_stLastDate, m_lastArrival, ClockLayout::kDate);
  d::ShowWorld(m_stLastTime, m_lastArrival, ClockLayout::kTime);
  d::ShowWorld(m_stLastDate2, m_lastArrival, ClockLayout::kDate);
  d::ShowWorld(m_stLastTime2, m_lastArrival, ClockLayout::kTime);
}

void CDlgGoOut2::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                   const K5_POS& view) {
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
  const uint32_t now = TimeGetTime();
  // The unsigned 32-bit subtraction gives the right difference even when the tick count wraps past
  // its maximum.
  m_paintAccum += now - m_lastPaint;
  m_lastPaint = now;
  if (m_paintAccum < 1000) return;
  const int64_t seconds = m_paintAccum / 1000;
  // The arrivals assume leaving now, so time spent in the open dialog pushes both of them back.
  // Less than a second is only accumulated, which spares redrawing the texts each frame.
  m_firstArrival += seconds;
  m_lastArrival += seconds;
  ShowClocks();
  m_paintAccum = 0;
}

void CDlgGoOut2::CalPriceMoney() {
  if (jsonget::Member(m_json422, "op").isNull()) return;
  // Without a 422 reply there are no prices to use, and m_price keeps its last value.
  if (!(jsonget::as::IsInt(m_json422, "op") && jsonget::as::Int(m_json422, "op") == 422)) return;
  const int n = Ticked();
  m_speedUpCost = 0;
  m_exactCost = 0;
  // Each option is priced per ticked troop and is free when its buff is nonzero. With 3 troops, a
  // speed-up price of 10 and an exact price of 5, both options cost 30 + 15 = 45, or 15 with a
  // speed-up buff.
  if (m_chkSpeedUp.GetChecked() && m_speedUpBuff == 0) m_speedUpCost = n * jsonget::as::Int(m_json422, "speedUpPrice");
  if (m_chkExact.GetChecked() && m_hasBuff == 0) m_exactCost = n * jsonget::as::Int(m_json422, "exactPrice");
  m_price = m_speedUpCost + m_exactCost;
}

void CDlgGoOut2::ShowPrice() {
  ISysResManager* res = getSysResManager();
  CalPriceMoney();
  // Both currency boxes show the same amount; the choice between them decides the moneyType of the
  // request.
  m_chkMoney0.SetWindowTextWithUTF8(FillFormat(res->GetIniString(57, 600, 51), {m_price}).c_str());
  m_chkMoney1.SetWindowTextWithUTF8(FillFormat(res->GetIniString(57, 600, 94), {m_price}).c_str());
  // The price controls appear as soon as either option is ticked, even if a buff brings the price
  // to 0.
  const bool shown = m_chkSpeedUp.GetChecked() || m_chkExact.GetChecked();
  for (CWndObject* w : std::initializer_list<CWndObject*>{&m_stPriceCaption, &m_chkMoney0, &m_chkMoney1,
                                                          &m_stPriceCaption2, &m_stPriceCaption3}) {
    w->SetVisible(shown);
  }
}

void CDlgGoOut2::OnCheckSpeedUpClick() {
  // The speed-up changes the travel times, so they are worked out again; the exact-arrival click
  // leaves them alone.
  WorkOutTimes();
  ShowPrice();
  // A ticked option needs a currency, so the first one is chosen unless the player already has one
  // ticked.
  if (m_chkSpeedUp.GetChecked() && !m_chkMoney0.GetChecked() && !m_chkMoney1.GetChecked()) {
    m_chkMoney0.SetChecked(true);
  }
}

void CDlgGoOut2::OnCheckExactClick() {
  ShowPrice();
  if (m_chkExact.GetChecked() && !m_chkMoney0.GetChecked() && !m_chkMoney1.GetChecked()) {
    m_chkMoney0.SetChecked(true);
  }
}

void CDlgGoOut2::OnCheckMoney0Click() {
  // The two currencies exclude each other, but unticking one does not tick the other. With both
  // off the request carries moneyType 0.
  if (m_chkMoney0.GetChecked()) m_chkMoney1.SetChecked(false);
}

void CDlgGoOut2::OnCheckMoney1Click() {
  if (m_chkMoney1.GetChecked()) m_chkMoney0.SetChecked(false);
}

std::string CDlgGoOut2::BuildMarchRequest() {
  CalPriceMoney();
  std::string body = "{\"op\":423,\"troopIDs\":[";
  bool first = true;
  for (const sel_troops& sel : m_selections) {
    if (!sel.ticked) continue;
    // The comma goes before each id but the first, which keeps the JSON valid: troops 12 and 15
    // give [12,15].
    if (!first) body += ",";
    body += std::to_string(sel.troopId);
    first = false;
  }
  body += "],\"toCityID\":" + std::to_string(m_targetCity) + ",";
  // These settings are the same for each march; no control of this dialog changes them.
  body +=
      "\"defensePolicy\":1,\"defenseOrder\":[2,1,3,4],\"defenseTactics\":5,\"attackPolicy\":1,"
      "\"attackOrder\":[2,1,3,4],\"attackTactics\":5,";
  const bool speedUp = m_chkSpeedUp.GetChecked(), exact = m_chkExact.GetChecked();
  body += speedUp ? "\"speedUp\":1," : "\"speedUp\":0,";
  // A buff is reported only together with its option; with the option off, 0 is sent. The same
  // holds for hasBuff and the exact arrival below.
  body += "\"speedUpBuff\":" + std::to_string(speedUp ? m_speedUpBuff : 0) + ",";
  // The exact time is two seconds past the last arrival on show, so 10900 gives 10902. A ticked
  // speed-up is already contained in m_lastArrival. Without the option the field is 0.
  m_exactTime = exact ? static_cast<unsigned long>(m_lastArrival + 2) : 0UL;
  body += "\"exactTime\":" + std::to_string(m_exactTime) + ",";
  body += m_chkMoney1.GetChecked() ? "\"moneyType\":1," : "\"moneyType\":0,";
  body += "\"hasBuff\":" + std::to_string(exact ? m_hasBuff : 0) + " }";
  return body;
}

void CDlgGoOut2::OnBtngoClick() { getNetDataCenter()->SendOP(kOpMarch, BuildMarchRequest().c_str()); }

void CDlgGoOut2::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (!jsonget::as::IsInt(reply, "op")) return;
  const int op = jsonget::as::Int(reply, "op");
  if (op == kOpBuffReply) {
    // Both values are kept for CalPriceMoney, which drops the matching fee, and for the march
    // request.
    m_hasBuff = jsonget::as::Int(reply, "hasBuff");
    m_speedUpBuff = jsonget::as::Int(reply, "speedUpBuff");
    if (m_hasBuff > 0) ShowUsrAlertMsg_UTF8(getSysResManager()->GetIniString(57, 600, 96));
  } else if (op == kOpResult && jsonget::as::Int(reply, "c_op") == kOpMarch && jsonget::as::IsInt(reply, "ret") &&
             jsonget::as::Int(reply, "ret") == 0) {
    // This point is reached when the result answers op 423 with ret 0. After any other result the
    // dialog stays open with its settings.
    if (ISoundController* sound = getSoundCtroller()) sound->playSound("sound/sec004.wav");
    SetShow(false);
    ISysResManager* res = getSysResManager();
    ShowUsrAlertMsg_UTF8(FillFormat(res->GetIniString(57, 600, 95), {res->GetCityName(m_targetCity)}).c_str());
    IUI* ui = GetUI();
    const int setup = ui->CreateDialog(kDlgSetup, 0);
    // The setup is closed as well if it is still showing, since its march has been accepted.
    if (ui->isVisible(setup)) ui->SetShow(setup, false, false);
  }
}
