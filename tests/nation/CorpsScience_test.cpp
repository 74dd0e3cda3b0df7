// The corps science page and the allotment dialog against the scripted
// server: loading when shown and after the corps window closed, the pool
// and the science rows (with and without the right to raise), the three
// contribution kinds as one group, and the allotment with its slider,
// percentage, confirmation and refresh.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "CorpsTestSupport.h"
#include "core/MultLangController.h"
#include "nation/CorpsCommon.h"
#include "nation/DlgBuildcorps.h"
#include "nation/DlgCorpsResAllot.h"
#include "nation/DlgCorpsScience.h"
#include "nation/DlgCorpsScienceInside.h"
#include "ui/TString.h"

namespace corps_science_test {

// A science record.
Json::Value Tech(int id, int level, int corpsRes, int canUpgrade, int costRes, int resLimit,
                 const std::string& reason = "") {
  // Six numbers in a row are easily swapped: id, level, corpsRes, canUpgrade, costRes, resLimit.
  // The reason is only given for a science that cannot be raised.
  Json::Value t;
  t["id"] = id;
  t["level"] = level;
  t["corpsRes"] = corpsRes;
  t["canUpgrade"] = canUpgrade;
  t["reason"] = reason;
  t["costRes"] = costRes;
  t["resLimit"] = resLimit;
  return t;
}

// total and most make up the pool label, so Sciences(1200, 5000, ...) reads "1200/5000". An empty
// list still sends techs as an array.
std::string Sciences(int total, int most, const std::vector<Json::Value>& techs) {
  Json::Value reply;
  reply["op"] = 1868;
  reply["havePower"] = 1;
  reply["corpsResTotal"] = total;
  reply["corpsResMax"] = most;
  reply["corpsResPrice"] = 3;
  reply["techs"] = Json::Value(Json::arrayValue);
  for (const Json::Value& t : techs) reply["techs"].append(t);
  return Json::FastWriter().write(reply);
}

class CorpsScienceTest : public corpstest::Suite {
 protected:
  void SetUp() override {
    corpstest::Suite::SetUp();
    Vela_GLOBAL_DATA::s_CurUser.iCorpsID = 7;
    // The three records are the three cases the tests need. Science 1 has resources, a cost and a
    // limit; science 2 can be raised but has 0 for all three; science 3 cannot be raised and says
    // why, with quotes in its reason.
    Script(1867, "[{\"body\":" +
                     Sciences(1200, 5000,
                              {Tech(1, 3, 400, 1, 100, 900), Tech(2, 1, 0, 1, 0, 0),
                               Tech(3, 5, 800, 0, 0, 0, "Needs \"Walls\" at level 6")}) +
                     "}]");
    // 1871 is the contribution and 1869 the allotment; both succeed unless a test scripts a
    // refusal.
    Script(1871, R"([{"body":{"op":104,"ret":0,"c_op":1871}}])");
    Script(1869, R"([{"body":{"op":104,"ret":0,"c_op":1869}}])");
  }
  // The page made hidden and then shown, as its tab shows it, with its
  // first reply handed over.
  CDlgCorpsScience* Loaded() {
    // Null means that the page is missing or that reply 1868 never came. A test that wants another
    // list must script 1867 before calling this.
    auto* page = hudtest::Make<CDlgCorpsScience>(CDlgCorpsScience::IDD);
    if (!page) return nullptr;
    page->SetVisible(false);
    page->SetVisible(true);
    return Deliver(1868) ? page : nullptr;
  }
  // Each row of the list holds one small dialog in column 0. Row r shows science r + 1 with the
  // records scripted above.
  static CDlgCorpsScienceInside* Row(CDlgCorpsScience& page, int row) {
    return dynamic_cast<CDlgCorpsScienceInside*>(page.m_list.GetColObj(row, 0));
  }
  static CDlgCorpsResAllot* Allot() { return hudtest::Make<CDlgCorpsResAllot>(CDlgCorpsResAllot::IDD); }
  static std::string Name(int id) { return corps::Text(CorpsScienceNameId(id)); }
};

TEST_F(CorpsScienceTest, ShownWhileNotLoadedItAsksAndTheReplyFillsThePoolAndRows) {
  Mark();
  CDlgCorpsScience* page = Loaded();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->IsLoaded());
  EXPECT_STREQ(page->m_stPool.GetWindowText(), "1200/5000");
  ASSERT_EQ(page->m_list.GetRowCount(), 3);

