/*
 * Fills a table with the heroes of a server reply and counts their march times down. SetParam
 * sends the list request, newNetPackage accepts the answer and Fill builds the rows together with
 * m_vecGoTime, one timer per hero. Painting drives UpdateGoTime, which rewrites the time column
 * from those timers. Rows, timers and the reply share one index, and OnSelChange hands that row
 * number to the hero screen, so the table must keep the order of the reply.
 */
#include "heroes/DlgHeroQuickList.h"

#include <cstdio>
#include <string>

#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/TString.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

REGISTER_DIALOG(CDlgHeroQuickList, CDlgHeroQuickList::IDD);

namespace dlg_hero_quick_list {

const char* const kNoTime = "--";
const char* const kRunOut = "00:00:00";

std::string Number(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

}  // namespace dlg_hero_quick_list

void CDlgHeroQuickList::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_LIST, m_list);
}

void CDlgHeroQuickList::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgHeroQuickList::OnBtncloseClick);
  m_list.m_OnSelChange.bind(this, &CDlgHeroQuickList::OnSelChange);
}

bool CDlgHeroQuickList::OnInitDialog() { return CMyDialog::OnInitDialog(); }

void CDlgHeroQuickList::OnBtncloseClick() { SetShow(false); }

void CDlgHeroQuickList::SetParam(int code, void* data) {
  // The data pointer only has to be non-null; what it points to is not read.
  if (code == kCodeAsk && data) getNetDataCenter()->SendOP(kOpHeroList, "");
}

void CDlgHeroQuickList::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const Json::Value& op = jsonget::Member(reply, "op");
  // A reply that arrives while the list is hidden is dropped, so the dialog has to be visible by
  // then to be filled.
  if (!op.isInt() || !IsVisible() || op.asInt() != kOpHeroListReply) return;
  Fill(reply);
}

void CDlgHeroQuickList::Fill(const Json::Value& reply) {
  namespace d = dlg_hero_quick_list;
  ISysResManager* res = getSysResManager();
  m_list.ClearAllItems();
  const Json::Value& heroes = jsonget::Member(reply, "heroes");
  const Json::ArrayIndex count = heroes.isArray() ? heroes.size() : 0;
  // Every timer starts as not counting, and the elapsed seconds restart with them, because they
  // are subtracted from the new remaining times.
  m_vecGoTime.assign(count, s_go_time());
  m_nElapsed = 0;
  m_nLastTick = platform::WallClockSeconds();
  for (Json::ArrayIndex i = 0; i < count; ++i) {
    const Json::Value& hero = heroes[i];
    const Json::Value& troop = jsonget::Member(hero, "troop");
    const int row = m_list.InsertRow();
    if (row < 0) break;
    std::string icon;
    const int state = res->GetHeroState(hero, icon);
    m_list.SetColValue(row, kColState, icon.c_str(), true);
    m_list.SetColValueWithUTF8(row, kColName, jsonget::String(hero, "name").c_str(), false);
    m_list.SetCellFontColor(row, kColName, HeroListColour(hero, state));
    m_list.SetColValue(row, kColLevel, d::Number(jsonget::Int(hero, "lv")).c_str(), false);
    m_list.SetColValueWithUTF8(row, kColStateText, res->GetHeroStateName(state), false);
    m_list.SetColValue(row, kColPower, d::Number(jsonget::Int(hero, "power")).c_str(), false);
    m_list.SetColValue(row, kColSoldiers, d::Number(jsonget::Int(troop, "soldierNum")).c_str(), false);
    const bool marching = state == kHeroStateMarching;
    // A marching hero is placed at its target and any other at its city, with a colour to tell
    // them apart.
    const int city = jsonget::Int(troop, marching ? "targetID" : "cityID");
    m_list.SetColValueWithUTF8(row, kColPlace, res->GetCityName(city).c_str(), false);
    m_list.SetCellFontColor(row, kColPlace, marching ? kColourTarget : kColourCity);
    const int64_t end = HeroEndTime(hero);
    // An end time of 0 means there is nothing to count; the timer keeps bCounting false and the
    // row shows the dashes.
    if (end == 0) {
      m_list.SetColValue(row, kColTime, d::kNoTime, false);
      continue;
    }
    const int64_t now = platform::WallClockSeconds();
    s_go_time& timer = m_vecGoTime[i];
    timer.bCounting = true;
    timer.nRemaining = static_cast<int>(end - now);
    // A march whose end has already passed gives a negative rest, which would become a huge number
    // as unsigned, so it is shown as 0.
    const unsigned shown = timer.nRemaining > 0 ? static_cast<unsigned>(timer.nRemaining) : 0u;
    m_list.SetColValue(row, kColTime, CTString::SecondToString(shown), false);
    m_nLastTick = now;
  }
}

// The rest is worked out as the seconds at filling minus all seconds elapsed since, so nothing is
// lost when paints are far apart. With 90 at filling and 30 elapsed the row shows 60 seconds.
void CDlgHeroQuickList::UpdateGoTime() {
  namespace d = dlg_hero_quick_list;
  const int64_t curTime = platform::WallClockSeconds();
  const int64_t nSec = curTime - m_nLastTick;
  // Painting can happen many times a second; the texts are only rewritten when the clock has moved
  // on.
  if (nSec == 0) return;
  m_nElapsed += static_cast<int>(nSec);
  m_nLastTick = curTime;
  // Checked after the elapsed time is booked, so the count stays right even when rows and timers
  // do not match and no row is written.
  if (m_list.GetRowCount() != static_cast<int>(m_vecGoTime.size())) return;
  for (int row = 0; row < m_list.GetRowCount(); ++row) {
    s_go_time& timer = m_vecGoTime[static_cast<size_t>(row)];
    const int t = timer.nRemaining - m_nElapsed;
    if (t < 1) {
      timer.nRemaining = 0;
      // Rows without a march also come here, as their remaining time is 0; bCounting decides
      // between dashes and a finished countdown.
      m_list.SetColValue(row, kColTime, timer.bCounting ? d::kRunOut : d::kNoTime, false);
    } else {
      m_list.SetColValue(row, kColTime, CTString::SecondToString(static_cast<unsigned>(t)), false);
    }
  }
}

void CDlgHeroQuickList::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                          const K5_POS& view) {
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
  if (IsVisible()) UpdateGoTime();
}

void CDlgHeroQuickList::OnSelChange() {
  const int row = m_list.GetSelRow();
  if (row < 0 || row >= m_list.GetRowCount()) return;
  const int handle = GetUI()->CreateDialog(kDlgHeroScreen, 0);
  GetUI()->SetShow(handle, true, true);
  CWndApp* app = CWndApp::GetApp();
  // The cast gives null when there is no app or the window is not a CMyDialog. The screen then
  // gets no hero, but the list still closes.
  if (auto* screen = dynamic_cast<CMyDialog*>(app ? app->GetWnd(handle) : nullptr)) {
    screen->SetParam(kScreenCodeShowHero, HeroParam(row));
  }
  SetShow(false);
}
