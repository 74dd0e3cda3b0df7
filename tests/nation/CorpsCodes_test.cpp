// The codes dialog and the corps silver mine against the scripted server:
// the codes asked on the first showing only, the gold code shown, the two
// draws; the mines asked on code 0, the kept reply shown only on a tap,
// the swapped middle records, the holder emptied for a mine without one,
// and the war records opened on type 7.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "CorpsTestSupport.h"
#include "SharedProcess.h"
#include "nation/CorpsCommon.h"
#include "nation/DlgChangecode.h"
#include "nation/DlgCorpsSilver.h"
#include "ui/TString.h"

namespace corps_codes_test {

class CorpsCodesTest : public corpstest::Suite {
 protected:
  void SetUp() override {
    corpstest::Suite::SetUp();
    Script(1847, R"([{"body":{"op":1848,"goldCodes":{"goldCode":"GOLD-7731","type":1},
                                "corpsCodes":{"corpsCode":"CORPS-18","type":2}}}])");
  }
};

TEST_F(CorpsCodesTest, TheFirstShowingAsksAndTheGoldCodeIsShown) {
  Mark();
  const int handle = corps::ShowInFront(CDlgchangecode::IDD);
  auto* codes = hudtest::Make<CDlgchangecode>(CDlgchangecode::IDD);
  ASSERT_GT(handle, 0);
  ASSERT_NE(codes, nullptr);
  for (const CCtrlCheckBox& box : codes->m_chk) EXPECT_FALSE(box.IsVisible());
  ASSERT_TRUE(Deliver(1848));
  EXPECT_TRUE(codes->IsLoaded());
  EXPECT_STREQ(codes->m_stGoldCode.GetWindowText(), "GOLD-7731");
  EXPECT_EQ(codes->CorpsCode(), "CORPS-18");

  // Drawn codes show only with a later reply; showing again asks nothing.
  hudtest::Click(codes->m_btnGold);
  hudtest::Click(codes->m_btnCorps);
  hudtest::Click(codes->m_btnCopy);
  ASSERT_TRUE(WaitRequests(1849, 2));
  std::vector<herotest::Request> draws = Of(1849);
  EXPECT_EQ(draws[0].body, herotest::Parse(R"({"type":1})"));
  EXPECT_EQ(draws[1].body, herotest::Parse(R"({"type":2})"));
  EXPECT_STREQ(codes->m_stGoldCode.GetWindowText(), "GOLD-7731");
  GetUI()->SetShow(handle, false, false);
  GetUI()->SetShow(handle, true, true);
  Settle();
  EXPECT_EQ(Count(1847), 1);

  // A reply without a gold code leaves the one shown.
  nationtest::Reply(R"({"op":1848,"goldCodes":{},"corpsCodes":{}})");
  EXPECT_STREQ(codes->m_stGoldCode.GetWindowText(), "GOLD-7731");
}

// Four mines: a guard-held one, a corps-held one with both keys, one with
// no keys, and a corps-held one held for 0 days.
constexpr const char* kMines = R"({"op":1046,"pageInfo":{"now":2,"max":3},"tiles":[
  {"npcLevel":"Guard Lv.3"},
  {"npcLevel":"Guard Lv.5","corpsName":"Iron \"Wolves\"","totalDays":12},
  {},
  {"corpsName":"River Watch","totalDays":0}]})";

