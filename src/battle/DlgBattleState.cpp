/*
 * Shows which nation holds which city, how the selected nation stands to the others, and how long
 * each fight has lasted. The owner first sends kCodeInit, which places the cities and names the
 * tabs, and kCodeShow, which selects the player's nation and asks the server for the state. The
 * reply is kept in m_reply and starts a timer; from then on ShowNationInfo reads the relations
 * from it and ShowFights rebuilds the clocks at each tick. The mini map is drawn during painting
 * from the city table, and m_nSelectedNation links it with the tabs.
 */
#include "battle/DlgBattleState.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/GameMapObj.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/SysEvents.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/WorldTime.h"
#include "engine/BaseFunc.h"
#include "hud/DlgMinMap.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UIRenderer.h"

REGISTER_DIALOG(CDlgBattleState, CDlgBattleState::IDD);

namespace dlg_battle_state {

constexpr const char* kCounsellorIcon = "data/icon/counsellorico.png";
constexpr const char* kCityCells = "data/comm/clip_minicity.png";
constexpr int kTextTitle = 57000100;
// The headings of the four relation lists, in the order they are listed.
struct RelationList {
  const char* key;
  int heading;
};
// The keys are the member names in the server's reply, so they must match it exactly; the numbers
// are text ids.
const RelationList kRelations[] = {
    {"alliance", 57000101}, {"nonaggression", 57000102}, {"neutral", 57000103}, {"war", 57000104}};
constexpr int kFlagAtlas = 4;
constexpr int kFlagWordAtlas = 5;
// A city's marker: a capital's is larger.
constexpr int kCapitalW = 10, kCapitalH = 9, kCityW = 7, kCityH = 6;
// Size of one flag's picture in the city image, where the flags stand side by side in one row.
constexpr int kCellW = 5, kCellH = 4;
// The map's width on the large screen, where the markers have their size.
constexpr int kMapWidth = 440;
constexpr int kSecondsPerDay = 24 * 60 * 60;

// The edits break a line at '\r' and at '\n' alike: a "\r\n" line end
// shows as one break.
std::string ForEdit(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a '\r' directly before '\n' is dropped: "a\r\nb" becomes "a\nb", while a lone '\r'
    // stays and still breaks the line.
    if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') out += text[i];
  }
  return out;
}

// A frame that cannot be found leaves the image as it was.
void SetAtlasImage(CCtrlImage& image, int atlas, int frame) {
  IImageObj* picture = nullptr;
  tagRECT rect{0, 0, 0, 0};
  if (getSysResManager()->getSpriteAtlasFrame(atlas, frame, picture, rect) && picture) image.SetImage(picture, rect, true);
}

}  // namespace dlg_battle_state

CDlgBattleState::~CDlgBattleState() {
  // The timer was set with this object as its delegate, so it must not outlive the window.
  if (m_nTimerId) getSysEvents()->killTimer(m_nTimerId);
}

void CDlgBattleState::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_MAP, m_imgMap);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  for (int i = 0; i < kTabs; ++i) DDX_Control(data, IDC_TAB_FIRST + i, m_tabButtons[i]);
  DDX_Control(data, IDC_IMG_FLAG, m_imgFlag);
  DDX_Control(data, IDC_IMG_FLAG_WORD, m_imgFlagWord);
  DDX_Control(data, IDC_ST_TITLE, m_stTitle);
  DDX_Control(data, IDC_EDIT_RELATIONS, m_editRelations);
  DDX_Control(data, IDC_EDIT_FIGHTS, m_editFights);
  DDX_Control(data, IDC_ST_1014, m_st1014);
}

void CDlgBattleState::BindEvent() {
  using Self = CDlgBattleState;
  m_btnClose.m_OnClick.bind(this, &Self::OnBtnCloseClick);
  m_tabButtons[0].m_OnClick.bind(this, &Self::OnBtnName1Click);
  m_tabButtons[1].m_OnClick.bind(this, &Self::OnBtnName2Click);
  m_tabButtons[2].m_OnClick.bind(this, &Self::OnBtnName3Click);
  m_tabButtons[3].m_OnClick.bind(this, &Self::OnBtnName4Click);
  m_tabButtons[4].m_OnClick.bind(this, &Self::OnBtnName5Click);
  m_tabButtons[5].m_OnClick.bind(this, &Self::OnBtnName6Click);
}

bool CDlgBattleState::OnInitDialog() {
  CMyDialog::OnInitDialog();
  if (ISceneController* scene = CSystemDirector::getActiveScene()) m_pMap = scene->GetGameMapObj();
  // DrawMiniMap draws in screen coordinates, so the map's rectangle is converted here, once. Init
  // needs its size too, which is why kCodeInit has to come after the dialog is initialised.
  m_rcMap = CWndObject::RectToScreen(this, m_imgMap.GetClientRect());
  m_pCounsellor.reset(CreateImgObject(dlg_battle_state::kCounsellorIcon));
  m_pCityCells.reset(CreateImgObject(dlg_battle_state::kCityCells));
  for (int i = 0; i < kTabs; ++i) m_tab.InsertItem(i, nullptr, &m_tabButtons[i]);
  m_tab.SetCurSel(0);
  return true;
}