  CDlgCorpsScienceInside* open = Row(*page, 0);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(CTString::GB2UTF8(open->m_stName.GetWindowText()), Name(1));
  EXPECT_EQ(CTString::GB2UTF8(open->m_stDesc.GetWindowText()), corps::Text(CorpsScienceDescId(1)));
  EXPECT_EQ(CTString::GB2UTF8(open->m_stLevel.GetWindowText()), "(Lv.3)");
  EXPECT_STREQ(open->m_stRes.GetWindowText(), "400");
  EXPECT_STREQ(open->m_stCost.GetWindowText(), "100");
  EXPECT_TRUE(open->m_btnAssign.IsVisible());
  EXPECT_TRUE(nationtest::ShowsFrame(open->m_imgIcon, CDlgCorpsScienceInside::kSpriteIcon, 1));

  // A science that cannot be raised: the reason in the widened label, no
  // figures and no Assign.
  CDlgCorpsScienceInside* shut = Row(*page, 2);
  ASSERT_NE(shut, nullptr);
  EXPECT_EQ(CTString::GB2UTF8(shut->m_stReason.GetWindowText()), "Needs \"Walls\" at level 6");
  // Both rows stand in the same column, so the difference of the right edges is just the widening.
  EXPECT_EQ(shut->m_stReason.GetClientRect().right - open->m_stReason.GetClientRect().right,
            CDlgCorpsScienceInside::kReasonWiden);
  // The controls are of different classes, so they are gathered through their common base to be
  // checked in one loop.
  for (CWndObject* hidden : std::vector<CWndObject*>{&shut->m_imgDeco1, &shut->m_stRes, &shut->m_stLabel,
                                                     &shut->m_imgDeco2, &shut->m_stCost, &shut->m_btnAssign}) {
    EXPECT_FALSE(hidden->IsVisible());
  }

  // Shown again while loaded: nothing asked.
  page->SetVisible(false);
  page->SetVisible(true);
  Settle();
  // The mark was set before the page was made, so the one request is that of the first showing.
  EXPECT_EQ(Count(1867), 1);
}

TEST_F(CorpsScienceTest, AnEmptyReplyShowsOnlyThePool) {
  // Replaces the fixture's script, which works only because the page has not been shown yet.
  Script(1867, "[{\"body\":" + Sciences(0, 100, {}) + "}]");
  CDlgCorpsScience* page = Loaded();
  ASSERT_NE(page, nullptr);
  EXPECT_STREQ(page->m_stPool.GetWindowText(), "0/100");
  EXPECT_EQ(page->m_list.GetRowCount(), 0);
}

TEST_F(CorpsScienceTest, TheCorpsWindowsClosingMakesThePageAskAgainWhenNextShown) {
  // The corps window asks for its own record with 1827, and 1803 is scripted with an empty member
  // list, so that the window can run without the data of the other tests.
  Script(1827, "[{\"body\":" + Json::FastWriter().write(corpstest::CorpsRecord(7, corpstest::kSelf, 1, 1)) + "}]");
  Script(1803, R"([{"body":{"op":1804,"pageInfo":{"now":1,"max":1},"members":[]}}])");
  Mark();
  corps::ShowInFront(corps::kDlgWindow);
  auto* window = hudtest::Make<CDlgbuildcorps>(CDlgbuildcorps::IDD);
  ASSERT_NE(window, nullptr);
  // The window's record has to arrive before the science button is clicked; the same order is kept
  // after the window is opened again.
  ASSERT_TRUE(Deliver(1828));
  hudtest::Click(window->m_btnScience);
  ASSERT_TRUE(Deliver(1868));
  auto* page = hudtest::Make<CDlgCorpsScience>(CDlgCorpsScience::IDD);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isVisible());
  EXPECT_TRUE(page->IsLoaded());

  hudtest::Click(window->m_btnClose);
  // Closing the window clears the loaded state of the page as well as hiding it. If the state
  // stayed, the next showing would ask nothing and old figures would remain.
  EXPECT_FALSE(page->IsLoaded());
  EXPECT_FALSE(page->isVisible());
  corps::ShowInFront(corps::kDlgWindow);
  ASSERT_TRUE(Deliver(1828));
  hudtest::Click(window->m_btnScience);
  // One request comes from each of the two showings, both counted since the mark.
  ASSERT_TRUE(WaitRequests(1867, 2));
}

