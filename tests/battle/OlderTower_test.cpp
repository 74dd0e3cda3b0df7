// The older tower window: it asks the tower at its making, lists a level's
// layers up to the current one with that one chosen (all of them, the last
// chosen, when the current one is elsewhere), keeps the level within the
// ten there are, challenges the chosen layer, and on the accepted
// challenge goes to the battle map with one battle request, none for a war
// id that is no plain number; the war records are shown as they were.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "../nation/NationTestSupport.h"
#include "Scenes.h"
#include "battle/DlgTheOne.h"
#include "core/GameScenes.h"
#include "core/SystemDirector.h"
#include "core/WorldTime.h"
#include "hud/HudText.h"
#include "ui/TString.h"

namespace older_tower_test {

using herotest::Alert;
using herotest::Parse;
using herotest::Reply;

// The battle scene, keeping the codes it is given.
class BattleScene : public CEmptySceneController {
 public:
  BattleScene() : CEmptySceneController(SCENE_BATTLE) {}
  int SetParam(int code, void* param) override {
    params.emplace_back(code, static_cast<int>(reinterpret_cast<intptr_t>(param)));
    return 1;
  }
  std::vector<std::pair<int, int>> params;
};
BattleScene* g_battle = nullptr;

// Level "layers" of ten, ids 10 * level + n, each named and described.
Json::Value Info(int currLayer, int layersOnPage1 = 10) {
  Json::Value info = Parse(R"({"op":1008,"challengeNum":2,"challengeCount":5,"nextTime":1700003600})");
  info["currLayer"] = currLayer;
  for (int level = 0; level < 10; ++level) {
    Json::Value& l = info["levels"][level];
    l["name"] = "Level " + std::to_string(level + 1);
    const int count = level == 1 ? layersOnPage1 : 10;
    for (int n = 0; n < count; ++n) {
      Json::Value& layer = l["layers"][n];
      layer["id"] = level * 10 + n;
      layer["name"] = "Layer " + std::to_string(level * 10 + n);
      layer["desc"] = "Guards of layer " + std::to_string(level * 10 + n);
    }
  }
  return info;
}

class OlderTowerTest : public nationtest::ServerSuite {
 protected:
  static void SetUpTestSuite() {
    g_battle = testsupport::AddScene<BattleScene>();  // the director keeps it to the end of the process
    nationtest::ServerSuite::SetUpTestSuite();
  }
  void SetUp() override {
    nationtest::ServerSuite::SetUp();
    WORLD_TIME::s_LastWorldTimeTick = 1700000000;
    WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());
    this->Mark();
    tower = hudtest::Make<CDlgTheOne>(CDlgTheOne::IDD);
    ASSERT_NE(tower, nullptr);
  }
  std::vector<Json::Value> Bodies(int op) {
    size_t before = 0;
    for (const herotest::Request& r : this->Requests()) before += r.op == 9 ? 1 : 0;
    getNetDataCenter()->SendOP(9, "{}");
    EXPECT_TRUE(this->WaitRequests(9, before + 1));
    std::vector<Json::Value> out;
    for (const herotest::Request& r : this->Requests()) {
      if (r.op == op) out.push_back(r.body);
    }
    return out;
  }
  static std::string Utf8(const std::string& gb) { return CTString::GB2UTF8(gb.c_str()); }
  int Rows() { return tower->m_comboLayers.m_dropList.m_listRows.GetRowCount(); }

  CDlgTheOne* tower = nullptr;
  nationtest::PageDoubles records{{CDlgTheOne::kDlgWarRecords}};
};

