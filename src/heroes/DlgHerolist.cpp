/*
 * Turns the hero list and the manor list into drawn rows and two lookup tables, then tells other
 * windows by handle which hero is selected. Data comes in through SetParam. The hero list only
 * redraws the rows; the manor list, expected after it, makes the selection through SelectListBtn,
 * when both tables can answer. A tap takes the same way, through OnBtnchoosebtnClick to
 * UpdateAllSubDlg. Handles must be stored before a selection is made, since storing one later
 * sends nothing again.
 */
#include "heroes/DlgHerolist.h"

#include <algorithm>
#include <cstdio>

#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

REGISTER_DIALOG(CDlgherolist, CDlgherolist::IDD);

void CDlgherolist::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  for (int r = 0; r < MAX_LIST; ++r) DDX_Control(data, IDC_BTN_CHOOSE_FIRST + r, m_btnChoose[r]);
  for (int r = 0; r < MAX_LIST - 1; ++r) DDX_Control(data, SeparatorId(r), m_imgSeparator[r]);
  for (int r = 0; r < MAX_LIST; ++r) {
    // Row 0 has ids of its own (1002, 1004, 1005, separator 1006). From row 1 on the ids go in
    // steps of four: row 1 has 1007, 1008, 1009 and separator 1010, row 2 starts at 1011.
    DDX_Control(data, NameId(r), m_stName[r]);
    DDX_Control(data, LevelId(r), m_stLevel[r]);
    DDX_Control(data, IconId(r), m_imgState[r]);
  }
}

void CDlgherolist::BindEvent() {
  for (int r = 0; r < MAX_LIST; ++r) {
    m_btnChoose[r].m_OnClick.bind([this, r]() { OnBtnchoosebtnClick(r + 1); });
  }
}

bool CDlgherolist::OnInitDialog() {
  CMyDialog::OnInitDialog();
  for (int r = 0; r < MAX_LIST; ++r) {
    m_stName[r].SetWindowText("");
    m_stLevel[r].SetWindowText("");
    // The row's button lies under its texts: touches go through them.
    m_stName[r].SetMsgTransparent(true);
    m_stLevel[r].SetMsgTransparent(true);
    m_imgState[r].SetMsgTransparent(true);
  }
  for (CMyUIImage& separator : m_imgSeparator) separator.SetMsgTransparent(true);
  m_tab.ClearAllItems();
  // Item index equals the zero-based row, which is what every SetCurSel call here relies on.
  for (int r = 0; r < MAX_LIST; ++r) m_tab.InsertItem(r, nullptr, &m_btnChoose[r]);
  m_tab.SetCurSel(0);
  return true;
}

void CDlgherolist::SetParam(int code, void* data) {
  switch (code) {
    case kCodeScreen: m_hScreen = HeroParamInt(data); break;
    case kCodeDetail: m_hDetail = HeroParamInt(data); break;
    case kCodeEquip: m_hEquip = HeroParamInt(data); break;
    case kCodeSkill: m_hSkill = HeroParamInt(data); break;
    case kCodeArmy: m_hArmy = HeroParamInt(data); break;
    case kCodeSelect:
      // The row is kept even when UpdateAllSubDlg turns it down, so a row sent before the hero
      // list is taken up later by SelectListBtn.
      m_nSelRow = HeroParamInt(data);
      UpdateAllSubDlg(m_nSelRow);
      break;
    case kCodeHeroList:
      if (!data) break;
      // A copy is kept because UpdateAllSubDlg reads hero ids from it on later taps.
      m_json402 = *static_cast<const Json::Value*>(data);
      ResetAllSubCtl();
      DrawHeroList(m_json402);
      break;
    case kCodeManorList: {
      if (!data) break;
      const Json::Value& manors = jsonget::Member(*static_cast<const Json::Value*>(data), "manors");
      m_cityManors.clear();
      if (!manors.isArray()) break;
      for (const Json::Value& manor : manors) {
        m_cityManors[jsonget::Int(manor, "cityID")] = jsonget::Int(manor, "id");
      }
      // Choosing the current row again looks up its manor in the new table.
      SelectListBtn();
      break;
    }
    default:
      break;
  }
}

