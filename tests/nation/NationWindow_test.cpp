// The nation window's two tab hosts with recording stand-ins for their
// pages: which tabs the king and the others get, the tab and city a
// SetParam chooses on a hidden and on a shown window, what Close tells the
// pages, and the main menu's nation button opening the real window.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "NationTestSupport.h"
#include "hud/DlgMainMenu.h"
#include "nation/DlgForceIntro.h"
#include "nation/DlgInfluence.h"

namespace nation_window_test {

using Params = std::vector<std::pair<int, int>>;

const std::vector<int> kPages = {264, 273, 274, 279, 281, 283};
const std::vector<int> kSubPages = {265, 267, 268, 270, 271, 272};

void* Code(intptr_t value) { return reinterpret_cast<void*>(value); }

class NationWindowTest : public nationtest::ArtSuite {
 protected:
  CDlgInfluence* Build(int droit) {
    nationtest::SetRights(droit);
    return hudtest::Make<CDlgInfluence>(CDlgInfluence::IDD);
  }
  testsupport::RecordingParamDialog* Page(int id) { return pages->Get(id); }
  std::unique_ptr<nationtest::PageDoubles> pages = std::make_unique<nationtest::PageDoubles>(kPages);
};

struct RightsCase {
  const char* name;
  int droit;
  int buttons;
};
void PrintTo(const RightsCase& c, std::ostream* os) { *os << c.name; }

class NationTabsTest : public NationWindowTest, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(NationTabsTest, TheStrategyTabIsTheKingsAloneDecidedWhenTheWindowIsBuilt) {
  CDlgInfluence* dlg = Build(GetParam().droit);
  ASSERT_NE(dlg, nullptr);
  int shown = 0;
  for (int tab = 0; tab < CDlgInfluence::kTabs; ++tab) shown += dlg->ButtonOf(tab)->IsVisible() ? 1 : 0;
  EXPECT_EQ(shown, GetParam().buttons);
  // Every page is a child of the window, the strategy page hidden for
  // others.
  for (int id : kPages) EXPECT_EQ(Page(id)->GetParent(), dlg) << id;
  EXPECT_FALSE(dlg->IsVisible());  // built hidden, for its openers to show
  GetUI()->SetShow(dlg->GetHandle(), true, true);
  EXPECT_TRUE(dlg->IsTabSelected(0));
  EXPECT_TRUE(Page(264)->IsVisible());
  EXPECT_FALSE(Page(283)->IsVisible());

