// The activity window, opened by the resource bar's activity button: the
// list is asked once, the chosen row is shown with its claim button when
// finished, a claim reloads and keeps the chosen row; the announcement tab
// shows its layout only. The affairs window, opened by the resource bar's
// affairs button: ten empty rows however often it opens.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "SharedProcess.h"
#include "TaskServerSupport.h"
#include "core/GameApp.h"
#include "core/Utf8Convert.h"
#include "hud/ChatColor.h"
#include "hud/DlgActivity.h"
#include "hud/DlgActivityInside.h"
#include "hud/DlgAffairs.h"
#include "hud/DlgAfficheInside.h"
#include "hud/DlgMainSource.h"
#include "hud/DlgServerInsideBg.h"
#include "hud/HudText.h"
#include "hud/TaskDetail.h"
#include "ui/TString.h"

namespace activities_test {

using hudtest::Inject;
using hudtest::Request;
using Sent = std::vector<Request>;

const char* const kQuests = R"([
  {"id": 7, "title": "Harvest festival", "time": "May 1 - May 7",
   "content": "Double <a href='event:city-101'>grain</a><br>[5#Gold#] too", "notice": "Ends Sunday",
   "status": 2, "url": "https://example.invalid/harvest"},
  {"id": 8, "title": "Arena season", "time": "All month", "content": "Fight", "notice": "Rank up", "status": 0},
  {"id": 9, "title": "Newcomer's gift", "time": "Now", "content": "A gift", "notice": "Once", "status": 1},
  {"id": 10, "title": "Corps contest", "time": "Weekends", "content": "Corps", "notice": "Prizes", "status": 2}])";

std::string Script() {
  return R"({"replies": {
    "2201": [{"body": {"op": 2202, "quests": )" + std::string(kQuests) + R"(}}],
    "2203": [{"body": {"op": 104, "ret": 0, "c_op": 2203}}]}})";
}

bool Shows(const CCtrlEdit& edit, const char* utf8) {
  return edit.GetText().find(CTString::UTF82GB(utf8)) != std::string::npos;
}

class ActivityTest : public hudtest::ServerSuite {
 protected:
  static void SetUpTestSuite() { StartServer(Script()); }
  static void TearDownTestSuite() { StopServer(); }

  void SetUp() override {
    hudtest::ServerSuite::SetUp();
    // The login scene would fetch the server list on a thread of its own, and
    // its answer ends whatever request wait a test has started.
    CDlgServerInsideBg::s_startDownload = [] {};
    getGameApp();  // made by the first alert; making it closes open dialogs
    bar = hudtest::Make<CDlgMainSource>(CDlgMainSource::IDD);
    ASSERT_NE(bar, nullptr);
  }
  // Opens the window from the resource bar; its activity page then.
  CDlgActivityInside* Open() {
    hudtest::Click(bar->m_btnPloy);
    frame = hudtest::Make<CDlgActivity>(CDlgActivity::IDD);
    return frame ? hudtest::Make<CDlgActivityInside>(CDlgActivityInside::IDD, frame->GetHandle()) : nullptr;
  }
  // A tap on a row of a list, as a finger gives it.
  static void TapRow(CCtrlList& list, int row) {
    CListDataView& pane = list.GetDataView();
    const int h = list.GetRowHeight();
    const K5_RECT r = CWndObject::RectToScreen(&pane, {0, row * h, pane.GetWidth(), (row + 1) * h});
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    GetUI()->Process(1, x, y);
    GetUI()->Process(3, x, y);
  }

  hudtest::Screen screen;
  CDlgMainSource* bar = nullptr;
  CDlgActivity* frame = nullptr;
};

TEST_F(ActivityTest, TheListIsAskedOnceAndTheChosenTabStaysAcrossOpenings) {
  CDlgActivityInside* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_TRUE(page->isVisible());
  ASSERT_TRUE(Deliver(2202));
  EXPECT_EQ(Requests(), (Sent{{2201, ""}}));

  hudtest::Click(frame->m_btnHotspot3);
  EXPECT_FALSE(page->IsVisible());
  hudtest::Click(frame->m_btnHotspot);
  EXPECT_TRUE(page->IsVisible());
  hudtest::Click(frame->m_btnHotspot3);
  hudtest::Click(frame->m_btnClose);
  EXPECT_FALSE(frame->IsVisible());
  EXPECT_EQ(Open(), page);
  EXPECT_EQ(frame->m_tab.GetCurSel(), CDlgActivity::kTabAffiches);
  hudtest::Click(frame->m_btnHotspot);
  EXPECT_EQ(Requests(), Sent{});

  // The announcement tab: what its layout gives, and a tap in its list
  // chooses nothing.
  auto* affiches = hudtest::Make<CDlgAfficheInside>(CDlgAfficheInside::IDD, frame->GetHandle());
  ASSERT_NE(affiches, nullptr);
  hudtest::Click(frame->m_btnHotspot3);
  EXPECT_TRUE(affiches->isVisible());
  EXPECT_TRUE(Shows(affiches->m_editText, HudText(34300001)));
  EXPECT_EQ(affiches->m_list.GetRowCount(), 0);
  TapRow(affiches->m_list, 0);
  EXPECT_EQ(affiches->CurrentIndex(), -1);
}

