// The mountain of a city: code 0 with the city asks the heroes and the
// treasures, both tabs list the city's idle heroes; the fight tab takes the
// chosen hero to a suppression battle; the search tab asks before it sends
// the chosen hero after the chosen treasure, refuses a treasure of none,
// shows what was found once and asks the treasures again.
#include <gtest/gtest.h>

#include <json/json.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "../nation/NationTestSupport.h"
#include "Scenes.h"
#include "battle/DlgMountain.h"
#include "battle/DlgMountainFind.h"
#include "battle/DlgMountainKill.h"
#include "core/GameScenes.h"
#include "core/SystemDirector.h"
#include "hud/HudText.h"
#include "items/HeroCards.h"
#include "ui/TString.h"

namespace mountain_test {

using herotest::Alert;
using herotest::Parse;
using herotest::Reply;

constexpr int kCity = 101;

// City 101: Ann idle, Bo marching, Cy idle in another city, Di idle.
const char kHeroes[] = R"({"op":402,"heroes":[
  {"id":1,"name":"Ann","troop":{"cityID":101,"status":0,"soldierNum":10}},
  {"id":2,"name":"Bo","troop":{"cityID":101,"status":1,"soldierNum":10}},
  {"id":3,"name":"Cy","troop":{"cityID":57,"status":0,"soldierNum":10}},
  {"id":4,"name":"Di","troop":{"cityID":101,"status":0,"soldierNum":40}}]})";
const char kTreasures[] = R"({"op":652,"items":[
  {"name":"Jade","num":0,"recordID":"7","itemID":"300"},
  {"name":"Iron","num":2,"recordID":"8","itemID":"301"}]})";

// The battle scene, keeping what it is told with its pointer's two values.
class BattleScene : public CEmptySceneController {
 public:
  BattleScene() : CEmptySceneController(SCENE_BATTLE) {}
  int SetParam(int code, void* param) override {
    const int* pair = static_cast<const int*>(param);
    params.push_back({code, pair ? pair[0] : -1, pair ? pair[1] : -1});
    return 1;
  }
  std::vector<std::vector<int>> params;
};

// Registered before the game object's own scenes: the first of an id stays.
BattleScene* g_battle = nullptr;

class MountainTest : public nationtest::ServerSuite {
 protected:
  static void SetUpTestSuite() {
    g_battle = testsupport::AddScene<BattleScene>();  // the director keeps it to the end of the process
    nationtest::ServerSuite::SetUpTestSuite();
  }
  void SetUp() override {
    nationtest::ServerSuite::SetUp();
    this->Mark();
    frame = hudtest::Make<CDlgMountain>(CDlgMountain::IDD);
    ASSERT_NE(frame, nullptr);
    kill = DialogOf<CDlgMountain_Kill>(frame->KillHandle());
    find = DialogOf<CDlgMountain_Find>(frame->FindHandle());
    ASSERT_NE(kill, nullptr);
    ASSERT_NE(find, nullptr);
  }
  template <typename T>
  static T* DialogOf(int handle) {
    return dynamic_cast<T*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
  }
  // The requests of op since the mark, once everything sent has arrived.
  std::vector<Json::Value> Bodies(int op) {
    Flush();
    std::vector<Json::Value> out;
    for (const herotest::Request& r : this->Requests()) {
      if (r.op == op) out.push_back(r.body);
    }
    return out;
  }
  std::vector<int> Ops() {
    Flush();
    std::vector<int> ops;
    for (int op : this->RequestOps()) {
      if (op != 9) ops.push_back(op);
    }
    return ops;
  }
  void Flush() {
    size_t before = 0;
    for (const herotest::Request& r : this->Requests()) before += r.op == 9 ? 1 : 0;
    getNetDataCenter()->SendOP(9, "{}");
    EXPECT_TRUE(this->WaitRequests(9, before + 1));
  }
  // The frame opened on the city, as the city scene opens it, with the
  // heroes and the treasures answered.
  void Visit() {
    GetUI()->SetShow(frame->GetHandle(), true, true);
    frame->SetParam(CDlgMountain::kCodeCity, reinterpret_cast<void*>(static_cast<intptr_t>(kCity)));
    Reply(kHeroes);
    Reply(kTreasures);
    this->Mark();
  }
  static std::string HeroName(CMyListCtrl& list, int row) {
    const HERO_INFO* hero = HeroCardOfRow(list, row);
    return hero ? hero->strName : std::string();
  }
  static bool BoxShown() {
    CDlgSysMessageBox* box = Box();
    return box && box->IsVisible() && box->GetDelegate() != nullptr;
  }
  static void Answer(bool confirm) {
    CDlgSysMessageBox* box = Box();
    ASSERT_NE(box, nullptr);
    if (confirm) {
      box->OnBtnconfirm1Click();
    } else {
      box->OnBtncancelClick();
    }
  }
  std::string IndexText() { return find->m_stIndex.GetWindowText(); }

  CDlgMountain* frame = nullptr;
  CDlgMountain_Kill* kill = nullptr;
  CDlgMountain_Find* find = nullptr;
};