  // A later change of rights changes nothing.
  nationtest::SetRights(GetParam().droit == 9 ? 3 : 9);
  GetUI()->SetShow(dlg->GetHandle(), false, false);
  GetUI()->SetShow(dlg->GetHandle(), true, true);
  EXPECT_EQ(dlg->m_btnStrategy.IsVisible(), GetParam().buttons == 6);
}

const RightsCase kRights[] = {{"King", 9, 6}, {"PrimeMinister", 8, 5}, {"Member", 0, 5}};
INSTANTIATE_TEST_SUITE_P(Rights, NationTabsTest, ::testing::ValuesIn(kRights),
                         [](const ::testing::TestParamInfo<RightsCase>& info) { return info.param.name; });

struct TabCase {
  const char* name;
  bool shownFirst;  // the window is shown before the code arrives
  int droit;
  intptr_t value;
  int selected;  // the tab selected once shown
  int city;      // what the strategy page receives
};
void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

class NationTabCodeTest : public NationWindowTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(NationTabCodeTest, SelectsTheTabOfTheHighHalfAndHandsTheLowHalfToTheStrategyPage) {
  const TabCase& c = GetParam();
  CDlgInfluence* dlg = Build(c.droit);
  ASSERT_NE(dlg, nullptr);
  const int handle = dlg->GetHandle();
  if (c.shownFirst) GetUI()->SetShow(handle, true, true);
  // As the openers do: the code, then the showing.
  GetUI()->SetParam(handle, CDlgInfluence::kCodeTab, Code(c.value));
  GetUI()->SetShow(handle, true, false);
  EXPECT_TRUE(dlg->IsTabSelected(c.selected));
  EXPECT_TRUE(dlg->PageOf(c.selected)->IsVisible());
  EXPECT_EQ(Page(283)->params, (Params{{233, c.city}}));
  // Shown again after a close, without a code: the first tab.
  GetUI()->SetShow(handle, false, false);
  GetUI()->SetShow(handle, true, true);
  EXPECT_TRUE(dlg->IsTabSelected(0));
}

const TabCase kTabCodes[] = {
    {"StrategyOnAHiddenWindow", false, 9, 0x50000 + 103, 5, 103},
    {"StrategyOnAShownWindow", true, 9, 0x50000 + 103, 5, 103},
    {"StrategyWithItsButtonHidden", false, 0, 0x50000 + 7, 5, 7},
    {"AnotherTab", true, 9, 0x30000 + 12, 3, 12},
    {"NoTabAtSix", true, 9, 0x60000 + 12, 0, 12},
    {"NoTabFarBeyond", false, 9, static_cast<intptr_t>(0x7FFF0000u) + 9, 0, 9},
    {"OnlyTheLowHalfOfACity", true, 9, 0x2FFFF, 2, 0xFFFF},
};
INSTANTIATE_TEST_SUITE_P(Codes, NationTabCodeTest, ::testing::ValuesIn(kTabCodes),
                         [](const ::testing::TestParamInfo<TabCase>& info) { return info.param.name; });

TEST_F(NationWindowTest, OtherCodesAreIgnoredAndTheTabButtonsSelectTheirPages) {
  CDlgInfluence* dlg = Build(9);
  ASSERT_NE(dlg, nullptr);
  GetUI()->SetShow(dlg->GetHandle(), true, true);
  GetUI()->SetParam(dlg->GetHandle(), 0, nullptr);  // the main menu's
  GetUI()->SetParam(dlg->GetHandle(), 234, Code(0x50000));
  EXPECT_TRUE(dlg->IsTabSelected(0));
  EXPECT_TRUE(Page(283)->params.empty());
  CTabCtrlBtn* buttons[] = {&dlg->m_btnIntro, &dlg->m_btnCounsellor, &dlg->m_btnForeign,
                            &dlg->m_btnBuilding, &dlg->m_btnTask, &dlg->m_btnStrategy};
  for (int tab = CDlgInfluence::kTabs - 1; tab >= 0; --tab) {
    hudtest::Click(*buttons[tab]);
    EXPECT_TRUE(dlg->IsTabSelected(tab)) << tab;
    for (int other = 0; other < CDlgInfluence::kTabs; ++other) {
      EXPECT_EQ(Page(kPages[other])->IsVisible(), other == tab) << tab << " " << other;
    }
  }
}

TEST_F(NationWindowTest, CloseTellsEveryPageToForgetAndHidesTheWindow) {
  CDlgInfluence* dlg = Build(0);
  ASSERT_NE(dlg, nullptr);
  GetUI()->SetShow(dlg->GetHandle(), true, true);
  hudtest::Click(dlg->m_btnClose);
  EXPECT_FALSE(dlg->IsVisible());
  // The strategy page too, though this player has no tab for it.
  for (int id : kPages) EXPECT_EQ(Page(id)->params, (Params{{233, 0}})) << id;
}

TEST_F(NationWindowTest, AMissingPageLeavesItsTabOutAndShiftsNoOther) {
  // Only three of the six pages exist.
  pages.reset();
  pages = std::make_unique<nationtest::PageDoubles>(std::vector<int>{264, 279, 283});
  testsupport::ScopedDialogBuilder missing273(273, nullptr);
  testsupport::ScopedDialogBuilder missing274(274, nullptr);
  testsupport::ScopedDialogBuilder missing281(281, nullptr);
  CDlgInfluence* dlg = Build(9);
  ASSERT_NE(dlg, nullptr);
  EXPECT_FALSE(dlg->m_btnCounsellor.IsVisible());
  EXPECT_TRUE(dlg->m_btnBuilding.IsVisible());
  GetUI()->SetParam(dlg->GetHandle(), CDlgInfluence::kCodeTab, Code(0x50000 + 4));
  GetUI()->SetShow(dlg->GetHandle(), true, true);
  EXPECT_TRUE(dlg->IsTabSelected(5));
  EXPECT_TRUE(Page(283)->IsVisible());
  EXPECT_EQ(Page(283)->params, (Params{{233, 4}}));
  hudtest::Click(dlg->m_btnBuilding);
  EXPECT_TRUE(Page(279)->IsVisible());
  hudtest::Click(dlg->m_btnForeign);  // no page: nothing changes
  EXPECT_TRUE(Page(279)->IsVisible());
  hudtest::Click(dlg->m_btnClose);
  for (int id : {264, 279}) EXPECT_EQ(Page(id)->params, (Params{{233, 0}})) << id;
  EXPECT_EQ(Page(283)->params, (Params{{233, 4}, {233, 0}}));
}

// The introduction, real, with stand-ins for its six sub-pages.
class NationIntroTest : public nationtest::ArtSuite {
 protected:
  nationtest::PageDoubles subPages{kSubPages};
};

TEST_F(NationIntroTest, ForgetPassesTheSubPagesTheirCodeAndHidesTheIntroduction) {
  CDlgForceIntro* intro = hudtest::Make<CDlgForceIntro>(CDlgForceIntro::IDD);
  ASSERT_NE(intro, nullptr);
  for (int id : kSubPages) EXPECT_EQ(subPages.Get(id)->GetParent(), intro) << id;
  // Showing selects the brief.
  intro->SetVisible(false);
  intro->SetVisible(true);
  EXPECT_TRUE(intro->IsTabSelected(0));
  EXPECT_TRUE(subPages.Get(265)->IsVisible());
  hudtest::Click(intro->m_btnTabs[4]);
  EXPECT_TRUE(intro->IsTabSelected(4));
  EXPECT_FALSE(subPages.Get(265)->IsVisible());

  // A pointer with the code is no order to forget.
  int anything = 0;
  intro->SetParam(CDlgForceIntro::kCodeReset, &anything);
  intro->SetParam(234, nullptr);
  EXPECT_TRUE(intro->IsVisible());
  for (int id : kSubPages) EXPECT_TRUE(subPages.Get(id)->params.empty()) << id;

  intro->SetParam(CDlgForceIntro::kCodeReset, nullptr);
  EXPECT_FALSE(intro->IsVisible());
  for (int id : kSubPages) EXPECT_EQ(subPages.Get(id)->params, (Params{{234, 0}})) << id;
  intro->SetVisible(true);
  EXPECT_TRUE(intro->IsTabSelected(0));
}

TEST_F(NationIntroTest, TheMainMenusNationButtonOpensTheWindowOnTheBrief) {
  nationtest::PageDoubles chat{{CDlgMainMenu::kDlgChat, CDlgMainMenu::kDlgChatView, CDlgMainMenu::kDlgChatViewPop}};
  nationtest::PageDoubles otherPages{{273, 274, 279, 281, 283}};
  CDlgMainMenu* menu = hudtest::Make<CDlgMainMenu>(CDlgMainMenu::IDD);
  ASSERT_NE(menu, nullptr);
  hudtest::Click(menu->m_btnForce);
  CDlgInfluence* window = hudtest::Make<CDlgInfluence>(CDlgInfluence::IDD);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->IsTabSelected(0));
  CDlgForceIntro* intro = hudtest::Make<CDlgForceIntro>(CDlgForceIntro::IDD);
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->GetParent(), window);
  EXPECT_TRUE(intro->isVisible());
  EXPECT_TRUE(intro->IsTabSelected(0));
  EXPECT_TRUE(subPages.Get(265)->IsVisible());
  EXPECT_TRUE(subPages.Get(265)->isVisible());
}

}  // namespace nation_window_test
