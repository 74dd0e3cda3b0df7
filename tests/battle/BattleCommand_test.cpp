// The troop tip and the command menu of the battlefield: the tip shows the
// record's troop, each figure beside the caption that names it, and keeps
// what it showed for an unknown troop; each menu button opens its dialog
// with its codes or drives the grid; disbanding asks first and a result
// hides the menu only on success.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BattleDialogTestSupport.h"
#include "SharedProcess.h"
#include "battle/CrossObj.h"
#include "battle/DlgArmyTip.h"
#include "battle/DlgBattleCmd.h"
#include "core/MultLangController.h"
#include "core/SysResManager.h"

namespace battlecommand_test {

namespace bd = battledlgtest;
using Params = std::vector<std::pair<int, int>>;

class BattleCommandTest : public armytest::ArmySuiteT<true> {
 protected:
  void SetUp() override {
    armytest::ArmySuiteT<true>::SetUp();
    bd::Record({bd::Troop(41, 501, bd::kOwnUser, L"Ada", 1, 300), bd::Troop(42, 502, 77, L"Bo", 2, 200)}, 4);
    menu = hudtest::Make<CDlgBattleCmd>(CDlgBattleCmd::IDD);
    ASSERT_NE(menu, nullptr);
    IUI* ui = GetUI();
    ui->SetShow(menu->GetHandle(), true, true);
    ui->SetParam(menu->GetHandle(), 0, HeroParam(41));
    ui->SetParam(menu->GetHandle(), 1, HeroParam(7));
  }
  CDlgBattleCmd* menu = nullptr;
};

SHARES_A_PROCESS(BattleCommandTest);

TEST_F(BattleCommandTest, TheTipShowsTheRecordsTroopAndKeepsItForAnUnknownTroop) {
  CDlgArmyTip* tip = hudtest::Make<CDlgArmyTip>(CDlgArmyTip::IDD);
  ASSERT_NE(tip, nullptr);
  GetUI()->SetParam(tip->GetHandle(), 0, HeroParam(41));
  EXPECT_EQ(Text(tip->m_stHero), "Ada");
  EXPECT_EQ(Text(tip->m_stLevel), "Lv.12");
  EXPECT_EQ(Text(tip->m_stAttr[0]), "10");
  EXPECT_EQ(Text(tip->m_stAttr[5]), "60");
  EXPECT_EQ(Text(tip->m_stPlayer), "Pat");
  EXPECT_EQ(Text(tip->m_stCorps), "Oak");
  IMultLangController* lang = getIMultLangController();
  EXPECT_EQ(Text(tip->m_stSoldiers),
            std::string(lang->get_SysResStringByID(5000101)) + " " + lang->get_SysResStringByID(57040055) + " 300");
  EXPECT_EQ(Text(tip->m_stFormation), lang->get_SysResStringByID(57020101));
  EXPECT_EQ(Text(tip->m_stSkill), "--");
  EXPECT_EQ(Text(tip->m_stRes[3]), "400");
  EXPECT_FALSE(tip->m_imgBuff[0].IsVisible());
  GetUI()->SetParam(tip->GetHandle(), 0, HeroParam(99));
  EXPECT_EQ(Text(tip->m_stHero), "Ada");
  // A troop in no formation (0, as the record sends it) says so as the
  // skill line does, rather than leaving the line blank.
  bf_troops loose = bd::Troop(43, 503, bd::kOwnUser, L"Cy", 1, 100);
  loose.formationID = 0;
  bd::Record({loose}, 4);
  GetUI()->SetParam(tip->GetHandle(), 0, HeroParam(43));
  EXPECT_EQ(Text(tip->m_stHero), "Cy");
  EXPECT_EQ(Text(tip->m_stFormation), "--");
}

// What each figure of the troop record means, by its caption's text: the
// hero's force, govern, intelligence and politics, his attack and defence,
// then the four carried resources (wood, stone, iron, crop).
struct FigureCase {
  int caption;  // the language text of the caption that names it
  int value;    // what the record gives for it
};

// The caption a player reads a number by: the nearest on its row to its
// left, or in its column above it.
CCtrlStatic* CaptionOf(CDlgArmyTip& tip, const CCtrlStatic& value) {
  CCtrlStatic* best = nullptr;
  int nearest = 0;
  const K5_RECT& v = value.GetClientRect();
  for (CCtrlStatic& caption : tip.m_stCaptions) {
    const K5_RECT& c = caption.GetClientRect();
    int gap = -1;
    if (c.top == v.top && c.right <= v.left) gap = v.left - c.right;
    if (c.left == v.left && c.bottom <= v.top) gap = v.top - c.bottom;
    if (gap < 0 || (best && gap >= nearest)) continue;
    best = &caption;
    nearest = gap;
  }
  return best;
}

TEST_F(BattleCommandTest, EveryFigureOfTheTipStandsBesideTheCaptionThatNamesIt) {
  bf_troops troop = bd::Troop(41, 501, bd::kOwnUser, L"Ada", 1, 300);
  const FigureCase figures[] = {{20300001, 55}, {20300002, 64}, {20300003, 83}, {20300004, 77}, {20300005, 110},
                                {20300006, 90}, {20300012, 101}, {20300013, 102}, {20300014, 103}, {20300015, 104}};
  for (int i = 0; i < 6; ++i) troop.attrs[i] = figures[i].value;
  for (int i = 0; i < 4; ++i) troop.res[i] = figures[6 + i].value;
  bd::Record({troop}, 4);
  CDlgArmyTip* tip = hudtest::Make<CDlgArmyTip>(CDlgArmyTip::IDD);
  ASSERT_NE(tip, nullptr);
  GetUI()->SetParam(tip->GetHandle(), 0, HeroParam(41));
  IMultLangController* lang = getIMultLangController();
  std::vector<CCtrlStatic*> values;
  for (CCtrlStatic& v : tip->m_stAttr) values.push_back(&v);
  for (CCtrlStatic& v : tip->m_stRes) values.push_back(&v);
  for (size_t i = 0; i < values.size(); ++i) {
    CCtrlStatic* caption = CaptionOf(*tip, *values[i]);
    ASSERT_NE(caption, nullptr) << "no caption beside " << figures[i].value;
    EXPECT_EQ(Text(*caption) + " " + Text(*values[i]),
              std::string(lang->get_SysResStringByID(figures[i].caption)) + " " + std::to_string(figures[i].value));
  }
}

TEST_F(BattleCommandTest, SetParamTakesTheTroopsHeroAndTheRecordsKind) {
  EXPECT_EQ(menu->TroopID(), 41);
  EXPECT_EQ(menu->HeroID(), 501);
  EXPECT_EQ(menu->CityID(), 7);
  EXPECT_EQ(menu->BattleType(), 4);
  GetUI()->SetParam(menu->GetHandle(), 0, HeroParam(99));
  EXPECT_EQ(menu->TroopID(), 99);
  EXPECT_EQ(menu->HeroID(), 501);
}

// One button: the dialog it opens, the codes it passes, whether it shows
// that dialog and whether the menu stays.
struct ButtonCase {
  const char* name;
  int button;  // the control id of the button
  int dialog;
  Params params;
  bool shown;
  bool menuStays;
};

class BattleCommandButtonTest : public BattleCommandTest, public ::testing::WithParamInterface<ButtonCase> {};

SHARES_A_PROCESS(BattleCommandButtonTest);

TEST_P(BattleCommandButtonTest, OpensItsDialogWithItsCodes) {
  const ButtonCase& c = GetParam();
  testsupport::ScopedTestDialog<bd::Recorder> target(c.dialog);
  switch (c.button) {
    case CDlgBattleCmd::IDC_BTN_MARCH: menu->OnBtnmarchClick(); break;
    case CDlgBattleCmd::IDC_BTN_SUPPLY: menu->OnBtnsupplyClick(); break;
    case CDlgBattleCmd::IDC_BTN_REWEAVE: menu->OnBtnreweaveClick(); break;
    case CDlgBattleCmd::IDC_BTN_HERO: menu->OnBtnheroClick(); break;
    case CDlgBattleCmd::IDC_BTN_GRANARY: menu->OnBtngranaryClick(); break;
    default: FAIL() << c.button;
  }
  ASSERT_NE(target.Get(), nullptr);
  EXPECT_EQ(target.Get()->params, c.params);
  EXPECT_EQ(!target.Get()->shows.empty() && target.Get()->shows.back(), c.shown);
  EXPECT_EQ(menu->IsVisible(), c.menuStays);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, BattleCommandButtonTest,
    ::testing::Values(
        ButtonCase{"March", CDlgBattleCmd::IDC_BTN_MARCH, 190, {{0, 0}, {2, 501}, {110, 7}}, true, true},
        ButtonCase{"Supply", CDlgBattleCmd::IDC_BTN_SUPPLY, 204, {{0, 41}}, false, false},
        ButtonCase{"Reweave", CDlgBattleCmd::IDC_BTN_REWEAVE, 168, {{2, 501}, {3, -1}, {4, 3}}, true, true},
        ButtonCase{"Hero", CDlgBattleCmd::IDC_BTN_HERO, 262, {{233, 501}}, true, true},
        ButtonCase{"Granary", CDlgBattleCmd::IDC_BTN_GRANARY, 117, {{0, 7}}, true, true}),
    [](const ::testing::TestParamInfo<ButtonCase>& i) { return std::string(i.param.name); });

TEST_F(BattleCommandTest, MoveAndSupplyDriveTheGrid) {
  CCrossObj grid(Get_GameMap());
  Vela_GLOBAL_DATA::m_battleJson.op = 902;
  grid.SetBattleJson(&Vela_GLOBAL_DATA::m_battleJson);
  GetUI()->SetParam(menu->GetHandle(), 2, &grid);
  menu->OnBtnsupplyClick();
  EXPECT_TRUE(grid.IsSupplyMode());
  GetUI()->SetShow(menu->GetHandle(), true, true);
  menu->OnBtnmoveClick();
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_TRUE(grid.IsDragging());
}

TEST_F(BattleCommandTest, DisbandAsksFirstAndOnlyASuccessHidesTheMenu) {
  testsupport::ScriptedMessageBox boxes;
  menu->OnBtndisbandClick();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, getSysResManager()->GetIniString(53, 189, 1));
  EXPECT_EQ(boxes.boxes[0].mode, 1);
  ASSERT_TRUE(boxes.Answer(0));
  EXPECT_EQ(Ops(), (std::vector<int>{}));
  menu->OnBtndisbandClick();
  ASSERT_TRUE(boxes.Answer(1));
  EXPECT_EQ(Bodies(903), (std::vector<std::string>{R"({"troopID":41,"type":4})"}));
  herotest::Reply(R"({"op":104,"c_op":903,"ret":3})");
  EXPECT_TRUE(menu->IsVisible());
  herotest::Reply(R"({"op":104,"c_op":907,"ret":0})");
  EXPECT_TRUE(menu->IsVisible());
  herotest::Reply(R"({"op":104,"c_op":903,"ret":0})");
  EXPECT_FALSE(menu->IsVisible());
}

}  // namespace battlecommand_test