TEST_F(CorpsScienceTest, TheKindsAreOneGroupAndAContributionReloadsThePage) {
  CDlgCorpsScience* page = Loaded();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Kind(), 1);
  // Boxes count from 0 and kinds from 1, so box 2 means kind 3.
  struct Step {
    int box;
    int kind;
  };
  // Clicking a box ticks it alone, also when it was ticked already.
  const std::vector<Step> steps = {{2, 3}, {1, 2}, {1, 2}, {0, 1}, {2, 3}};
  for (const Step& step : steps) {
    // Calls the click handler directly with the box as its own sender. The step {1, 2} comes twice
    // in a row because a plain check box would untick itself on the second click, leaving no kind
    // chosen.
    page->m_chkKinds[step.box].MouseClickedHandler(&page->m_chkKinds[step.box], {0, 0}, nullptr);
    EXPECT_EQ(page->Kind(), step.kind);
    int ticked = 0;
    for (const CCtrlCheckBox& box : page->m_chkKinds) ticked += box.GetChecked() ? 1 : 0;
    EXPECT_EQ(ticked, 1);
  }
  Mark();
  hudtest::Click(page->m_btnContribute);
  ASSERT_TRUE(DeliverResult(1871));
  // The last step ticked box 2, so the contribution is sent with type 3.
  EXPECT_EQ(LastBody(1871), herotest::Parse(R"({"type":3})"));
  EXPECT_EQ(nationtest::Alert(), corps::Text(CDlgCorpsScience::kTextDone));
  // A successful contribution changes the pool, so the page asks for everything again; the refusal
  // below must not.
  ASSERT_TRUE(WaitRequests(1867, 1));
  ASSERT_TRUE(Deliver(1868));
  EXPECT_EQ(page->m_list.GetRowCount(), 3);

  // A refusal: no alert of ours and no reload.
  Script(1871, R"([{"body":{"op":104,"ret":5,"c_op":1871,"errstr":"no"}}])");
  nationtest::ClearAlert();
  Mark();
  hudtest::Click(page->m_btnContribute);
  ASSERT_TRUE(DeliverResult(1871));
  Settle();
  EXPECT_EQ(Count(1867), 0);
}

