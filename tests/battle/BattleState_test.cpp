// The war situation window: prepared with code 5 and shown with code 0 it
// asks for the state (op 309), and the reply gives the nation tabs, the
// relations of the chosen nation and the fights in progress with their
// running time; on the mini map the chosen nation's cities are marked and
// the attacked ones blink; a map without an extent draws nothing.
#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "../heroes/HeroTestSupport.h"
#include "../hud/HudTestSupport.h"
#include "Scenes.h"
#include "battle/DlgBattleState.h"
#include "core/GameMapObj.h"
#include "core/GameScenes.h"
#include "core/SysEvents.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/WorldTime.h"
#include "hud/DlgMinMap.h"
#include "hud/HudText.h"
#include "platform/Clock.h"
#include "ui/TString.h"

namespace battle_state_test {

using herotest::Parse;
using herotest::Reply;

// The world map as the window sees it: scene 1 with a map of its own.
class WorldScene : public CEmptySceneController {
 public:
  WorldScene(int width, int height) : CEmptySceneController(SCENE_WORLDMAP) {
    CMySize size{width, height};
    map.reset(CreateGameMap(size, ""));
  }
  IGameMapObj* GetGameMapObj() override { return map.get(); }
  std::unique_ptr<IGameMapObj> map;
};

struct City {
  int id;
  const char* name;
  int x, y, nation;
  bool capital, attacked;
};

// Ashford, a capital of the North, and Brook of the North and Cole of the
// South under attack; Dunmore of the East at peace.
const City kCities[] = {{101, "Ashford", 1000, 500, 1, true, true},
                        {102, "Brook", 400, 200, 1, false, true},
                        {103, "Cole", 1600, 800, 2, false, true},
                        {104, "Dunmore", 200, 900, 3, false, false}};

void SetWorld() {
  std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
  table.clear();
  Vela_GLOBAL_DATA::s_mapCitys.clear();
  for (const City& c : kCities) {
    CITY_ITEM item;
    item.iCityID = c.id;
    item.strName = c.name;
    item.iX = c.x;
    item.iY = c.y;
    item.iNationID = c.nation;
    item.bCapital = c.capital;
    item.bFiring = c.attacked;
    Vela_GLOBAL_DATA::s_mapCitys[c.id] = static_cast<int>(table.size());
    table.push_back(item);
  }
  Vela_GLOBAL_DATA::s_mapNation.clear();
  const char* names[] = {"North", "South", "East", "West"};
  for (int id = 1; id <= 4; ++id) {
    NATION_INFO& nation = Vela_GLOBAL_DATA::s_mapNation[id];
    nation.iNationID = id;
    nation.strName = names[id - 1];
  }
  Vela_GLOBAL_DATA::s_OwnerNationID = 1;
}

// The blocks drawn, as "l,t,r,b colour".
std::vector<std::string> Blocks(testsupport::RecordingUIRenderer& renderer) {
  std::vector<std::string> blocks;
  for (const std::string& call : renderer.Take()) {
    if (call.rfind("block ", 0) == 0) blocks.push_back(call.substr(6));
  }
  return blocks;
}

const char kState[] = R"({"op":310,
  "fighting":[{"cityID":101,"stime":5000},{"cityID":999,"stime":5000},{"cityID":103,"stime":8600}],
  "relations":[{"nationID":"1","alliance":[2,3,4],"nonaggression":[],"neutral":[],"war":[2]},
               {"nationID":"2","alliance":[],"nonaggression":[3],"neutral":[],"war":[]}]})";

