// The soldier type choice row: its type's name, description and picture,
// the choose request, and a type the soldier sprite has no picture for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ArmyTestSupport.h"
#include "SharedProcess.h"
#include "army/Dlgchoose.h"
#include "hud/HudText.h"

namespace soldier_choice_test {

class SoldierChoiceTest : public armytest::ArmySuiteT<true> {};

SHARES_A_PROCESS(SoldierChoiceTest);

TEST_F(SoldierChoiceTest, ARowShowsItsTypeSendsItAndKeepsThePictureOfATypeWithoutOne) {
  auto row = std::make_unique<CDlgchoose>();
  row->Create(CDlgchoose::IDD, nullptr);
  row->SetParam(CDlgchoose::kCodeType, HeroParam(3));
  EXPECT_EQ(Text(row->m_stName), HudText(5000301));
  EXPECT_EQ(Text(row->m_stDesc), HudText(5000302));
  EXPECT_TRUE(Shows(row->m_imgIcon, CDlgchoose::kSpriteSoldier, 3));
  hudtest::Click(row->m_btnChoose);
  // A type without a picture or texts leaves what the row showed.
  row->SetParam(0, HeroParam(99));
  EXPECT_TRUE(Shows(row->m_imgIcon, CDlgchoose::kSpriteSoldier, 3));
  EXPECT_EQ(Text(row->m_stName), HudText(5000301));
  hudtest::Click(row->m_btnChoose);
  EXPECT_EQ(Bodies(229), (std::vector<std::string>{R"({"soldierID":3})", R"({"soldierID":99})"}));
}

}  // namespace soldier_choice_test