void CDlgBattleState::SetParam(int code, void*) {
  if (code == kCodeInit) {
    Init();
  } else if (code == kCodeShow) {
    m_nSelectedNation = Vela_GLOBAL_DATA::s_OwnerNationID;
    getNetDataCenter()->SendOP(kOpState, nullptr);
  }
}

void CDlgBattleState::Init() {
  // A map without an extent gives no city a place: nothing is drawn then.
  if (m_pMap && m_pMap->GetMapSizeWidth() > 0 && m_pMap->GetMapSizeHeight() > 0) {
    const int w = m_rcMap.right - m_rcMap.left, h = m_rcMap.bottom - m_rcMap.top;
    // Each position has the same index as its city in getCityInfo(), and DrawMiniMap pairs the two
    // by that index. The positions are relative to the map image, not to the screen.
    for (const CITY_ITEM& city : getSysResManager()->getCityInfo()) {
      m_vecPositions.push_back(
          MapPos2ImgScenePos(city.iX, city.iY, m_pMap->GetMapSizeWidth(), m_pMap->GetMapSizeHeight(), w, h));
    }
  }
  // The tabs take the first six nations in the order of s_mapNation. ShowNationInfo derives the
  // tab from the same order, so the two must change together.
  int tab = 0;
  for (const auto& entry : Vela_GLOBAL_DATA::s_mapNation) {
    if (tab >= kTabs) break;
    m_tabButtons[tab].SetWindowTextWithUTF8(entry.second.strName.c_str());
    m_nTabNations[tab] = entry.first;
    ++tab;
  }
}

// Sets the nation before refreshing, since ShowNationInfo works from m_nSelectedNation. The tab is
// selected here as well, because ShowNationInfo returns early for a nation it does not find.
void CDlgBattleState::OnTab(int tab) {
  m_nSelectedNation = m_nTabNations[tab];
  ShowNationInfo();
  m_tab.SetCurSel(tab);
}

void CDlgBattleState::ShowNationInfo() {
  namespace d = dlg_battle_state;
  // The texts are emptied first, so a nation missing from the table leaves blank fields rather
  // than those of the one before.
  m_stTitle.SetWindowText("");
  m_editRelations.SetWindowText("");
  m_editFights.SetWindowText("");
  m_strRelations.clear();
  const auto& nations = Vela_GLOBAL_DATA::s_mapNation;
  const auto found = nations.find(m_nSelectedNation);
  if (found == nations.end()) return;
  // The place in the map is the tab number: the third nation gives 2. A nation past the sixth has
  // no tab, and the tab selection is left alone.
  const int position = static_cast<int>(std::distance(nations.begin(), found));
  if (position < kTabs) m_tab.SetCurSel(position);
  // Tabs without a nation are hidden: with four nations, tabs 4 and 5 go.
  for (int i = static_cast<int>(nations.size()); i < kTabs; ++i) m_tabButtons[i].SetVisible(false);
  const NATION_INFO& nation = found->second;
  m_stTitle.SetWindowTextWithUTF8(FillFormat(HudText(d::kTextTitle), {nation.strName}).c_str());
  // Until the server has answered, only the title can be shown; newNetPackage calls this method
  // again once the reply is there.
  if (!m_bReply) return;
  const Json::Value& relations = jsonget::Member(m_reply, "relations");
  if (relations.isArray()) {
    for (const Json::Value& relation : relations) {
      if (jsonget::Int(relation, "nationID") != m_nSelectedNation) continue;
      for (const d::RelationList& list : d::kRelations) {
        const Json::Value& ids = jsonget::Member(relation, list.key);
        if (!ids.isArray() || ids.empty()) continue;
        m_strRelations += std::string(HudText(list.heading)) + "\r\n";
        for (Json::ArrayIndex k = 0; k < ids.size(); ++k) {
          std::string name;
          Vela_GLOBAL_DATA::GetNationNameByID(jsonget::ToInt(ids[k]), name);
          m_strRelations += "    " + name;
          // Two names go on a line, and the last one closes its line even when alone: with five
          // names the breaks follow k = 1, 3 and 4.
          if (k % 2 == 1 || k + 1 == ids.size()) m_strRelations += "\r\n";
        }
      }
      break;
    }
  }
  m_editRelations.SetWindowTextWithUTF8(dlg_battle_state::ForEdit(m_strRelations).c_str());
  d::SetAtlasImage(m_imgFlag, d::kFlagAtlas, nation.iFlag);
  d::SetAtlasImage(m_imgFlagWord, d::kFlagWordAtlas, nation.iFlagWord);
}

void CDlgBattleState::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") != kOpStateReply) return;
  m_bReply = true;
  // Each showing asks for the state again, so replies can come repeatedly. The old timer is
  // stopped first, otherwise every reply would add one more.
  if (m_nTimerId) getSysEvents()->killTimer(m_nTimerId);
  // A copy is kept because the timer and the tabs read the reply long after this call has
  // returned.
  m_reply = reply;
  m_nTimerId = getSysEvents()->setTimer(static_cast<ISysTimerDelegate*>(this), kTimerMs, nullptr);
  ShowNationInfo();
}