TEST_F(ActivityTest, TheChosenRowIsShownClaimedAndKeptAcrossTheReload) {
  CDlgActivityInside* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Deliver(2202));
  Requests();

  // Row 0 is chosen first: title, time, content and notice, the claim
  // button for a finished activity.
  ASSERT_EQ(page->m_list.GetRowCount(), 4);
  EXPECT_EQ(page->m_list.GetSelRow(), 0);
  EXPECT_EQ(page->CurrentIndex(), 0);
  for (const char* part : {"Harvest festival", "May 1 - May 7", "Double grain", "Ends Sunday"}) {
    EXPECT_TRUE(Shows(page->m_editDetail, part)) << part;
  }
  EXPECT_EQ(page->Activities()[0]->url, "https://example.invalid/harvest");
  // Each part in its colour run; the content's link and line break.
  const CCtrlEdit& pane = page->m_editDetail;
  EXPECT_EQ(hudtest::ColourOfText(pane, "Harvest festival"), GetColorWithIndex(3));
  EXPECT_EQ(hudtest::ColourOfText(pane, "May 1"), GetColorWithIndex(4));
  EXPECT_EQ(hudtest::ColourOfText(pane, "Double"), GetColorWithIndex(2));
  EXPECT_EQ(hudtest::ColourOfText(pane, "Gold"), GetColorWithIndex(5));
  EXPECT_EQ(hudtest::ColourOfText(pane, "Ends Sunday"), GetColorWithIndex(2));
  EXPECT_EQ(hudtest::ColourOfText(pane, HudText(57040033)), taskdetail::kTextColour);
  EXPECT_EQ(hudtest::LinkOfText(pane, "grain"), "event:city-101");
  EXPECT_NE(pane.GetText().find("grain\n"), std::string::npos) << pane.GetText();
  EXPECT_TRUE(page->m_btnHortation.IsVisible());

  const struct {
    int row;
    const char* title;
    bool button;
  } taps[] = {{1, "Arena season", false}, {2, "Newcomer's gift", false}, {3, "Corps contest", true}};
  for (const auto& t : taps) {
    TapRow(page->m_list, t.row);
    EXPECT_EQ(page->CurrentIndex(), t.row);
    EXPECT_TRUE(Shows(page->m_editDetail, t.title)) << t.title;
    EXPECT_EQ(page->m_btnHortation.IsVisible(), t.button) << t.title;
  }

  g_UsrAlertMsg.clear();
  hudtest::Click(page->m_btnHortation);
  ASSERT_TRUE(Deliver(104));
  EXPECT_EQ(g_UsrAlertMsg, Utf8ToWide(HudText(53033601)));
  EXPECT_NE(g_UsrAlertMsg, L"");
  ASSERT_TRUE(Deliver(2202));
  EXPECT_EQ(Requests(), (Sent{{2203, R"({"id":10})"}, {2201, ""}}));
  EXPECT_EQ(page->m_list.GetSelRow(), 3);
  EXPECT_EQ(page->CurrentIndex(), 3);
  EXPECT_TRUE(Shows(page->m_editDetail, "Corps contest"));
  EXPECT_FALSE(Shows(page->m_editDetail, "Harvest festival"));

  // A failed claim changes nothing; so does another dialog's result.
  Inject(R"({"op": 104, "ret": 2, "c_op": 2203, "errstr": "no"})");
  Inject(R"({"op": 104, "ret": 0, "c_op": 1603})");
  EXPECT_EQ(Requests(), Sent{});

  // A reload without the chosen row: nothing chosen, the pane as it was, and
  // the claim button sends nothing.
  const std::string shown = page->m_editDetail.GetText();
  Inject(R"({"op": 2202, "quests": [{"id": 1, "title": "One", "status": 2}, {"id": 2, "title": "Two"}]})");
  EXPECT_EQ(page->m_list.GetRowCount(), 2);
  EXPECT_EQ(page->m_list.GetSelRow(), -1);
  EXPECT_EQ(page->m_editDetail.GetText(), shown);
  hudtest::Click(page->m_btnHortation);
  EXPECT_EQ(Requests(), Sent{});

  // An empty list: an empty pane and no claim button.
  Inject(R"({"op": 2202, "quests": []})");
  EXPECT_EQ(page->m_list.GetRowCount(), 0);
  EXPECT_EQ(page->m_editDetail.GetItemCount(), 0);
  EXPECT_FALSE(page->m_btnHortation.IsVisible());
}

SHARES_A_PROCESS(AffairsWindowTest);

TEST(AffairsWindowTest, TheAffairsButtonShowsTenEmptyRowsHoweverOftenItOpens) {
  hudtest::Screen screen;
  CDlgMainSource* bar = hudtest::Make<CDlgMainSource>(CDlgMainSource::IDD);
  ASSERT_NE(bar, nullptr);
  for (int opening = 0; opening < 2; ++opening) {
    hudtest::Click(bar->m_btnAffair);
    CDlgAffairs* affairs = hudtest::Make<CDlgAffairs>(CDlgAffairs::IDD);
    ASSERT_NE(affairs, nullptr);
    EXPECT_TRUE(affairs->isVisible());
    ASSERT_EQ(affairs->m_list.GetRowCount(), CDlgAffairs::kRows);
    for (CMyUIButton* category : {&affairs->m_btnAll, &affairs->m_btnFarmConstruct, &affairs->m_btnFight,
                                  &affairs->m_btnHero, &affairs->m_btnOther}) {
      hudtest::Click(*category);
      EXPECT_TRUE(affairs->isVisible());
      EXPECT_EQ(affairs->m_list.GetRowCount(), CDlgAffairs::kRows);
    }
    for (int row = 0; row < CDlgAffairs::kRows; ++row) {
      for (int col = 0; col < affairs->m_list.GetColCount(); ++col) {
        EXPECT_EQ(affairs->m_list.GetColObj(row, col), nullptr) << row << "," << col;
      }
    }
    hudtest::Click(affairs->m_btnClose);
    EXPECT_FALSE(affairs->IsVisible());
  }
}

}  // namespace activities_test