// The server once per suite, the recording renderer and the test clock;
// no game object, whose own world map would stand in for this one.
class BattleStateTest : public herotest::ServerSuite {
 protected:
  void SetUp() override {
    herotest::ServerSuite::SetUp();
    platform::ClockUseManual(1000, 0);
    world = testsupport::AddScene<WorldScene>(MapWidth(), 1000);
    ASSERT_NE(world, nullptr);
    CSystemDirector::setActiveScene(SCENE_WORLDMAP);
    SetWorld();
    state = hudtest::Make<CDlgBattleState>(CDlgBattleState::IDD);
    ASSERT_NE(state, nullptr);
    this->Mark();
  }
  void TearDown() override { platform::ClockUseReal(); }
  virtual int MapWidth() const { return 2000; }
  // Prepared as the world map prepares it, shown as the mini map shows it,
  // and answered.
  void Open() {
    state->SetParam(CDlgBattleState::kCodeInit, nullptr);
    state->SetShow(true);
    state->SetParam(CDlgBattleState::kCodeShow, nullptr);
    ASSERT_TRUE(this->WaitRequests(CDlgBattleState::kOpState, 1));
  }
  std::string Title() { return mailtext(state->m_stTitle.GetWindowText()); }
  static std::string mailtext(const std::string& gb) { return CTString::GB2UTF8(gb.c_str()); }

  hudtest::Screen screen;
  WorldScene* world = nullptr;
  CDlgBattleState* state = nullptr;
  testsupport::ScenesEnd scenesEnd;
};

TEST_F(BattleStateTest, TheStateIsAskedAndItsReplyGivesTabsRelationsAndFights) {
  Open();
  const std::vector<herotest::Request> requests = this->Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].op, CDlgBattleState::kOpState);
  EXPECT_TRUE(requests[0].body.isNull());

  // The cities' places on the mini map, as the radar computes them.
  const K5_RECT& r = state->MiniMapRect();
  ASSERT_EQ(state->CityPositions().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const CMyPos want = MapPos2ImgScenePos(kCities[i].x, kCities[i].y, 2000, 1000, r.right - r.left, r.bottom - r.top);
    EXPECT_EQ(state->CityPositions()[i].x, want.x) << i;
    EXPECT_EQ(state->CityPositions()[i].y, want.y) << i;
  }
  EXPECT_GT(state->CityPositions()[0].x, 0);

  WORLD_TIME::s_LastWorldTimeTick = 5000;
  WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());
  Reply(kState);
  getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));  // the timer's first tick
  EXPECT_EQ(state->GetSelectedNation(), 1);
  EXPECT_EQ(Title(), FillFormat(HudText(57000100), {std::string("North")}));
  // Four nations: the last two tabs are hidden.
  for (int tab = 0; tab < CDlgBattleState::kTabs; ++tab) {
    EXPECT_EQ(state->m_tabButtons[tab].IsVisible(), tab < 4) << tab;
  }
  EXPECT_EQ(mailtext(state->m_tabButtons[1].GetWindowText()), "South");
  EXPECT_EQ(state->m_tab.GetCurSel(), 0);
  // Three allies: two names on the first line, one on the second.
  EXPECT_EQ(state->RelationsText(), std::string(HudText(57000101)) + "\r\n    South    East\r\n    West\r\n" +
                                        HudText(57000104) + "\r\n    South\r\n");

  // After 3725 s of the world clock the first fight has run 01:02:05; the
  // city that is not in the table is left out; the hours wrap at a day.
  ASSERT_NE(state->TimerId(), 0);
  platform::ClockAdvanceMs(3725 * 1000);
  getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
  EXPECT_EQ(state->FightsText(), "Ashford  01:02:05\r\nCole  00:02:05\r\n");
  EXPECT_EQ(mailtext(state->m_editFights.GetText()).find("Ashford"), 0u);
  platform::ClockAdvanceMs(24 * 3600 * 1000);
  getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
  EXPECT_EQ(state->FightsText(), "Ashford  01:02:05\r\nCole  00:02:05\r\n");

  // A second reply restarts the timer: one timer runs.
  Reply(kState);
  EXPECT_NE(state->TimerId(), 0);

  // Another tab: its nation's relations; a nation without relations in the
  // reply shows none.
  state->OnBtnName2Click();
  EXPECT_EQ(state->GetSelectedNation(), 2);
  EXPECT_EQ(state->m_tab.GetCurSel(), 1);
  EXPECT_EQ(Title(), FillFormat(HudText(57000100), {std::string("South")}));
  EXPECT_EQ(state->RelationsText(), std::string(HudText(57000102)) + "\r\n    East\r\n");
  state->OnBtnName4Click();
  EXPECT_EQ(state->RelationsText(), "");
}