class CorpsSilverTest : public corpstest::Suite {
 protected:
  void SetUp() override {
    corpstest::Suite::SetUp();
    Script(1045, std::string("[{\"body\":") + kMines + "}]");
    Mark();
    const int handle = corps::ShowInFront(CDlgCorpsSilver::IDD);
    GetUI()->SetParam(handle, 0, nullptr);
    mine = hudtest::Make<CDlgCorpsSilver>(CDlgCorpsSilver::IDD);
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(Deliver(1046));
  }
  std::string Holder() const { return CTString::GB2UTF8(mine->m_stHolder.GetWindowText()); }
  std::string Days() const { return mine->m_stDays.GetWindowText(); }
  static bool SameRect(const K5_RECT& a, const K5_RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
  CDlgCorpsSilver* mine = nullptr;
};

SHARES_A_PROCESS(CorpsSilverTest);

// Until a mine is tapped none is drawn chosen: its texts show nothing.
TEST_F(CorpsSilverTest, CodeZeroAsksTheMinesAndTheReplyWaitsForATap) {
  EXPECT_EQ(LastBody(1045), herotest::Parse(R"({"type":5})"));
  EXPECT_STREQ(mine->m_stPage.GetWindowText(), "2/3");
  EXPECT_STREQ(mine->m_stHolder.GetWindowText(), "");
  EXPECT_FALSE(mine->m_imgFrame.IsVisible()) << "a mine drawn chosen before any tap";
  EXPECT_EQ(mine->Selected(), -1);
  for (const IImageObj* picture : {mine->m_imgMines[0].m_pImage, mine->m_imgMines[3].m_pImage}) {
    EXPECT_NE(picture, nullptr);
  }
  hudtest::Click(mine->m_imgMines[1]);  // the second image: the third record
  EXPECT_EQ(Holder(), "");
  EXPECT_EQ(Days(), "--");

  // Another code asks nothing; a new reply leaves the texts until a tap.
  Mark();
  GetUI()->SetParam(mine->GetHandle(), 1, nullptr);
  nationtest::Reply(R"({"op":1046,"pageInfo":{"now":1,"max":1},"tiles":[{},{},{"corpsName":"New"},{}]})");
  EXPECT_STREQ(mine->m_stPage.GetWindowText(), "1/1");
  EXPECT_EQ(Holder(), "");
  hudtest::Click(mine->m_imgMines[1]);
  EXPECT_EQ(Holder(), "New");
  EXPECT_TRUE(mine->m_imgFrame.IsVisible());
  Settle();
  EXPECT_EQ(Count(1045), 0);
  // Opened again, it asks afresh and shows no mine chosen.
  GetUI()->SetParam(mine->GetHandle(), 0, nullptr);
  EXPECT_FALSE(mine->m_imgFrame.IsVisible());
  EXPECT_EQ(Holder(), "");
  EXPECT_EQ(Days(), "");
}

struct Tap {
  int image;
  int record;
  const char* holder;
  const char* days;
};

class CorpsSilverTapTest : public CorpsSilverTest, public ::testing::WithParamInterface<Tap> {};

SHARES_A_PROCESS(CorpsSilverTapTest);

TEST_P(CorpsSilverTapTest, ATapMovesTheFrameAndShowsThatMinesRecord) {
  const Tap& tap = GetParam();
  // A mine with a holder first, so that a mine without one must empty it.
  hudtest::Click(mine->m_imgMines[2]);
  ASSERT_EQ(Holder(), "Iron \"Wolves\"");
  hudtest::Click(mine->m_imgMines[tap.image]);
  EXPECT_EQ(mine->Selected(), tap.record);
  EXPECT_TRUE(SameRect(mine->m_imgFrame.GetClientRect(), mine->m_imgMines[tap.image].GetClientRect()));
  EXPECT_EQ(Holder(), tap.holder);
  EXPECT_EQ(Days(), tap.days);
}

INSTANTIATE_TEST_SUITE_P(Mines, CorpsSilverTapTest,
                         ::testing::Values(Tap{0, 0, "Guard Lv.3", "--"}, Tap{1, 2, "", "--"},
                                           Tap{2, 1, "Iron \"Wolves\"", "12"}, Tap{3, 3, "River Watch", "--"}));

TEST_F(CorpsSilverTest, FewerRecordsShowNoHolderAndRecordsOpensTheWarListOnTypeSeven) {
  nationtest::Reply(R"({"op":1046,"pageInfo":{"now":1,"max":1},"tiles":[{"corpsName":"Only"}]})");
  hudtest::Click(mine->m_imgMines[0]);
  EXPECT_EQ(Holder(), "Only");
  hudtest::Click(mine->m_imgMines[3]);
  EXPECT_EQ(Holder(), "");
  EXPECT_EQ(Days(), "--");
  nationtest::Reply(R"({"op":1046,"tiles":"none"})");
  hudtest::Click(mine->m_imgMines[0]);
  EXPECT_EQ(Holder(), "");

  nationtest::PageDoubles records{{CDlgCorpsSilver::kDlgRecords}};
  hudtest::Click(mine->m_btnRecords);
  testsupport::RecordingParamDialog* list = records.Get(CDlgCorpsSilver::kDlgRecords);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->params, (std::vector<std::pair<int, int>>{{6, 0}}));
}

}  // namespace corps_codes_test
