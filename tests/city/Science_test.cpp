// The science list asks the technologies (op 221), fills one row per
// technology in place, buys a level (op 223) or opens the soldier type
// choice, whose rows choose a type (op 229); each success asks the list
// again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CityBuildTestSupport.h"
#include "army/Dlgchoose.h"
#include "city/Dlgarmschoice.h"
#include "city/Dlgscience.h"
#include "city/Dlgscienceinside.h"
#include "hud/HudText.h"
#include "ui/TString.h"

namespace science_test {

// Each record drives one case: 10 can be bought, 11 is held back with a reason, 12 brings a list
// of soldier types, 13 has "soldierID" 0. Rows follow the order of the array, so Row(0) is
// technology 10 and Row(2) is 12; the tests rely on these positions.
const char* const kTechs = R"({"op":222,"techs":[
  {"id":10,"level":2,"coin":800,"canUpgrade":true},
  {"id":11,"level":1,"coin":900,"canUpgrade":false,"reason":"Level too low"},
  {"id":12,"level":0,"coin":300,"canUpgrade":true,"soldierIDs":[3,1,5]},
  {"id":13,"level":4,"coin":70,"canUpgrade":true,"soldierID":0}]})";

class ScienceTest : public citybuildtest::ServerSuite<> {
 protected:
  // A failed assertion here keeps the test body from running, so the tests use list without
  // checking it again.
  void SetUp() override {
    citytest::MakeGameApp();
    list = citybuildtest::Dialog<CDlgscience>(CDlgscience::IDD);
    ASSERT_NE(list, nullptr);
  }
  // Null when the cell holds another kind of dialog. The rows exist only after an op 222 reply has
  // filled the list, so deliver one before calling this.
  CDlgscienceinside* Row(int row) { return dynamic_cast<CDlgscienceinside*>(list->m_list.GetColObj(row, 0)); }
  // Window texts are held in GB encoding while HudText and the literals here are UTF-8, so the
  // expected text is converted first. Returning a std::string also makes EXPECT_EQ compare the
  // letters, not the pointers.
  static std::string Gb(const std::string& utf8) { return CTString::UTF82GB(utf8.c_str()); }

  CDlgscience* list = nullptr;
};

TEST_F(ScienceTest, OpeningAsksTheListWhichFillsOneRowPerTechnology) {
  list->SetParam(0, nullptr);
  EXPECT_EQ(citybuildtest::SentTexts(*s_link, 221), (std::vector<std::string>{""}));
  citytest::Deliver(citytest::Parse(kTechs));
  ASSERT_EQ(list->m_list.GetRowCount(), 4);
  CDlgscienceinside* first = Row(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->TechID(), 10);
  EXPECT_STREQ(first->m_stLevel.GetWindowText(), "Lv.2");
  EXPECT_STREQ(first->m_stPrice.GetWindowText(), "800");
  // The text ids follow the technology id: 2000000 + 10 * 100 + 1 = 2001001 is the name and + 2
  // the description. Technology 13 gives 2001301 in the same way.
  EXPECT_EQ(first->m_stName.GetWindowText(), Gb(HudText(2001001)));
  EXPECT_EQ(first->m_stDesc.GetWindowText(), Gb(HudText(2001002)));
  EXPECT_EQ(first->m_btnUpgrade.GetStatus(), 0);
  EXPECT_TRUE(first->m_stPriceCaption.IsVisible());
  EXPECT_FALSE(first->m_stReason.IsVisible());

  CDlgscienceinside* second = Row(1);
  EXPECT_EQ(second->m_btnUpgrade.GetStatus(), 2);
  // The reason stands in the price's place: no price under its letters.
  EXPECT_FALSE(second->m_stPriceCaption.IsVisible());
  EXPECT_FALSE(second->m_imgPrice.IsVisible());
  EXPECT_FALSE(second->m_stPrice.IsVisible());
  EXPECT_TRUE(second->m_stReason.IsVisible());
  EXPECT_STREQ(second->m_stReason.GetWindowText(), "Level too low");

  // A record with "soldierID" 0 keeps the technology's own texts.
  EXPECT_EQ(Row(3)->m_stName.GetWindowText(), Gb(HudText(2001301)));

  // Fewer records fill the first rows in place and leave the last ones.
  citytest::Deliver(citytest::Parse(R"({"op":222,"techs":[{"id":11,"level":2,"coin":950,"canUpgrade":true}]})"));
  // One record arrived for four rows: row 0 turns from technology 10 into 11, while rows 1 to 3
  // keep what they showed. The row objects are reused, so first and second stay valid.
  ASSERT_EQ(list->m_list.GetRowCount(), 4);
  EXPECT_EQ(Row(0), first);
  EXPECT_EQ(first->TechID(), 11);
  EXPECT_EQ(first->m_btnUpgrade.GetStatus(), 0);
  EXPECT_STREQ(Row(3)->m_stLevel.GetWindowText(), "Lv.4");
  EXPECT_EQ(second->m_btnUpgrade.GetStatus(), 2);
  // The empty record only holds place 0, so that the second record reaches row 1 and lifts its
  // earlier refusal.
  citytest::Deliver(citytest::Parse(R"({"op":222,"techs":[{},{"id":11,"level":2,"canUpgrade":true}]})"));
  EXPECT_EQ(second->m_btnUpgrade.GetStatus(), 0);  // upgradable again
  EXPECT_FALSE(second->m_stReason.IsVisible());
  EXPECT_TRUE(second->m_stPrice.IsVisible());
}

