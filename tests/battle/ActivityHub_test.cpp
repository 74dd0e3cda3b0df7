// The battle activities hub against the scripted server: the fight button
// opens it, its page finds the frame while the frame is being made, each
// entry opens its activity once (the silver mine the real corps page) with
// the opening code and hides the hub, and the rule buttons do nothing; the
// older hall's enter and detail buttons and its title's frame steps.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "ActivityTestSupport.h"
#include "SharedProcess.h"
#include "battle/DlgArena.h"
#include "battle/DlgArenaNew.h"
#include "battle/DlgArenaNewInside.h"
#include "core/MultLangController.h"
#include "hud/DlgMainSource.h"
#include "nation/DlgCorpsSilver.h"
#include "platform/Clock.h"
#include "ui/TString.h"

namespace activityhub_test {

class ActivityHubTest : public activitytest::Suite {
 protected:
  void SetUp() override {
    activitytest::Suite::SetUp();
    auto* bar = hudtest::Make<CDlgMainSource>(CDlgMainSource::IDD);
    ASSERT_NE(bar, nullptr);
    bar->OnBtnfightClick();
    hub = hudtest::Make<CDlgArenaNew>(CDlgArenaNew::IDD);
    ASSERT_NE(hub, nullptr);
    Mark();
  }
  CDlgArenaNewInside& Page() { return hub->m_dlgInside; }
  CDlgArenaNew* hub = nullptr;
};

SHARES_A_PROCESS(ActivityHubTest);

TEST_F(ActivityHubTest, TheFightButtonShowsTheOneHubWhosePageKnowsIt) {
  EXPECT_EQ(g_hDlgFight, hub->GetHandle());
  EXPECT_TRUE(hub->isVisible());
  EXPECT_TRUE(Page().isVisible());
  // The page asked for the frame while it was being made: the same one.
  EXPECT_EQ(Page().HubHandle(), hub->GetHandle());
  EXPECT_EQ(GetUI()->CreateDialog(CDlgArenaNew::IDD, 0), hub->GetHandle());
  hudtest::Click(hub->m_btnClose);
  EXPECT_FALSE(hub->IsVisible());
  hudtest::Make<CDlgMainSource>(CDlgMainSource::IDD)->OnBtnfightClick();
  EXPECT_TRUE(hub->isVisible());
  EXPECT_EQ(g_hDlgFight, hub->GetHandle());
}

TEST_F(ActivityHubTest, TheRuleButtonsDoNothing) {
  for (CMyUIButton& rule : Page().m_btnRule) hudtest::Click(rule);
  Settle();
  EXPECT_EQ(RequestOps(), std::vector<int>{9});  // only the settling mark
  EXPECT_TRUE(hub->isVisible());
}

struct Entry {
  int button;  // 0 to 4
  int dialog;
  int op;
  const char* body;  // null for a request without one
};

class ActivityHubEntryTest : public ActivityHubTest, public ::testing::WithParamInterface<Entry> {};

SHARES_A_PROCESS(ActivityHubEntryTest);

TEST_P(ActivityHubEntryTest, AnEntryOpensItsActivityOnceAsksItsDataAndHidesTheHub) {
  const Entry& e = GetParam();
  hudtest::Click(Page().m_btnEnter[e.button]);
  const int handle = GetUI()->CreateDialog(e.dialog, 0);
  CMyDialog* activity = static_cast<CUI*>(GetUI())->GetDlg(handle);
  ASSERT_NE(activity, nullptr);
  EXPECT_TRUE(activity->isVisible());
  EXPECT_FALSE(hub->IsVisible());
  // Again from the hub: the same dialog asks afresh.
  hudtest::Make<CDlgMainSource>(CDlgMainSource::IDD)->OnBtnfightClick();
  hudtest::Click(Page().m_btnEnter[e.button]);
  EXPECT_EQ(GetUI()->CreateDialog(e.dialog, 0), handle);
  ASSERT_TRUE(WaitRequests(e.op, 2));
  const std::vector<Json::Value> bodies = Bodies(e.op);
  ASSERT_EQ(bodies.size(), 2u);
  for (const Json::Value& body : bodies) {
    EXPECT_EQ(body, e.body ? activitytest::Parse(e.body) : Json::Value());
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, ActivityHubEntryTest,
                         ::testing::Values(Entry{0, 295, 1007, nullptr}, Entry{1, 147, 1005, nullptr},
                                           Entry{2, 145, 1009, nullptr}, Entry{3, 237, 1043, R"({"type":4})"},
                                           Entry{4, CDlgCorpsSilver::IDD, 1045, R"({"type":5})"}));

TEST_F(ActivityHubTest, TheSilverMineEntryOpensTheCorpsPageWithItsOpeningCode) {
  Script(1045, R"([{"body":{"op":1046,"pageInfo":{"now":1,"max":1},"tiles":[{"corpsName":"River Watch"}]}}])");
  hudtest::Click(Page().m_btnEnter[4]);
  auto* mine = hudtest::Make<CDlgCorpsSilver>(CDlgCorpsSilver::IDD);
  ASSERT_NE(mine, nullptr);
  ASSERT_TRUE(Deliver(1046));
  EXPECT_TRUE(mine->isVisible());
  EXPECT_STREQ(mine->m_stPage.GetWindowText(), "1/1");
  hudtest::Click(mine->m_imgMines[0]);
  EXPECT_EQ(CTString::GB2UTF8(mine->m_stHolder.GetWindowText()), "River Watch");
}

class OlderHallTest : public activitytest::Suite {
 protected:
  void SetUp() override {
    activitytest::Suite::SetUp();
    hall = hudtest::Make<CDlgArena>(CDlgArena::IDD);
    ASSERT_NE(hall, nullptr);
    GetUI()->SetShow(hall->GetHandle(), true, true);
    Mark();
  }
  CDlgArena* hall = nullptr;
};

TEST_F(OlderHallTest, EnterOpensTheChosenEntryAndHidesTheHall) {
  EXPECT_FALSE(hall->m_btnEnter.IsVisible());
  EXPECT_FALSE(hall->m_btnNames[3].IsVisible());
  // No entry chosen: nothing opens, the hall goes.
  hudtest::Click(hall->m_btnEnter);
  EXPECT_FALSE(hall->IsVisible());
  Settle();
  EXPECT_EQ(Count(1005), 0);

  GetUI()->SetShow(hall->GetHandle(), true, true);
  hudtest::Click(hall->m_btnNames[1]);
  EXPECT_EQ(hall->Chosen(), 2);
  EXPECT_TRUE(hall->m_btnEnter.IsVisible());
  EXPECT_EQ(std::string(hall->m_stDesc.GetWindowText()),
            CTString::UTF82GB(getIMultLangController()->get_SysResStringByID(54231202)));
  hudtest::Click(hall->m_btnEnter);
  EXPECT_FALSE(hall->IsVisible());
  ASSERT_TRUE(WaitRequests(1005, 1));

  // The detail button opens the cropland battle and keeps the hall.
  GetUI()->SetShow(hall->GetHandle(), true, true);
  hudtest::Click(hall->m_btnDetail);
  EXPECT_TRUE(hall->IsVisible());
  ASSERT_TRUE(WaitRequests(1043, 1));
  EXPECT_EQ(LastBody(1043), activitytest::Parse(R"({"type":4})"));
}

TEST_F(OlderHallTest, TheTitleStepsToTheChosenFrameAfterThirtyMilliseconds) {
  ASSERT_NE(hall->TitleSprite(), nullptr);
  tagRECT frame{0, 0, 0, 0};
  const auto shows = [&](int k) {
    hall->TitleSprite()->GetFrameRect(k, &frame);
    return hall->m_imgTitle.m_pImage == hall->TitleSprite()->GetImageObj() && hall->m_imgTitle.m_rcSrc.left == frame.left;
  };
  hall->StepTitle();
  platform::ClockAdvanceMs(31);
  hall->StepTitle();
  EXPECT_TRUE(shows(0));
  hudtest::Click(hall->m_btnNames[2]);
  platform::ClockAdvanceMs(20);
  hall->StepTitle();
  EXPECT_TRUE(shows(0));  // 20 ms so far
  platform::ClockAdvanceMs(11);
  hall->StepTitle();
  EXPECT_TRUE(shows(3));
}

}  // namespace activityhub_test