TEST_F(CorpsScienceTest, AssignRefillsTheAllotmentDialogFromItsRow) {
  CDlgCorpsScience* page = Loaded();
  ASSERT_NE(page, nullptr);
  hudtest::Click(Row(*page, 0)->m_btnAssign);
  CDlgCorpsResAllot* allot = Allot();
  ASSERT_NE(allot, nullptr);
  EXPECT_TRUE(allot->isVisible());
  EXPECT_EQ(allot->TechId(), 1);
  EXPECT_EQ(CTString::GB2UTF8(allot->m_stName.GetWindowText()), Name(1));
  // The level text is the one of the row, brackets included, so both places always read alike.
  EXPECT_EQ(allot->m_stLevel.GetWindowText(), std::string(Row(*page, 0)->m_stLevel.GetWindowText()));
  EXPECT_TRUE(nationtest::ShowsFrame(allot->m_imgIcon, CDlgCorpsScienceInside::kSpriteIcon, 1));
  EXPECT_EQ(allot->m_slider.m_nMin, 0);
  // The slider ends at the science's resLimit of 900, not at the 400 it already holds.
  EXPECT_EQ(allot->m_slider.m_nMax, 900);
  EXPECT_STREQ(allot->m_stMax.GetWindowText(), "900");
  // The 25% agrees with the row's costRes of 100 against its corpsRes of 400.
  EXPECT_STREQ(allot->m_stProgress.GetWindowText(), "25%");
  EXPECT_STREQ(allot->m_stStill.GetWindowText(), "400");
  // Only the slider sets the amount; the number follows it.
  allot->m_slider.SetValue(300);
  // The handler is called by hand after the value is set, in place of a drag, so that the dialog
  // takes over the amount.
  allot->OnSliderChanged(0, 0);
  EXPECT_EQ(allot->AmountChosen(), 300);
  EXPECT_STREQ(allot->m_editAmount.GetText().c_str(), "300");
  // The edit is not bound to the slider, so a number typed there cannot move it.
  EXPECT_EQ(allot->m_editAmount.GetBindSlider(), nullptr);

  // The second science: no pool behind it and no limit. The slider keeps
  // its range, the amount and the number go back to 0, and the
  // percentage reads 0%.
  hudtest::Click(Row(*page, 1)->m_btnAssign);
  EXPECT_EQ(allot->TechId(), 2);
  EXPECT_EQ(CTString::GB2UTF8(allot->m_stName.GetWindowText()), Name(2));
  // A resLimit of 0 does not become the range: the 900 of the science before stays, although the
  // label reads 0. The amount must still be put back to 0, or the 300 chosen for science 1 would
  // carry over to science 2.
  EXPECT_EQ(allot->m_slider.m_nMax, 900);
  EXPECT_EQ(allot->AmountChosen(), 0);
  EXPECT_STREQ(allot->m_editAmount.GetText().c_str(), "0");
  EXPECT_STREQ(allot->m_stMax.GetWindowText(), "0");
  // Science 2 has 0 for both its cost and its resources, so the percentage has to cope with a zero
  // divisor.
  EXPECT_STREQ(allot->m_stProgress.GetWindowText(), "0%");
}

TEST_F(CorpsScienceTest, ConfirmAsksWithTheNameAndAmountAndSendsOnlyOnOk) {
  CDlgCorpsScience* page = Loaded();
  ASSERT_NE(page, nullptr);
  hudtest::Click(Row(*page, 0)->m_btnAssign);
  CDlgCorpsResAllot* allot = Allot();
  ASSERT_NE(allot, nullptr);
  allot->m_slider.SetValue(250);
  allot->OnSliderChanged(0, 0);
  corpstest::BoxRecorder boxes;
  Mark();
  hudtest::Click(allot->m_btnConfirm);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  std::string ask;
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(CDlgCorpsResAllot::kTextAsk, {Name(1), "250"}, ask);
  EXPECT_EQ(boxes.boxes[0].text, ask);
  // Comparing with the looked-up text alone would also pass if that text had no places for the
  // name and amount, so both are searched for separately.
  EXPECT_NE(ask.find(Name(1)), std::string::npos);
  EXPECT_NE(ask.find("250"), std::string::npos);

  // Cancel: the dialog stays with its amount, nothing is sent.
  boxes.Answer(boxes.boxes[0], 0);
  Settle();
  EXPECT_EQ(Count(1869), 0);
  EXPECT_TRUE(allot->isVisible());
  EXPECT_EQ(allot->AmountChosen(), 250);

  hudtest::Click(allot->m_btnConfirm);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  boxes.Answer(boxes.boxes[1], 1);
  // The dialog closes on the confirmation itself, before the result has been delivered.
  EXPECT_FALSE(allot->isVisible());
  ASSERT_TRUE(DeliverResult(1869));
  // The body carries the science id and the slider's amount as numbers, not as text.
  EXPECT_EQ(LastBody(1869), herotest::Parse(R"({"techID":1,"resource":250})"));
  EXPECT_EQ(nationtest::Alert(), corps::Text(CDlgCorpsScience::kTextDone));
  // The success is reported with the science page's own text, and that page then asks for its list
  // again.
  ASSERT_TRUE(WaitRequests(1867, 1));
}

}  // namespace corps_science_test