TEST_F(BattleStateTest, ANationOutsideTheNationMapLeavesTheTextsEmpty) {
  Vela_GLOBAL_DATA::s_OwnerNationID = 77;
  Open();
  Reply(kState);
  EXPECT_EQ(Title(), "");
  EXPECT_EQ(state->RelationsText(), "");
}

TEST_F(BattleStateTest, TheChosenNationsCitiesAreMarkedAndTheAttackedOnesBlinkOnceASecond) {
  Open();
  Reply(kState);
  const K5_RECT& r = state->MiniMapRect();
  const CMyPos capital{state->CityPositions()[0].x + r.left, state->CityPositions()[0].y + r.top};
  // A capital's marker is 10 x 9: the block reaches one more pixel left.
  const std::string at = std::to_string(capital.x - 7) + "," + std::to_string(capital.y - 5) + "," +
                         std::to_string(capital.x + 6) + "," + std::to_string(capital.y + 5) + " colour ";
  auto colours = [&] {
    std::vector<std::string> out;
    for (const std::string& b : Blocks(screen.renderer)) out.push_back(b);
    return out;
  };
  screen.renderer.Take();
  state->Render();  // the first paint starts the blink's clock, off
  std::vector<std::string> blocks = colours();
  ASSERT_EQ(blocks.size(), 2u);  // the North's two cities, blue
  EXPECT_EQ(blocks[0], at + "FF64B4FF");
  for (int second = 1; second <= 4; ++second) {
    platform::ClockAdvanceMs(600);
    state->Render();
    EXPECT_EQ(colours().size(), second % 2 == 1 ? 2u : 3u) << "not yet toggled, second " << second;
    platform::ClockAdvanceMs(401);
    state->Render();
    blocks = colours();
    if (second % 2 == 1) {
      // On: the three attacked cities red, Cole of the South as well.
      ASSERT_EQ(blocks.size(), 3u);
      EXPECT_EQ(blocks[0], at + "FFF45944");
    } else {
      ASSERT_EQ(blocks.size(), 2u);
      EXPECT_EQ(blocks[0], at + "FF64B4FF");
    }
  }
  // Another chosen nation: its city at peace is marked, the North's are not.
  state->OnBtnName3Click();
  platform::ClockAdvanceMs(1001);
  state->Render();
  EXPECT_EQ(colours().size(), 4u);  // on: the three attacked cities and Dunmore
  platform::ClockAdvanceMs(1001);
  state->Render();
  blocks = colours();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_NE(blocks[0].find("FF64B4FF"), std::string::npos);
  // Hidden, nothing is drawn.
  state->SetVisible(false);
  state->Render();
  EXPECT_TRUE(colours().empty());
}

class BattleStateEmptyMapTest : public BattleStateTest {
 protected:
  int MapWidth() const override { return 0; }
};

TEST_F(BattleStateEmptyMapTest, AMapWithoutAnExtentPlacesAndDrawsNoCity) {
  Open();
  Reply(kState);
  EXPECT_TRUE(state->CityPositions().empty());
  screen.renderer.Take();
  for (int i = 0; i < 3; ++i) {
    platform::ClockAdvanceMs(1001);
    state->Render();
  }
  EXPECT_TRUE(Blocks(screen.renderer).empty());
  EXPECT_EQ(Title(), FillFormat(HudText(57000100), {std::string("North")}));
}

}  // namespace battle_state_test