TEST_F(MountainTest, AVisitAsksHeroesAndTreasuresAndBothTabsListTheIdleHeroesOfTheCity) {
  // The search tab asks the treasures once when it is made.
  EXPECT_EQ(Ops(), std::vector<int>{CDlgMountain_Find::kOpTreasures});
  this->Mark();
  frame->SetParam(CDlgMountain::kCodeCity, reinterpret_cast<void*>(static_cast<intptr_t>(kCity)));
  EXPECT_EQ(Ops(), (std::vector<int>{CDlgMountain_Find::kOpTreasures, CDlgMountain::kOpHeroes}));
  EXPECT_TRUE(Bodies(CDlgMountain::kOpHeroes).front().isNull());
  EXPECT_EQ(kill->GetCityID(), kCity);
  EXPECT_EQ(find->GetCityID(), kCity);

  Reply(kHeroes);
  for (CMyListCtrl* list : {&kill->m_listHeroes, &find->m_listHeroes}) {
    ASSERT_EQ(list->GetRowCount(), 2);
    EXPECT_EQ(HeroName(*list, 0), "Ann");
    EXPECT_EQ(HeroName(*list, 1), "Di");
    EXPECT_EQ(list->GetSelRow(), 0);
  }
  // A refused reply reaches no tab.
  Reply(R"({"op":402,"ret":3,"heroes":[]})");
  EXPECT_EQ(kill->m_listHeroes.GetRowCount(), 2);
  EXPECT_EQ(find->m_listHeroes.GetRowCount(), 2);

  // A city without idle heroes: both lists empty, both confirms silent.
  Reply(R"({"op":402,"heroes":[{"id":2,"name":"Bo","troop":{"cityID":101,"status":1}}]})");
  Reply(kTreasures);
  EXPECT_EQ(kill->m_listHeroes.GetRowCount(), 0);
  EXPECT_EQ(find->m_listHeroes.GetRowCount(), 0);
  find->m_comboTreasures.m_dropList.m_listRows.SetSelRow(1);
  this->Mark();
  frame->OnBtnsendClick();
  frame->OnBtnpage2Click();
  frame->OnBtnsendClick();
  EXPECT_TRUE(g_battle->params.empty());
  EXPECT_FALSE(BoxShown());
  EXPECT_EQ(Ops(), std::vector<int>{});
}

TEST_F(MountainTest, ConfirmOnTheFightTabStartsASuppressionBattleOfTheChosenHero) {
  Visit();
  kill->m_listHeroes.SetSelRow(1);
  frame->OnBtnsendClick();
  ASSERT_NE(CSystemDirector::getActiveScene(), nullptr);
  EXPECT_EQ(CSystemDirector::getActiveScene()->getSceneID(), SCENE_BATTLE);
  EXPECT_EQ(g_battle->params, (std::vector<std::vector<int>>{{CDlgMountain_Kill::kBattleCodeSuppress, 4, kCity}}));
}

TEST_F(MountainTest, TheSearchAsksFirstSendsTheChosenTreasureAndShowsWhatWasFoundOnce) {
  Visit();
  ASSERT_EQ(find->Treasures().size(), 2u);
  EXPECT_EQ(find->Treasures()[1].recordID, 8);
  EXPECT_EQ(find->Treasures()[1].itemID, 301);
  EXPECT_EQ(find->SelectedTreasure(), 0);
  EXPECT_EQ(IndexText(), "0");
  EXPECT_EQ(CTString::GB2UTF8(find->m_comboTreasures.GetText().c_str()), "Jade");

  // Jade is there to choose but there is none of it to search for.
  frame->OnBtnpage2Click();
  frame->OnBtnsendClick();
  EXPECT_FALSE(BoxShown());
  find->MessageBoxCallBack(0, 1);
  EXPECT_TRUE(Bodies(CDlgMountain_Find::kOpSearch).empty());

  find->m_comboTreasures.m_dropList.m_listRows.SetSelRow(1);
  find->OnSelChange();
  EXPECT_EQ(IndexText(), "1");
  find->m_listHeroes.SetSelRow(1);
  frame->OnBtnsendClick();
  ASSERT_TRUE(BoxShown());
  EXPECT_EQ(CTString::GB2UTF8(Box()->m_stMsg.GetWindowText()), HudText(57000068));
  Answer(false);
  EXPECT_TRUE(Bodies(CDlgMountain_Find::kOpSearch).empty());
  frame->OnBtnsendClick();
  Answer(true);
  EXPECT_EQ(Bodies(CDlgMountain_Find::kOpSearch),
            std::vector<Json::Value>{Parse(R"({"heroIDs":[4],"itemID":301,"recordID":8,"cityID":101})")});

  // What was found: one alert, the treasures asked again once.
  this->Mark();
  herotest::ClearAlert();
  Reply(R"({"op":654,"results":[{"name":"Iron ore"}]})");
  EXPECT_EQ(Alert(), FillFormat(HudText(57000079), {std::string("Iron ore")}));
  EXPECT_EQ(Ops(), std::vector<int>{CDlgMountain_Find::kOpTreasures});
  Reply(R"({"op":652,"items":[{"name":"Iron","num":1,"recordID":"8","itemID":"301"}]})");
  EXPECT_EQ(find->SelectedTreasure(), 0);
  EXPECT_EQ(IndexText(), "0");

  // No treasures: nothing chosen, the index stays as it was.
  find->m_stIndex.SetWindowText("5");
  Reply(R"({"op":652,"items":[]})");
  EXPECT_TRUE(find->Treasures().empty());
  EXPECT_EQ(find->SelectedTreasure(), -1);
  EXPECT_EQ(IndexText(), "5");
  frame->OnBtnsendClick();
  EXPECT_FALSE(BoxShown());
}

}  // namespace mountain_test
