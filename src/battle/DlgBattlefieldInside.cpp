/*
 * Fills the bodies of the two battlefield panels from the global battle record. The outer panel
 * sends code 0 to redraw the figures and the list of own troops; the replay body also takes code 1
 * with the current step. Both bodies share FillOwnTroopList, whose row count becomes the number of
 * troops shown. Nothing is refreshed by itself when the record changes, so the code has to be sent
 * again.
 */
#include "battle/DlgBattlefieldInside.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/BattleTroopLookup.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgBattlefieldInside, CDlgBattlefieldInside::IDD);
REGISTER_DIALOG(CDlgBattlefieldInside1, CDlgBattlefieldInside1::IDD);

namespace dlg_battlefield_inside {

constexpr int kTextPeople = 57084001;     // the count of troops
constexpr int kTextViewDroit = 57084002;  // the rights needed to look on
constexpr int kTextTroopRow = 57084003;   // soldier type and soldiers

// The format must take exactly one int; snprintf cuts the text to 63 characters and a terminator.
void SetNumber(CCtrlStatic& label, const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  label.SetWindowText(text);
}

// A record without steps is at none of them: "0/0", not step 1 of 0.
void SetStep(CCtrlStatic& label, int step) {
  char text[64];
  const int steps = static_cast<int>(Vela_GLOBAL_DATA::m_battleJson.steps.size());
  // The step is capped at the number of steps: step 7 of 5 shows "5/5".
  std::snprintf(text, sizeof text, "%d/%d", std::min(step, steps), steps);
  label.SetWindowText(text);
}

void SetPeople(CCtrlStatic& label, int count) {
  label.SetWindowTextWithUTF8(FillFormat(HudText(kTextPeople), {count}).c_str());
}

}  // namespace dlg_battlefield_inside

int FillOwnTroopList(CCtrlList& list) {
  const std::string pattern = HudText(dlg_battlefield_inside::kTextTroopRow);
  // Clearing first keeps a second refresh from appending the same troops again.
  list.ClearAllItems();
  int rows = 0;
  for (const bf_troops* troop : OwnBattleTroops()) {
    const int row = list.InsertRow();
    // A negative row means the list took no more; filling stops, and the returned count covers
    // only the rows really shown.
    if (row < 0) break;
    list.SetColValueWithUTF8(row, 1, BattleWideText(troop->heroName).c_str(), false);
    const std::string text = FillFormat(pattern, {BattleSoldierName(troop->soldierType), troop->soldierNum});
    list.SetColValueWithUTF8(row, 2, text.c_str(), false);
    ++rows;
  }
  return rows;
}

void CDlgBattlefieldInside::DoDataExchange(void* data) {
  DDX_Control(data, 1016, m_img[0]);
  DDX_Control(data, 1017, m_img[1]);
  // Label i has the id 1001 + i, which is why the code below indexes by id minus 1001: IDC_WALL,
  // 1004, is m_stText[3].
  for (int i = 0; i < 14; ++i) DDX_Control(data, 1001 + i, m_stText[i]);
  DDX_Control(data, IDC_LIST, m_list);
}

void CDlgBattlefieldInside::SetParam(int code, void*) {
  namespace d = dlg_battlefield_inside;
  if (code != 0) return;
  const battle_field& field = Vela_GLOBAL_DATA::m_battleJson.field;
  d::SetNumber(m_stText[IDC_MARKET - 1001], "%d", field.marketHP);
  d::SetNumber(m_stText[IDC_WALL - 1001], "%d", field.wallHP);
  d::SetNumber(m_stText[IDC_GRANARY - 1001], "%d", field.troopGranary);
  d::SetNumber(m_stText[IDC_INN - 1001], "%d", field.innHP);
  d::SetNumber(m_stText[IDC_TOWER - 1001], "%d", field.towerHP);
  m_stText[IDC_VIEW - 1001].SetWindowTextWithUTF8(FillFormat(HudText(d::kTextViewDroit), {field.viewDroit}).c_str());
  const int rows = FillOwnTroopList(m_list);
  d::SetPeople(m_stText[IDC_COUNT - 1001], rows);
}

void CDlgBattlefieldInside1::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG, m_img);
  for (int i = 0; i < 6; ++i) DDX_Control(data, 1001 + i, m_stText[i]);
  DDX_Control(data, IDC_LIST, m_list);
}

bool CDlgBattlefieldInside1::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_step = 0;
  return true;
}

void CDlgBattlefieldInside1::SetParam(int code, void* data) {
  namespace d = dlg_battlefield_inside;
  if (code == 1) {
    m_step = HeroParamInt(data);
    d::SetStep(m_stText[IDC_STEP - 1001], m_step);
    return;
  }
  if (code != 0) return;
  // A refresh shows the first step, such as "1/12", but leaves m_step alone; only code 1 and
  // OnInitDialog set that.
  d::SetStep(m_stText[IDC_STEP - 1001], 1);
  d::SetNumber(m_stText[IDC_ROUND - 1001], "%d", Vela_GLOBAL_DATA::m_battleJson.round);
  const int rows = FillOwnTroopList(m_list);
  d::SetPeople(m_stText[IDC_COUNT - 1001], rows);
}
