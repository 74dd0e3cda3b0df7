// The attack and defence tactics against the scripted server: a batch from
// the march setup and a single troop from the weaving editor, exactly as
// sent; a troop's reply selecting the orders, the reset, a reply without a
// policy, and what a success does.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "ArmyTestSupport.h"
#include "SharedProcess.h"
#include "army/Dlgatkdefbg.h"

namespace tactics_test {

using Params = std::vector<std::pair<int, int>>;

// Openers address the frame by its handle, while the combos and check boxes under test belong to
// the editor inside it. A batch from the march setup brings a list of heroes; a single troop
// brings one hero, its mode and the reply that holds its tactics.
class TacticsTest : public armytest::ArmySuiteT<true> {
 protected:
  void SetUp() override {
    armytest::ArmySuiteT<true>::SetUp();
    frame = hudtest::Make<CDlgatkdefbg>(CDlgatkdefbg::IDD);
    ASSERT_NE(frame, nullptr);
    editor = &frame->m_dlgEditor;
  }
  // A hidden dialog lets replies pass, as the last test of this suite shows, so hiding it here
  // keeps it from reacting to the replies of a later test in the same process.
  void TearDown() override {
    GetUI()->SetShow(frame->GetHandle(), false, false);
    armytest::ArmySuiteT<true>::TearDown();
  }
  // Opened as the weaving editor opens it.
  void OpenForTroop(int hero, int mode, const Json::Value& reply) {
    IUI* ui = GetUI();
    const int h = frame->GetHandle();
    // Shown before the codes are handed over, the reverse of the batch test below. The reply goes
    // last, when the hero and the mode are already set. Callers pass a temporary, so its address
    // holds good just for this call.
    ui->SetShow(h, true, true);
    ui->SetParam(h, 0, HeroParam(hero));
    ui->SetParam(h, 1, HeroParam(mode));
    ui->SetParam(h, 2, HeroParam(3));
    ui->SetParam(h, 3, HeroParam(1));
    ui->SetParam(h, 5, HeroParam(0));
    ui->SetParam(h, 4, const_cast<Json::Value*>(&reply));
  }
  // Rows count from 0 while the orders in a request count from 1, so order 4 is row 3. Row -1
  // means that nothing is selected.
  std::vector<int> Rows(CCtrlComboBox* combos, int n) {
    std::vector<int> rows;
    for (int i = 0; i < n; ++i) rows.push_back(CDlgadinsidebg::SelectedRow(combos[i]));
    return rows;
  }