int CDlgBattleState::OnTimer(int, void*) {
  if (m_bReply) ShowFights();
  return 1;
}

void CDlgBattleState::ShowFights() {
  namespace d = dlg_battle_state;
  // The world clock without the zone: the fights' start times are in it.
  const int now = WORLD_TIME::s_LastWorldTimeTick +
                  static_cast<int>((TimeGetTime() - static_cast<uint32_t>(WORLD_TIME::s_WorldTimeGetTick)) / 1000);
  m_strFights.clear();
  const Json::Value& fights = jsonget::Member(m_reply, "fighting");
  if (fights.isArray()) {
    for (const Json::Value& fight : fights) {
      const CITY_ITEM* city = CITY_ITEM::getCityItemById(jsonget::Int(fight, "cityID"));
      // A fight whose city is not in the table has no name to show and is left out.
      if (!city) continue;
      // Hours wrap at a day, as a time of day would.
      const int running = ((now - jsonget::Int(fight, "stime")) % d::kSecondsPerDay + d::kSecondsPerDay) %
                          d::kSecondsPerDay;
      char clock[16];
      // A fight running 90061 seconds wraps to 3661 and shows 01:01:01. A start 10 seconds ahead
      // of this clock gives -10, which the added day turns into 86390, or 23:59:50, so no part is
      // negative.
      std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", running / 3600, running / 60 % 60, running % 60);
      m_strFights += city->strName + "  " + clock + "\r\n";
    }
  }
  m_editFights.SetWindowTextWithUTF8(d::ForEdit(m_strFights).c_str());
}

void CDlgBattleState::DoPaintSlider(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                    const K5_POS& view) {
  // The base class paints first; the map drawn earlier would be covered by the window's own
  // controls.
  CMyDialog::DoPaintSlider(screenOrigin, clip, rect, view);
  if (isVisible() && m_pMap) DrawMiniMap();
}

void CDlgBattleState::DrawMiniMap() {
  namespace d = dlg_battle_state;
  const uint32_t now = TimeGetTime();
  // The first paint only starts the blink clock. After that the phase flips at the first paint
  // more than kBlinkMs after the last flip, so it depends on painting and not on the timer. The
  // unsigned difference stays right when the tick counter wraps.
  if (!m_bBlinkStarted) {
    m_bBlinkStarted = true;
    m_uBlinkTick = now;
  } else if (now - m_uBlinkTick > static_cast<uint32_t>(kBlinkMs)) {
    m_bBlink = !m_bBlink;
    m_uBlinkTick = now;
  }
  IUIRenderer& r = GetUIRenderer();
  const std::vector<CITY_ITEM>& cities = getSysResManager()->getCityInfo();
  // Only the positions of the first preparation are drawn; a city added to
  // the table since has none.
  const size_t count = std::min(cities.size(), m_vecPositions.size());
  // On a map the layout draws smaller than the large screen's, the marks
  // shrink with it: at their full size they hid its land.
  const int mapWidth = m_rcMap.right - m_rcMap.left;
  const K5_SIZE capitalMark = MapMarkSize(K5_SIZE{d::kCapitalW, d::kCapitalH}, 3, mapWidth, d::kMapWidth);
  const K5_SIZE cityMark = MapMarkSize(K5_SIZE{d::kCityW, d::kCityH}, 2, mapWidth, d::kMapWidth);
  for (size_t i = 0; i < count; ++i) {
    const CITY_ITEM& city = cities[i];
    const int x = m_vecPositions[i].x + m_rcMap.left, y = m_vecPositions[i].y + m_rcMap.top;
    const K5_SIZE mark = city.bCapital ? capitalMark : cityMark;
    const int w = mark.width, h = mark.height;
    uint32_t colour = 0;
    // The attack colour wins only in the lit phase. A city that is both attacked and selected
    // therefore alternates between the two colours, and an attacked one of another nation between
    // colour and none.
    if (m_bBlink && city.bFiring) {
      colour = kColourAttacked;
    } else if (city.iNationID == m_nSelectedNation) {
      colour = kColourSelected;
    }
    // The block is drawn before the picture and shows as a rim around it. For a 10 by 9 mark it
    // spans x-7 to x+6 and y-5 to y+5, with the picture starting at x-6, y-4.
    if (colour) r.ShowBlock(x - (w / 2 + 1) - 1, y - h / 2 - 1, x + w / 2 + 1, y + h / 2 + 1, colour);
    if (m_pCityCells) {
      // The nation's flag number picks the cell: flag 3 takes columns 15 to 20 of the strip, which
      // ShowEx scales to the mark's size.
      tagRECT cell = {d::kCellW * city.iFlag, 0, d::kCellW * city.iFlag + d::kCellW, d::kCellH};
      m_pCityCells->ShowEx(x - 1 - w / 2, y - h / 2, &cell, w, h, 255, 0, 0);
    }
  }
}
