// Role creation: the request body with an escaped name, the portrait and
// sex rules, the state list's regions, and the helpers of the state choice.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "AlertRecord.h"
#include "HudTestSupport.h"
#include "SharedProcess.h"
#include "hud/DlgCreateRole.h"
#include "hud/DlgForce.h"
#include "platform/JsonGet.h"

namespace rolecreation_test {

SHARES_A_PROCESS(CreateRoleRequestTest);

// The four numbers differ from one another, so two swapped arguments would show up in the parsed
// body.
TEST(CreateRoleRequestTest, TheNameIsEscapedAndTheBodyIsJson) {
  // The last name would, if pasted in unescaped, end the string and add a second "state" of 9 and
  // a member "x". The checks for state 3 and for exactly five members catch that; the others cover
  // quotes, backslashes, control characters and UTF-8 bytes.
  for (const std::string& name : {std::string("plain"), std::string("q\"uo\\te"), std::string("ctl\n\x01"),
                                 std::string("\xe5\x90\x8d\xe5\xad\x97"), std::string("\",\"state\":9,\"x\":\"")}) {
    std::string body;
    ASSERT_TRUE(BuildCreateRoleRequest(name, 3, 4, 2, 5, body)) << name;
    Json::Value v;
    ASSERT_TRUE(jsonget::Parse(body.data(), body.size(), v)) << body;
    EXPECT_EQ(v["name"].asString(), name);
    EXPECT_EQ(v["state"].asInt(), 3);
    EXPECT_EQ(v["icon"].asInt(), 4);
    EXPECT_EQ(v["sex"].asInt(), 2);
    EXPECT_EQ(v["feature"].asInt(), 5);
    EXPECT_EQ(v.size(), 5u);
  }
  std::string body;
  // A name of 5000 bytes must be refused through the return value, not cut short.
  EXPECT_FALSE(BuildCreateRoleRequest(std::string(5000, 'n'), 0, 1, 1, 1, body));
}

class CreateRoleTest : public ::testing::Test {
 protected:
  hudtest::Screen screen;
};

SHARES_A_PROCESS(CreateRoleTest);

// Sex 1 has portraits 1 to 9 and sex 2 has 10 to 19. Going back from 1 gives 9 and back from 10
// gives 19, so the buttons never cross into the other range; changing the sex goes to the first
// portrait of the new one.
TEST_F(CreateRoleTest, PortraitsWrapWithinTheirSexAndSwitchingSexResets) {
  CDlgCreateRole* dlg = hudtest::Make<CDlgCreateRole>(CDlgCreateRole::IDD);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->GetPortrait(), 1);
  EXPECT_EQ(dlg->GetFeature(), 1);
  dlg->OnBtnPrevClick();
  EXPECT_EQ(dlg->GetPortrait(), 9);
  dlg->OnBtnNextClick();
  EXPECT_EQ(dlg->GetPortrait(), 1);
  dlg->OnBtnSex2Click();
  EXPECT_EQ(dlg->GetPortrait(), 10);
  dlg->OnBtnPrevClick();
  EXPECT_EQ(dlg->GetPortrait(), 19);
  dlg->OnBtnNextClick();
  EXPECT_EQ(dlg->GetPortrait(), 10);
  dlg->OnBtnSex1Click();
  EXPECT_EQ(dlg->GetPortrait(), 1);
  EXPECT_EQ(dlg->GetSex(), 1);
  // The state id travels in the pointer argument itself: the 4 is cast to a pointer and is not an
  // address to read from.
  dlg->SetParam(CDlgCreateRole::kCodeStateId, reinterpret_cast<void*>(static_cast<intptr_t>(4)));
  EXPECT_EQ(dlg->GetStateId(), 4);
}