TEST_F(ScienceTest, UpgradingSendsTheTechnologyAndItsSuccessAsksAgain) {
  // The list is filled without SetParam, so no opening request 221 is sent and the one counted
  // below can only come from the successful upgrade.
  citytest::Deliver(citytest::Parse(kTechs));
  Row(0)->OnBtnuplevelbtnClick();
  EXPECT_EQ(citybuildtest::SentTexts(*s_link, 223), (std::vector<std::string>{"{\"op\":223,\"techID\":10}"}));
  citytest::Deliver(citytest::Parse(R"({"op":104,"ret":2,"c_op":223})"));  // refused: nothing
  EXPECT_TRUE(citybuildtest::Sent(*s_link, 221).empty());
  citytest::Deliver(citytest::Parse(R"({"op":104,"ret":0,"c_op":223})"));
  EXPECT_EQ(citybuildtest::Sent(*s_link, 221).size(), 1u);
  EXPECT_EQ(citybuildtest::Sent(*s_link, 201).size(), 1u);
}

TEST_F(ScienceTest, ChoiceModeListsTheSoldierTypesInOrderAndTheirChoiceIsSent) {
  citytest::Deliver(citytest::Parse(kTechs));
  CDlgscienceinside* drill = Row(2);
  ASSERT_TRUE(drill->ChoiceMode());
  EXPECT_EQ(drill->m_btnUpgrade.GetWindowText(), Gb("Choose"));
  // A later record without the types keeps the choice.
  citytest::Deliver(citytest::Parse(R"({"op":222,"techs":[{},{},{"id":12,"level":1,"canUpgrade":true}]})"));
  // Two empty records take up rows 0 and 1, so technology 12 meets its own row again.
  ASSERT_TRUE(drill->ChoiceMode());

  // The same button that buys a level elsewhere opens the soldier type dialog in choice mode, and
  // no op 223 goes out.
  drill->OnBtnuplevelbtnClick();
  EXPECT_TRUE(citybuildtest::Sent(*s_link, 223).empty());
  auto* choice = citybuildtest::Dialog<CDlgarmschoice>(CDlgarmschoice::IDD);
  ASSERT_NE(choice, nullptr);
  EXPECT_TRUE(choice->IsVisible());
  std::vector<int> types;
  for (int r = 0; r < choice->m_list.GetRowCount(); ++r) {
    auto* row = dynamic_cast<CDlgchoose*>(choice->m_list.GetColObj(r, 0));
    ASSERT_NE(row, nullptr);
    types.push_back(row->SoldierID());
  }
  // The types keep the server's order 3, 1, 5 and are not sorted, so row 0 is type 3, with its
  // name at 5000000 + 3 * 100 + 1 = 5000301.
  EXPECT_EQ(types, (std::vector<int>{3, 1, 5}));
  auto* archers = dynamic_cast<CDlgchoose*>(choice->m_list.GetColObj(0, 0));
  EXPECT_EQ(archers->m_stName.GetWindowText(), Gb(HudText(5000301)));
  EXPECT_EQ(archers->m_stDesc.GetWindowText(), Gb(HudText(5000302)));

  archers->OnBtnchooseClick();
  EXPECT_EQ(citybuildtest::SentTexts(*s_link, 229), (std::vector<std::string>{"{\"soldierID\":3}"}));
  // A refusal leaves the dialog open; only ret 0 closes it and asks the list again. Unlike a
  // bought level, a choice sends no op 201.
  citytest::Deliver(citytest::Parse(R"({"op":104,"ret":1,"c_op":229})"));
  EXPECT_TRUE(choice->IsVisible());
  citytest::Deliver(citytest::Parse(R"({"op":104,"ret":0,"c_op":229})"));
  EXPECT_FALSE(choice->IsVisible());
  EXPECT_EQ(citybuildtest::Sent(*s_link, 221).size(), 1u);
  EXPECT_TRUE(citybuildtest::Sent(*s_link, 201).empty());
}

}  // namespace science_test