TEST_F(OlderTowerTest, TheLayersUpToTheCurrentOneAreListedAndTheLevelStaysWithinTheTower) {
  const std::vector<Json::Value> asked = Bodies(CDlgTheOne::kOpInfo);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].isNull());

  Reply(Info(13));
  EXPECT_EQ(tower->GetPage(), 1);
  ASSERT_EQ(Rows(), 4);
  EXPECT_EQ(tower->ChosenRow(), 3);
  EXPECT_EQ(Utf8(tower->m_comboLayers.GetText()), "Layer 13");
  EXPECT_EQ(Utf8(tower->m_stDesc.GetWindowText()), "Guards of layer 13");
  EXPECT_EQ(Utf8(tower->m_stLevel.GetWindowText()), "Level 2");
  EXPECT_STREQ(tower->m_stCount.GetWindowText(), "2/5");
  // The next time is an hour ahead of the world clock, shown as UTC.
  EXPECT_EQ(Utf8(tower->m_stNextLabel.GetWindowText()), HudText(57060038));
  EXPECT_STREQ(tower->m_stNextTime.GetWindowText(), "11-14 23:13:20");

  // Another level: the current layer is not on it, so all are listed, the
  // last chosen, and the description is of the layer at index 9.
  tower->OnBtnrightClick();
  EXPECT_EQ(tower->GetPage(), 2);
  EXPECT_EQ(Rows(), 10);
  EXPECT_EQ(tower->ChosenRow(), 9);
  EXPECT_EQ(Utf8(tower->m_stDesc.GetWindowText()), "Guards of layer 29");
  EXPECT_EQ(tower->m_btnLeft.GetStatus(), 0);

  // A level of three layers without the current one: no layer at index 3.
  Reply(Info(55, 3));
  tower->OnBtnleftClick();
  tower->OnBtnleftClick();
  tower->OnBtnleftClick();
  tower->OnBtnleftClick();
  EXPECT_EQ(tower->GetPage(), 1);
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(Utf8(tower->m_stDesc.GetWindowText()), "");

  // A current layer past the top shows the last level; the first and the
  // last level turn their buttons off; the next time past: challenge now.
  const struct {
    int currLayer;
    int page;
    int left, right;
  } cases[] = {{0, 0, 2, 0}, {95, 9, 0, 2}, {140, 9, 0, 2}, {-7, 0, 2, 0}};
  for (const auto& c : cases) {
    tower->m_btnLeft.SetStatus(0);
    tower->m_btnRight.SetStatus(0);
    Json::Value info = Info(c.currLayer);
    info["nextTime"] = 1600000000;
    Reply(info);
    EXPECT_EQ(tower->GetPage(), c.page) << c.currLayer;
    EXPECT_EQ(tower->m_btnLeft.GetStatus(), c.left) << c.currLayer;
    EXPECT_EQ(tower->m_btnRight.GetStatus(), c.right) << c.currLayer;
    EXPECT_EQ(Utf8(tower->m_stNextLabel.GetWindowText()), HudText(57060037));
    EXPECT_STREQ(tower->m_stNextTime.GetWindowText(), "");
  }
  tower->OnBtnleftClick();
  EXPECT_EQ(tower->GetPage(), 0);
  Reply(Info(95));
  tower->OnBtnrightClick();
  EXPECT_EQ(tower->GetPage(), 9);
}

TEST_F(OlderTowerTest, TheChosenLayerIsChallengedAndAnAcceptedChallengeGoesToTheBattleMap) {
  // Nothing listed yet: nothing to challenge.
  tower->OnBtnchallengeClick();
  Reply(Info(13));
  tower->m_comboLayers.m_dropList.m_listRows.SetSelRow(1);
  tower->OnBtnchallengeClick();
  EXPECT_EQ(Bodies(CDlgTheOne::kOpChallenge), std::vector<Json::Value>{Parse(R"({"type":1,"id":11})")});

  // A refusal or any result of the challenge is shown, "c_op" as text too.
  herotest::ClearAlert();
  Reply(R"({"op":104,"c_op":"1019","ret":5,"errstr":"No challenges left"})");
  EXPECT_EQ(Alert(), "No challenges left");
  herotest::ClearAlert();
  Reply(R"({"op":104,"c_op":1007,"ret":5,"errstr":"other"})");
  EXPECT_EQ(Alert(), "");

  // A war id that is no plain number sends nothing.
  GetUI()->SetShow(tower->GetHandle(), true, true);
  this->Mark();
  Reply(R"({"op":1020,"warID":"7,\"cityID\":9"})");
  EXPECT_TRUE(Bodies(CDlgTheOne::kOpBattle).empty());
  Reply(R"({"op":1020,"warID":"8812"})");
  EXPECT_EQ(Bodies(CDlgTheOne::kOpBattle),
            std::vector<Json::Value>{Parse(R"({"id":8812,"cityID":0,"round":1,"step":0,"type":1,"arrangMode":1})")});
  EXPECT_EQ(CSystemDirector::getActiveScene()->getSceneID(), SCENE_BATTLE);
  EXPECT_EQ(g_battle->params.back(), std::make_pair(0, -1));
  EXPECT_FALSE(tower->isVisible());

  // The war records: shown as they were, without a code; this one hides.
  GetUI()->SetShow(tower->GetHandle(), true, true);
  tower->OnBtnrecordClick();
  testsupport::RecordingParamDialog* shown = records.Get(CDlgTheOne::kDlgWarRecords);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->IsVisible());
  EXPECT_TRUE(shown->params.empty());
  EXPECT_FALSE(tower->isVisible());
}

}  // namespace older_tower_test