  CDlgatkdefbg* frame = nullptr;
  CDlgadinsidebg* editor = nullptr;
};

SHARES_A_PROCESS(TacticsTest);

TEST_F(TacticsTest, TheMarchSetupsBatchSendsTheTickedHeroesInOrderWithTypeNone) {
  const std::vector<int> ticked{12, 15, 30};
  IUI* ui = GetUI();
  const int h = frame->GetHandle();
  ui->SetParam(h, 1, HeroParam(kWeaveMarch));
  ui->SetParam(h, 3, HeroParam(1));
  ui->SetParam(h, 5, HeroParam(1));
  ui->SetParam(h, 6, const_cast<std::vector<int>*>(&ticked));
  ui->SetShow(h, true, true);
  hudtest::Click(frame->m_btnConfirm);
  // Nothing was chosen here, so these are the defaults, the same ones the reset brings back. The
  // body is compared as one string: the order of the keys and the space before the closing brace
  // count too.
  EXPECT_EQ(Bodies(409), (std::vector<std::string>{
                             "{\"ids\":[12,15,30],\"type\":0,\"defensePolicy\":0,\"defenseOrder\":[2,1,3,4],"
                             "\"defenseTactics\":1,\"attackPolicy\":0,\"attackOrder\":[2,1,3,4],\"attackTactics\":1 }"}));
  herotest::Reply(R"({"op":104,"ret":0,"c_op":409})");
  ISysResManager* res = getSysResManager();
  // Two messages in this order; the second begins with the number of heroes ticked, here 3.
  EXPECT_EQ(alerts->texts, (std::vector<std::string>{res->GetIniString(53, 244, 1),
                                                      std::string("3") + res->GetIniString(57, 600, 78)}));
  EXPECT_FALSE(frame->IsVisible());
}

TEST_F(TacticsTest, ATroopsTacticsAreLoadedSentForItsHeroAndSuccessAsksTheEditorAgain) {
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> weave{CDlgadinsidebg::kDlgEditor};
  OpenForTroop(7, kWeaveTower, herotest::Parse(R"({"op":406,"attackPolicy":1,"attackTactics":4,
      "defensePolicy":0,"defenseTactics":0,"attackOrder":[4,3,2,1],"defenseOrder":[1,2,3]})"));
  EXPECT_EQ(Rows(editor->m_comboAttackOrder, 4), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(Rows(editor->m_comboDefendOrder, 4), (std::vector<int>{0, 1, 2, -1}));  // a missing one counts 0
  EXPECT_EQ(editor->m_comboAttackOrder[0].GetText(), Gb(getSysResManager()->GetIniString(57, 600, 70)));
  EXPECT_TRUE(editor->m_checkAttack.GetChecked());
  EXPECT_FALSE(editor->m_checkDefend.GetChecked());
  EXPECT_EQ(CDlgadinsidebg::SelectedRow(editor->m_comboAttackTactics), 4);
  // Two places given the same order send it twice.
  CDlgadinsidebg::SelectRow(editor->m_comboDefendOrder[3], 0);
  hudtest::Click(frame->m_btnConfirm);
  // The one hero still goes as a list, now with type 1 where the batch had 0. A ticked check box
  // is sent as policy 1, an unticked one as 0.
  EXPECT_EQ(Bodies(409), (std::vector<std::string>{
                             "{\"ids\":[7],\"type\":1,\"defensePolicy\":0,\"defenseOrder\":[1,2,3,1],"
                             "\"defenseTactics\":0,\"attackPolicy\":1,\"attackOrder\":[4,3,2,1],\"attackTactics\":4 }"}));
  herotest::Reply(R"({"op":104,"ret":0,"c_op":409})");
  EXPECT_EQ(weave.Get(), nullptr);  // only mode 2 asks the editor again

  OpenForTroop(8, kWeaveHero, herotest::Parse(R"({"op":406,"attackPolicy":0})"));
  hudtest::Click(frame->m_btnConfirm);
  herotest::Reply(R"({"op":104,"ret":0,"c_op":409})");
  ASSERT_NE(weave.Get(), nullptr);
  // Code 405 makes the weaving editor request its troop again, which TroopRequestTest checks from
  // the other side.
  EXPECT_EQ(weave.Get()->params, (Params{{405, 1}}));
  EXPECT_EQ(alerts->texts.back(), std::string("1") + getSysResManager()->GetIniString(57, 600, 78));
}

TEST_F(TacticsTest, AReplyWithoutAPolicyKeepsWhatIsShownAndResetRestoresTheDefaults) {
  OpenForTroop(7, kWeaveCity, herotest::Parse(R"({"op":406,"attackPolicy":1,"attackTactics":5,
      "defensePolicy":1,"defenseTactics":3,"attackOrder":[4,3,2,1],"defenseOrder":[4,3,2,1]})"));
  // Neither policy is in this reply, so the orders and the defence tactics below can only come
  // from the reply before it.
  OpenForTroop(7, kWeaveCity, herotest::Parse(R"({"op":406,"attackTactics":0})"));
  EXPECT_EQ(Rows(editor->m_comboAttackOrder, 4), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(CDlgadinsidebg::SelectedRow(editor->m_comboDefendTactics), 3);
  EXPECT_TRUE(editor->m_checkDefend.GetChecked());

  hudtest::Click(frame->m_btnReset);
  // Rows 1, 0, 2, 3 stand for the orders 2, 1, 3, 4.
  EXPECT_EQ(Rows(editor->m_comboAttackOrder, 4), (std::vector<int>{1, 0, 2, 3}));
  EXPECT_EQ(Rows(editor->m_comboDefendOrder, 4), (std::vector<int>{1, 0, 2, 3}));
  EXPECT_EQ(CDlgadinsidebg::SelectedRow(editor->m_comboAttackTactics), 1);
  EXPECT_EQ(editor->m_comboDefendTactics.GetText(), Gb(getSysResManager()->GetIniString(57, 600, 72)));
  EXPECT_FALSE(editor->m_checkAttack.GetChecked());
}

TEST_F(TacticsTest, RefusalsAreShownByBothAndWhileHiddenNothingIsHeard) {
  OpenForTroop(7, kWeaveCity, herotest::Parse(R"({"op":406})"));
  // One reply gives two alerts because the frame and the editor each show the refusal. The dialog
  // stays open.
  herotest::Reply(R"({"op":104,"ret":5,"c_op":409,"errstr":"No"})");
  EXPECT_EQ(alerts->texts, (std::vector<std::string>{"No", "No"}));
  EXPECT_TRUE(frame->IsVisible());
  // Closing hides the dialog, so the late reply adds no third alert, neither its own text nor the
  // success message.
  frame->OnBtncloseClick();
  herotest::Reply(R"({"op":104,"ret":0,"c_op":409,"errstr":"Late"})");
  EXPECT_EQ(alerts->texts.size(), 2u);
}

}  // namespace tactics_test