// Enter with no name typed says why nothing happens, as the account box
// does for an empty account.
TEST_F(CreateRoleTest, EnterWithoutANameSaysWhy) {
  // Stands ready before the dialog acts, so that the box opened by Enter is recorded for the
  // checks below.
  testsupport::ScriptedMessageBox boxes;
  CDlgCreateRole* dlg = hudtest::Make<CDlgCreateRole>(CDlgCreateRole::IDD);
  ASSERT_NE(dlg, nullptr);
  dlg->m_editName.Clear();
  dlg->OnBtnEnterClick();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Please enter your role name.");
  EXPECT_EQ(boxes.boxes[0].mode, 0);
}

TEST_F(CreateRoleTest, RegionsFollowTheOfferedStateNames) {
  CDlgForce* dlg = hudtest::Make<CDlgForce>(CDlgForce::IDD);
  ASSERT_NE(dlg, nullptr);
  dlg->SetParam(0, nullptr);
  Json::Value none;
  none["op"] = 208;
  none["states"] = Json::Value(Json::arrayValue);
  // An empty list is a valid reply: every region must be disabled and every state box hidden.
  dlg->newNetPackage(&none);
  for (const CCtrlCheckBox& region : dlg->m_chkRegion) EXPECT_EQ(region.GetStatus(), enSTATUS_DISABLED);
  for (const CCtrlCheckBox& state : dlg->m_chkState) EXPECT_FALSE(state.IsVisible());

  Json::Value two = none;
  Json::Value north;
  north["id"] = 11;
  north["itemID"] = 1;
  north["yieldAddition"] = "5%";
  north["recruitAddition"] = "3%";
  // Copied from north to keep the same bonuses; only the two ids differ.
  Json::Value south = north;
  south["id"] = 12;
  south["itemID"] = 2;
  two["states"].append(north);
  two["states"].append(south);
  dlg->newNetPackage(&two);
  EXPECT_TRUE(dlg->m_chkState[1].IsVisible());
  // Two states fill boxes 0 and 1, so box 2 is the first that must stay hidden.
  EXPECT_FALSE(dlg->m_chkState[2].IsVisible());
  EXPECT_TRUE(dlg->m_stHint[1].IsVisible());
  // Regions 0 and 1 lie in the North on the map; region 3 in the East,
  // which this reply does not offer.
  EXPECT_EQ(dlg->m_chkRegion[0].GetStatus(), enSTATUS_NORMAL);
  EXPECT_EQ(dlg->m_chkRegion[1].GetStatus(), enSTATUS_NORMAL);
  EXPECT_EQ(dlg->m_chkRegion[3].GetStatus(), enSTATUS_DISABLED);
  dlg->OnRegionClick(0);
  // The choice yields the id from the reply, 11, and not the region's index 0 or the itemID 1.
  EXPECT_EQ(dlg->GetStateId(), 11);
  EXPECT_TRUE(dlg->m_chkState[0].GetChecked());
  EXPECT_NE(std::string(dlg->m_stIntro.GetWindowText()).find("5%"), std::string::npos);
  dlg->OnBtnAnyClick();
  // Choosing any state is expressed as id 0, and the tick of the earlier choice has to go with it.
  EXPECT_EQ(dlg->GetStateId(), 0);
  EXPECT_FALSE(dlg->m_chkState[0].GetChecked());
}

SHARES_A_PROCESS(ForceHelpersTest);

TEST(ForceHelpersTest, ReplaceWithGoesOnAfterEachInsertedText) {
  // The text holds a backslash followed by the letter n, two characters, and each such pair
  // becomes one real line break. The result is the number of replacements, here 3.
  std::string text = "a\\nb\\n\\n";
  EXPECT_EQ(CDlgForce::ReplaceWith(text, "\\n", "\n", 0), 3);
  EXPECT_EQ(text, "a\nb\n\n");
  std::string grow = "xx";
  // The inserted text contains the searched one. Searching again from the start of the insertion
  // would find x without end; going on behind it replaces the two original letters and stops at
  // "xxxx".
  EXPECT_EQ(CDlgForce::ReplaceWith(grow, "x", "xx", 0), 2);
  EXPECT_EQ(grow, "xxxx");
}

}  // namespace rolecreation_test
