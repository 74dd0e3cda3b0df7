// The battlefield information panels: the battle's kind sets the title and
// whether the action button marches or finishes the battle at once; the
// bodies list the own troops and show the step; the follow box steers the
// camera; the panels slide open and shut on the test clock, on the wide
// screen 544 pixels right of their laid-out place.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BattleDialogTestSupport.h"
#include "SharedProcess.h"
#include "battle/ArmyObj.h"
#include "battle/DlgBattlefieldInfo.h"
#include "core/MultLangController.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "platform/Clock.h"

namespace battlefieldinfo_test {

namespace bd = battledlgtest;
using Params = std::vector<std::pair<int, int>>;

class BattlefieldInfoTest : public armytest::ArmySuiteT<true> {
 protected:
  void SetUp() override {
    armytest::ArmySuiteT<true>::SetUp();
    bd::Record({bd::Troop(41, 501, bd::kOwnUser, L"Ada", 1, 300), bd::Troop(42, 502, 77, L"Bo", 2, 200),
                bd::Troop(43, 503, bd::kOwnUser, L"Cy", 2, 50)});
    Vela_GLOBAL_DATA::m_battleJson.steps.resize(6);
    info = hudtest::Make<CDlgBattlefieldInfo1>(CDlgBattlefieldInfo1::IDD);
    field = hudtest::Make<CDlgBattlefieldInfo>(CDlgBattlefieldInfo::IDD);
    ASSERT_TRUE(info && field);
  }
  static std::string Lang(int id) {
    const char* text = getIMultLangController()->get_SysResStringByID(id);
    return text ? text : "";
  }
  static std::string Cell(CCtrlList& list, int row, int col) {
    const char* gb = list.GetItemText(row, col);
    return CTString::GB2UTF8(gb ? gb : "");
  }
  // Runs the slide actions on the test clock.
  static void Run(int ms) {
    for (int t = 0; t < ms; t += 20) {
      platform::ClockAdvanceMs(20);
      IActionManager::ProcessAllActions();
    }
  }
  CDlgBattlefieldInfo1* info = nullptr;
  CDlgBattlefieldInfo* field = nullptr;
};

// One kind of battle: its title, its button and whether it finishes now.
struct KindCase {
  const char* name;
  int kind;
  int titleId;  // 0: the city's name with the battlefield word; -1: empty
  int buttonId;
  bool finishNow;
};

class BattlefieldKindTest : public BattlefieldInfoTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BattlefieldKindTest, SetsTheTitleAndTheButtonsMode) {
  const KindCase& c = GetParam();
  Vela_GLOBAL_DATA::m_battleJson.type = c.kind;
  GetUI()->SetParam(info->GetHandle(), 0, nullptr);
  std::string title;
  if (c.titleId == 0) {
    title = getSysResManager()->GetCityName(7) + getSysResManager()->GetIniString(57, 600, 59);
  } else if (c.titleId > 0) {
    title = Lang(c.titleId);
  }
  EXPECT_EQ(Text(info->m_stTitle), title);
  EXPECT_EQ(CTString::GB2UTF8(info->m_btnGoto.GetWindowText()), Lang(c.buttonId));
  EXPECT_EQ(info->IsFinishNow(), c.finishNow);
  EXPECT_EQ(info->CityID(), c.kind == 0 ? 7 : -1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BattlefieldKindTest,
                         ::testing::Values(KindCase{"City", 0, 0, 58000066, false},
                                           KindCase{"Arena", 1, 58000241, 55100201, true},
                                           KindCase{"Tower", 2, 58000242, 55100201, true},
                                           KindCase{"Ladder", 3, 58000243, 55100201, true},
                                           KindCase{"Charge", 4, 58000244, 55100201, true},
                                           KindCase{"Cropland", 5, 58000245, 55100201, true},
                                           KindCase{"Later", 6, -1, 58000066, false}),
                         [](const ::testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class BattlefieldInfoFreshTest : public BattlefieldInfoTest {};

SHARES_A_PROCESS(BattlefieldInfoTest);

TEST_F(BattlefieldInfoTest, TheBodiesListTheOwnTroopsAndTheStep) {
  IUI* ui = GetUI();
  ui->SetParam(info->GetHandle(), 0, nullptr);
  CDlgBattlefieldInside1& body = info->m_dlgBody;
  EXPECT_EQ(Text(body.m_stText[1]), "1/6");
  EXPECT_EQ(Text(body.m_stText[3]), "3");
  ASSERT_EQ(body.m_list.GetRowCount(), 2);
  EXPECT_EQ(Cell(body.m_list, 0, 1), "Ada");
  // The soldier type and the count apart, as in the other panel.
  EXPECT_EQ(Cell(body.m_list, 1, 2), Lang(5000201) + " x50");
  // In the size of the panel's other texts, not the interface font's.
  for (int col : {1, 2}) {
    const CWndObject* cell = body.m_list.GetColObj(0, col);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetFontSize(), body.m_stText[1].GetFontSize()) << col;
  }
  EXPECT_EQ(Text(body.m_stText[5]), "2");
  ui->SetParam(info->GetHandle(), 9, HeroParam(4));
  EXPECT_EQ(Text(body.m_stText[1]), "4/6");

  ui->SetParam(field->GetHandle(), 0, nullptr);
  CDlgBattlefieldInside& cityBody = field->m_dlgBody;
  EXPECT_EQ(Cell(cityBody.m_list, 0, 2), Lang(5000101) + " x300");
  EXPECT_EQ(Text(cityBody.m_stText[13]), "2");

  // A record without own troops or steps.
  bd::Record({bd::Troop(42, 502, 77, L"Bo", 2, 200)});
  Vela_GLOBAL_DATA::m_battleJson.field.viewDroit = 4;
  Vela_GLOBAL_DATA::m_battleJson.field.wallHP = 900;
  ui->SetParam(info->GetHandle(), 0, nullptr);
  ui->SetParam(field->GetHandle(), 0, nullptr);
  EXPECT_EQ(Text(body.m_stText[1]), "0/0");
  EXPECT_EQ(body.m_list.GetRowCount(), 0);
  EXPECT_EQ(Text(body.m_stText[5]), "0");
  EXPECT_EQ(Text(cityBody.m_stText[3]), "900");
  EXPECT_EQ(Text(cityBody.m_stText[11]), "Rank 4");
}

TEST_F(BattlefieldInfoFreshTest, TheActionButtonMarchesOrFinishesThroughTheBox) {
  testsupport::ScopedTestDialog<bd::Recorder> march(190);
  testsupport::ScriptedMessageBox boxes;
  IUI* ui = GetUI();
  // Kind 1 then kind 0: the kind-0 battle marches to the record's city.
  Vela_GLOBAL_DATA::m_battleJson.type = 1;
  ui->SetParam(info->GetHandle(), 0, nullptr);
  Vela_GLOBAL_DATA::m_battleJson.type = 0;
  ui->SetParam(info->GetHandle(), 0, nullptr);
  info->OnBtngotoClick();
  ASSERT_NE(march.Get(), nullptr);
  EXPECT_EQ(march.Get()->params, (Params{{0, 0}, {110, 7}}));
  EXPECT_TRUE(boxes.boxes.empty());

  Vela_GLOBAL_DATA::m_battleJson.type = 2;
  ui->SetParam(info->GetHandle(), 0, nullptr);
  info->OnBtngotoClick();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, getSysResManager()->GetIniString(53, 232, 1));
  ASSERT_TRUE(boxes.Answer(0));
  EXPECT_EQ(Ops(), (std::vector<int>{}));
  info->OnBtngotoClick();
  ASSERT_TRUE(boxes.Answer(1));
  EXPECT_EQ(Bodies(1029), (std::vector<std::string>{R"({"warID":555})"}));
  herotest::Reply(R"({"op":104,"c_op":1029,"ret":2})");
  ISceneController* before = CSystemDirector::getActiveScene();
  EXPECT_TRUE(before == nullptr || before->getSceneID() != 1);
  herotest::Reply(R"({"op":104,"c_op":1029,"ret":0})");
  ASSERT_NE(CSystemDirector::getActiveScene(), nullptr);
  EXPECT_EQ(CSystemDirector::getActiveScene()->getSceneID(), 1);
}

TEST_F(BattlefieldInfoTest, TheFollowBoxSteersTheCameraOfTheTroops) {
  EXPECT_TRUE(info->m_chkFollow.GetChecked());
  info->m_chkFollow.SetChecked(false);
  info->OnBtnCheckBox();  // no troops object yet: nothing to steer
  // Troops that come after the box was switched off (a record answered
  // late) take its state as they register with the panel.
  CArmyObj troops(Get_GameMap());
  EXPECT_FALSE(troops.GetDynamicFocus());
  info->m_chkFollow.SetChecked(true);
  info->OnBtnCheckBox();
  EXPECT_TRUE(troops.GetDynamicFocus());
  info->m_chkFollow.SetChecked(false);
  info->OnBtnCheckBox();
  EXPECT_FALSE(troops.GetDynamicFocus());
  info->m_chkFollow.SetChecked(true);
  info->OnBtnCheckBox();
  EXPECT_TRUE(troops.GetDynamicFocus());
  GetUI()->SetParam(info->GetHandle(), 99, nullptr);
}

TEST_F(BattlefieldInfoFreshTest, PlacedByCodeThreeThePanelSlidesOpenOnTheWideScreenOffset) {
  const K5_RECT laid = info->Slide().Rect();
  int at[2] = {544, 40};
  GetUI()->SetParam(info->GetHandle(), 3, at);
  ASSERT_TRUE(info->Slide().IsWide());
  const K5_RECT rc = info->GetClientRect();
  EXPECT_EQ(rc.left, laid.left + 544);
  EXPECT_EQ(rc.top, 40);
  EXPECT_EQ(rc.bottom, laid.bottom + 40 - CDlgBattlefieldInfo1::kFullCut);
  EXPECT_TRUE(info->Slide().IsSliding());
  Run(100);
  EXPECT_GT(info->Slide().Cut(), 0);
  EXPECT_LT(info->Slide().Cut(), CDlgBattlefieldInfo1::kFullCut);
  Run(200);
  EXPECT_FALSE(info->Slide().IsSliding());
  EXPECT_TRUE(info->Slide().IsExpanded());
  EXPECT_EQ(info->GetClientRect().bottom, laid.bottom + 40);
}

// Below the expanded header the panel is placed folded: only its lower
// strip shows, and no slide opens it over the field.
TEST_F(BattlefieldInfoFreshTest, PlacedFoldedThePanelKeepsToItsLowerStrip) {
  const K5_RECT laid = info->Slide().Rect();
  int at[2] = {544, 176};
  GetUI()->SetParam(info->GetHandle(), CDlgBattlefieldInfo1::kCodePlaceFolded, at);
  Run(300);
  EXPECT_FALSE(info->Slide().IsSliding());
  EXPECT_FALSE(info->Slide().IsExpanded());
  const K5_RECT rc = info->GetClientRect();
  EXPECT_EQ(rc.top, 176);
  EXPECT_EQ(rc.bottom, laid.bottom + 176 - CDlgBattlefieldInfo1::kFullCut);
  // Its toggle still opens it.
  info->OnBtnpopbtnClick();
  Run(300);
  EXPECT_TRUE(info->Slide().IsExpanded());
  EXPECT_EQ(info->GetClientRect().bottom, laid.bottom + 176);
}

TEST_F(BattlefieldInfoTest, AToggleDuringASlideSwapsTheImageButStartsNoSecondSlide) {
  ASSERT_FALSE(field->Slide().IsExpanded());
  EXPECT_EQ(field->Slide().Cut(), CDlgBattlefieldInfo::kFullCut);
  const std::string first = field->m_btnPop2.GetBgAni() ? field->m_btnPop2.GetBgAni() : "";
  field->OnBtnpopbtnClick();
  EXPECT_TRUE(field->Slide().IsSliding());
  const std::string second = field->m_btnPop2.GetBgAni() ? field->m_btnPop2.GetBgAni() : "";
  EXPECT_NE(first, second);
  Run(100);
  field->OnBtnpopup2Click();
  EXPECT_EQ(field->m_btnPop2.GetBgAni() ? field->m_btnPop2.GetBgAni() : "", first);
  Run(200);
  EXPECT_TRUE(field->Slide().IsExpanded());
  EXPECT_EQ(field->Slide().Cut(), 0);
  field->OnBtnpopbtnClick();
  Run(300);
  EXPECT_FALSE(field->Slide().IsExpanded());
  EXPECT_EQ(field->Slide().Cut(), CDlgBattlefieldInfo::kFullCut);
}

TEST_F(BattlefieldInfoFreshTest, TheCityPanelOpensTheWeavingListAndRetitlesEveryFifthOfASecond) {
  testsupport::ScopedTestDialog<bd::Recorder> list(298);
  IUI* ui = GetUI();
  ui->SetParam(field->GetHandle(), 1, HeroParam(7));
  ui->SetParam(field->GetHandle(), 3, HeroParam(12));
  field->OnBtnweaveClick();
  ASSERT_NE(list.Get(), nullptr);
  EXPECT_EQ(list.Get()->params, (Params{{0, 7}, {3, 12}, {4, 3}}));
  EXPECT_EQ(Bodies(401), (std::vector<std::string>{""}));

  const std::string title = getSysResManager()->GetCityName(7) + getSysResManager()->GetIniString(57, 600, 59);
  const K5_POS origin{0, 0};
  const K5_RECT rect{0, 0, 10, 10};
  field->m_stTitle.SetWindowText("");
  platform::ClockAdvanceMs(150);
  field->DoPaintForeground(origin, rect, rect, origin);
  EXPECT_EQ(Text(field->m_stTitle), "");
  platform::ClockAdvanceMs(100);
  field->DoPaintForeground(origin, rect, rect, origin);
  EXPECT_EQ(Text(field->m_stTitle), title);
}

}  // namespace battlefieldinfo_test