void CDlgherolist::ResetAllSubCtl() {
  for (int r = 0; r < MAX_LIST; ++r) {
    m_stName[r].SetWindowText("");
    m_stLevel[r].SetWindowText("");
    ClearSpriteFrame(m_imgState[r]);
  }
}

void CDlgherolist::DrawHeroList(const Json::Value& reply) {
  const Json::Value& heroes = jsonget::Member(reply, "heroes");
  if (!heroes.isArray()) return;
  m_heroCities.clear();
  // This counts all heroes in the reply and may exceed MAX_LIST, so code that turns a row into a
  // control has to check both limits.
  m_nHeroCount = static_cast<int>(heroes.size());
  for (int i = 0; i < m_nHeroCount; ++i) {
    const Json::Value& hero = heroes[i];
    const Json::Value& troop = jsonget::Member(hero, "troop");
    const Json::Value& city = jsonget::Member(troop, "cityID");
    m_heroCities[jsonget::Int(hero, "id")] = city.isInt() ? city.asInt() : -1;
    const Json::Value& name = jsonget::Member(hero, "name");
    // The city is stored before this test, so heroes without a row are in the table too. A hero
    // without a name leaves its row blank, but the row can still be chosen.
    if (!name.isString() || i >= MAX_LIST) continue;
    std::string icon;
    const int state = getSysResManager()->GetHeroState(hero, icon);
    const unsigned colour = HeroListColour(hero, state);
    m_stName[i].m_dwColor = colour;
    m_stName[i].SetWindowTextWithUTF8(name.asCString());
    m_stLevel[i].m_dwColor = colour;
    m_stLevel[i].SetWindowTextWithUTF8(LevelMark(jsonget::Int(hero, "lv")).c_str());
    // Drawn to its box: the icon's cell is the box's size on the large
    // screen, and the small screen's box, smaller, would cut it to a corner.
    SetSpriteFrame(m_imgState[i], HeroSpriteOf(kSpriteHeroState), state + ICON_STATUS, true);
  }
}

void CDlgherolist::SendMsg(int handle, unsigned message, long value) {
  CWndApp* app = CWndApp::GetApp();
  if (!app) return;
  if (CWndObject* wnd = app->GetWnd(handle)) wnd->WndProc(message, 0, value);
}

void CDlgherolist::UpdateAllSubDlg(int row) {
  // The count is -1 until a hero list has come, and with 14 heroes row 13 is refused by MAX_LIST.
  if (m_nHeroCount < 0 || row < 0 || row >= MAX_LIST || row >= m_nHeroCount) return;
  m_nSelHeroId = jsonget::Int(HeroAt(m_json402, row), "id");
  const auto city = m_heroCities.find(m_nSelHeroId);
  m_nCityId = city == m_heroCities.end() ? -1 : city->second;
  const auto manor = m_cityManors.find(m_nCityId);
  // Hero id leads to city, city to manor: hero 7 in city 40 with manors {40: 3} gives 3. A miss at
  // either step gives -1.
  m_nManorId = manor == m_cityManors.end() ? -1 : manor->second;
  GetUI()->SetParam(m_hArmy, kArmyCodeManor, HeroParam(m_nManorId));
  const int targets[] = {m_hScreen, m_hDetail, m_hEquip, m_hSkill, m_hArmy};
  // All targets get the row before the first one gets the hero id.
  for (int handle : targets) SendMsg(handle, kMsgRow, row);
  for (int handle : targets) SendMsg(handle, kMsgHeroId, m_nSelHeroId);
  m_tab.SetCurSel(row);
}

void CDlgherolist::SelectListBtn() {
  // A shorter list sends the selection back to the first row. With no heroes, row 1 is then
  // refused by OnBtnchoosebtnClick and nothing is sent.
  if (m_nSelRow >= m_nHeroCount) m_nSelRow = 0;
  OnBtnchoosebtnClick(m_nSelRow + 1);
}

void CDlgherolist::OnBtnchoosebtnClick(int row) {
  // A row without a hero has none to show: the selection stays on the hero
  // the pages show (the row's button took it before this handler ran).
  if (row < 1 || row > std::min(m_nHeroCount, MAX_LIST)) {
    m_tab.SetCurSel(m_nSelRow);
    return;
  }
  m_nSelRow = row - 1;
  UpdateAllSubDlg(m_nSelRow);
  m_tab.SetCurSel(m_nSelRow);
}
