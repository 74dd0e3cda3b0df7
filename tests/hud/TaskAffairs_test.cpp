// The interior and military affairs tabs, each family alike: its page asks
// for its own tab, draws each affair on the row its task kind holds across
// reloads, claims from a row and frees it at once, reloads after a
// successful claim, and ignores the other tabs' replies and results it did
// not wait for. Row binding, as the rows dialog keeps it, is also checked
// on its own.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "SharedProcess.h"
#include "TaskServerSupport.h"
#include "core/GameApp.h"
#include "core/GlobalData.h"
#include "core/Utf8Convert.h"
#include "hud/AffairsFamily.h"
#include "hud/ChatColor.h"
#include "hud/DlgInterior.h"
#include "hud/DlgInteriorMove.h"
#include "hud/DlgMilitaryInterior.h"
#include "hud/DlgMilitaryInteriorMove.h"
#include "hud/DlgServerInsideBg.h"
#include "hud/HudText.h"
#include "hud/TaskDetail.h"
#include "ui/TString.h"

namespace taskaffairs_test {

using hudtest::Inject;
using hudtest::Request;
using Sent = std::vector<Request>;

struct Family {
  const char* name;
  int pageId;
  int tab;
  int otherTab;
  IAffairsList& (*list)();
  IAffairsList& (*otherList)();
};

IAffairsList& Interior() { return CInterAffairsMgr::GetInstance(); }
IAffairsList& Military() { return CMilitaryAffairsMgr::GetInstance(); }

const Family kFamilies[] = {
    {"Interior", CDlgInterior::IDD, 2, 3, &Interior, &Military},
    {"Military", CDlgMilitaryInterior::IDD, 3, 2, &Military, &Interior},
};

// One affair of a reply: id, task kind, status, reward type, id and count.
std::string Affair(int id, int kind, int status, int type = 3, int rewardId = 1, int num = 10) {
  return "{\"id\":" + std::to_string(id) + ",\"taskID\":" + std::to_string(kind) +
         ",\"status\":" + std::to_string(status) + ",\"reward\":{\"id\":" + std::to_string(rewardId) +
         ",\"num\":" + std::to_string(num) + ",\"type\":" + std::to_string(type) + "}}";
}

std::string Reply(int tab, const std::vector<std::string>& affairs) {
  std::string list;
  for (const std::string& a : affairs) list += (list.empty() ? "" : ",") + a;
  return "{\"op\":1602,\"tab\":" + std::to_string(tab) + ",\"tasks\":[" + list + "]}";
}

std::string Gb(const char* utf8) { return CTString::UTF82GB(utf8); }

class AffairsTest : public hudtest::ServerSuite, public ::testing::WithParamInterface<Family> {
 protected:
  static void SetUpTestSuite() {
    StartServer(R"({"replies": {"1601": [], "1603": [{"body": {"op": 104, "ret": 0, "c_op": 1603}}]}})");
  }
  static void TearDownTestSuite() { StopServer(); }

  void SetUp() override {
    hudtest::ServerSuite::SetUp();
    Vela_GLOBAL_DATA::s_CurUser.strNickname = "Lady Wren";
    Vela_GLOBAL_DATA::s_CurUser.strNation = "Northreach";
    // The login scene would fetch the server list on a thread of its own, and
    // its answer ends whatever request wait a test has started.
    CDlgServerInsideBg::s_startDownload = [] {};
    getGameApp();  // made by the first alert; making it closes open dialogs
    page = hudtest::Make<CAffairsPage>(GetParam().pageId);
    ASSERT_NE(page, nullptr);
    // A page, its list and its rows from an earlier test in this process
    // start afresh.
    page->SetParam(taskdetail::kCodeClosed, nullptr);
    GetParam().list().ClearAll();
    GetParam().list().SetSendReward(false);
    if (CAffairsRows* rows = Rows()) rows->PosMgr() = CAffairRowSlots();
  }
  void Draw(const std::vector<std::string>& affairs) { Inject(Reply(GetParam().tab, affairs)); }
  CAffairsRows* Rows() { return dynamic_cast<CAffairsRows*>(static_cast<CUI*>(GetUI())->GetDlg(page->RowsHandle())); }
  std::vector<int> Slots() {
    std::vector<int> kinds;
    for (int row = 0; row < CAffairsRows::kRows; ++row) kinds.push_back(Rows()->PosMgr().GetAffairIndex(row));
    return kinds;
  }
  std::string Title(int row) { return Rows()->m_stTitle[row].GetWindowText(); }
  std::string TabBody() { return "{\"tab\":" + std::to_string(GetParam().tab) + "}"; }

  hudtest::Screen screen;
  CAffairsPage* page = nullptr;
};

TEST_P(AffairsTest, ShowingThePageAsksItsOwnTabUntilAReplyCame) {
  page->SetVisible(false);
  page->SetVisible(true);
  page->SetVisible(false);
  page->SetVisible(true);
  EXPECT_EQ(Requests(), (Sent{{1601, TabBody()}, {1601, TabBody()}}));
  Draw({});
  EXPECT_TRUE(page->IsLoaded());
  ASSERT_NE(Rows(), nullptr);
  EXPECT_TRUE(Rows()->isVisible());
  page->SetVisible(false);
  page->SetVisible(true);
  EXPECT_EQ(Requests(), Sent{});
  // The task window's close: not loaded, hidden.
  page->SetParam(taskdetail::kCodeClosed, nullptr);
  EXPECT_FALSE(page->IsLoaded());
  EXPECT_FALSE(page->IsVisible());
}

TEST_P(AffairsTest, EachTaskKindKeepsItsRowAcrossReloads) {
  Draw({Affair(1, 21, 0), Affair(2, 22, 0), Affair(3, 23, 0)});
  ASSERT_NE(Rows(), nullptr);
  EXPECT_EQ(Slots(), (std::vector<int>{21, 22, 23, -1, -1, -1, -1, -1, -1}));
  const std::string first = Title(0), second = Title(1);
  EXPECT_EQ(first, Gb(taskdetail::TaskText(21, taskdetail::kFieldTitle)));
  EXPECT_FALSE(first.empty());

  Draw({Affair(3, 23, 2), Affair(4, 24, 0)});
  EXPECT_EQ(Slots(), (std::vector<int>{21, 22, 23, 24, -1, -1, -1, -1, -1}));
  EXPECT_EQ(Title(3), Gb(taskdetail::TaskText(24, taskdetail::kFieldTitle)));
  // Rows whose kind did not come keep what they showed.
  EXPECT_EQ(Title(0), first);
  EXPECT_EQ(Title(1), second);
  EXPECT_EQ(Rows()->m_btnClaim[2].GetStatus(), 0);
  EXPECT_EQ(Rows()->m_btnClaim[3].GetStatus(), 2);

  // More kinds than rows: the first nine that find a row are drawn.
  std::vector<std::string> many;
  for (int kind = 30; kind < 40; ++kind) many.push_back(Affair(kind, kind, 0));
  Draw(many);
  EXPECT_EQ(Slots(), (std::vector<int>{21, 22, 23, 24, 30, 31, 32, 33, 34}));
}

TEST_P(AffairsTest, AClaimFreesItsRowAtOnceAndTheReloadDrawsTheAchievedAffairThere) {
  Draw({Affair(11, 21, 0), Affair(12, 22, 2, 3, 2, 300), Affair(13, 23, 2)});
  ASSERT_NE(Rows(), nullptr);
  CAffairsRows* rows = Rows();
  hudtest::Click(rows->m_btnClaim[1]);
  EXPECT_EQ(rows->PosMgr().GetAffairIndex(1), -1);
  EXPECT_TRUE(GetParam().list().IfSendReward());
  g_UsrAlertMsg.clear();
  ASSERT_TRUE(Deliver(104));
  EXPECT_FALSE(GetParam().list().IfSendReward());
  EXPECT_EQ(g_UsrAlertMsg, Utf8ToWide(HudText(taskdetail::kTextClaimed)));
  EXPECT_EQ(Requests(), (Sent{{1603, R"({"id":12})"}, {1601, TabBody()}, {201, ""}}));

  Draw({Affair(11, 21, 0), Affair(12, 22, 3), Affair(13, 23, 2)});
  EXPECT_EQ(Slots(), (std::vector<int>{21, 22, 23, -1, -1, -1, -1, -1, -1}));
  EXPECT_STREQ(rows->m_imgBg[1].GetBgAni(), "task_achievtask2bg");
  EXPECT_STREQ(rows->m_imgBg[2].GetBgAni(), "task_achievtask1bg");
  const AffairRowControls achieved = rows->Row(1);
  for (CWndObject* part : {static_cast<CWndObject*>(achieved.label), static_cast<CWndObject*>(achieved.icon),
                           static_cast<CWndObject*>(achieved.frame), static_cast<CWndObject*>(achieved.count),
                           static_cast<CWndObject*>(achieved.button)}) {
    EXPECT_FALSE(part->IsVisible()) << part->GetTemplateID();
  }
  EXPECT_TRUE(rows->m_btnClaim[2].IsVisible());

  // A failed claim: the row stays free, nothing is reloaded, and the affair
  // takes the lowest free row at the next reload.
  hudtest::Click(rows->m_btnClaim[2]);
  Inject(R"({"op": 104, "ret": 5, "c_op": 1603, "errstr": "too late"})");
  EXPECT_FALSE(GetParam().list().IfSendReward());
  EXPECT_EQ(rows->PosMgr().GetAffairIndex(2), -1);
  EXPECT_EQ(Requests(), (Sent{{1603, R"({"id":13})"}}));
  DrainQueue();
  Draw({Affair(14, 25, 0), Affair(13, 23, 2)});
  EXPECT_EQ(Slots(), (std::vector<int>{21, 22, 25, 23, -1, -1, -1, -1, -1}));
}

TEST_P(AffairsTest, TwoAffairsOfOneKindShareARowAndAClaimTakesTheFirst) {
  Draw({Affair(31, 24, 2, 3, 1, 1), Affair(32, 24, 0, 3, 1, 9)});
  ASSERT_NE(Rows(), nullptr);
  CAffairsRows* rows = Rows();
  EXPECT_EQ(Slots()[0], 24);
  EXPECT_EQ(Slots()[1], -1);
  EXPECT_STREQ(rows->m_stCount[0].GetWindowText(), " x 9");  // the later one is drawn
  EXPECT_EQ(rows->m_btnClaim[0].GetStatus(), 2);
  // A free row, and a row whose affair is not finished, send nothing.
  hudtest::Click(rows->m_btnClaim[5]);
  Draw({Affair(40, 25, 1)});
  hudtest::Click(rows->m_btnClaim[1]);
  EXPECT_FALSE(GetParam().list().IfSendReward());
  Draw({Affair(31, 24, 2, 3, 1, 1), Affair(32, 24, 0, 3, 1, 9)});
  hudtest::Click(rows->m_btnClaim[0]);
  EXPECT_EQ(Requests(), (Sent{{1603, R"({"id":31})"}}));
}

TEST_P(AffairsTest, OtherTabsRepliesAndResultsItDidNotWaitForChangeNothing) {
  const Family& f = GetParam();
  for (int tab : {1, f.otherTab}) Inject(Reply(tab, {Affair(1, 21, 2)}));
  EXPECT_FALSE(page->IsLoaded());
  EXPECT_EQ(f.list().Count(), 0);
  EXPECT_EQ(page->RowsHandle(), 0);

  Draw({Affair(1, 21, 2)});
  ASSERT_EQ(f.list().Count(), 1);
  Inject(R"({"op": 104, "ret": 0, "c_op": 1603})");
  f.otherList().SetSendReward(true);
  Inject(R"({"op": 104, "ret": 0, "c_op": 1603})");
  EXPECT_FALSE(f.list().IfSendReward());
  f.otherList().SetSendReward(false);
  EXPECT_EQ(Requests(), Sent{});
  EXPECT_EQ(f.list().Count(), 1);
}

TEST_P(AffairsTest, TheNationsNameStandsWhereItReadsRightWithOrWithoutAnArticle) {
  // A nation's name comes from the server, "Northreach" or "the North": a
  // sentence that puts it after "of" or "the" reads wrong for one of them.
  Draw({Affair(1, 21, 0), Affair(2, 61, 0)});
  ASSERT_NE(Rows(), nullptr);
  for (int row : {0, 1}) {
    const std::string text = Rows()->m_editDesc[row].GetText();
    SCOPED_TRACE(text);
    EXPECT_NE(text.find("Northreach"), std::string::npos);
    for (const char* before : {"of ", "the ", "The ", "a ", "an "}) {
      EXPECT_EQ(text.find(std::string(before) + "Northreach"), std::string::npos) << before;
    }
  }
}

TEST_P(AffairsTest, DescriptionsTakeTheNicknameAndTheNationAndAnUnknownRewardKeepsTheIcon) {
  ASSERT_TRUE(hudtest::StartPictures());
  Draw({Affair(1, 21, 0, 3, 2, 100), Affair(2, 22, 0)});
  ASSERT_NE(Rows(), nullptr);
  CAffairsRows* rows = Rows();
  EXPECT_NE(rows->m_editDesc[0].GetText().find("Northreach"), std::string::npos) << rows->m_editDesc[0].GetText();
  EXPECT_EQ(rows->m_editDesc[0].GetText().find("{1}"), std::string::npos);
  EXPECT_EQ(hudtest::ColourOfText(rows->m_editDesc[0], "Northreach"), GetColorWithIndex(3));
  EXPECT_EQ(hudtest::ColourOfText(rows->m_editDesc[1], "rains"), GetColorWithIndex(2));
  EXPECT_NE(rows->m_editDesc[1].GetText().find("Lady Wren"), std::string::npos) << rows->m_editDesc[1].GetText();
  EXPECT_TRUE(rows->m_editDesc[0].IsReadOnly());
  ASSERT_NE(rows->m_imgIcon[0].m_pImage, nullptr);
  const tagRECT source = rows->m_imgIcon[0].m_rcSrc;
  EXPECT_GT(source.right - source.left, 0);
  EXPECT_STREQ(rows->m_stCount[0].GetWindowText(), " x 100");

  // Redrawn with a reward type that has no picture: the count changes, the
  // icon stays; the description is drawn afresh, not appended.
  const std::string before = rows->m_editDesc[0].GetText();
  Draw({Affair(1, 21, 0, 7, 5, 5)});
  EXPECT_NE(rows->m_imgIcon[0].m_pImage, nullptr);
  EXPECT_EQ(rows->m_imgIcon[0].m_rcSrc.left, source.left);
  EXPECT_EQ(rows->m_imgIcon[0].m_rcSrc.top, source.top);
  EXPECT_STREQ(rows->m_stCount[0].GetWindowText(), " x 5");
  EXPECT_EQ(rows->m_editDesc[0].GetText(), before);
}

INSTANTIATE_TEST_SUITE_P(Families, AffairsTest, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

SHARES_A_PROCESS(AffairRowSlotsTest);

TEST(AffairRowSlotsTest, AKindTakesTheLowestFreeRowAndKeepsIt) {
  CAffairRowSlots slots;
  struAffair a;
  EXPECT_EQ(slots.AddAffairIndex(nullptr), -1);
  EXPECT_EQ(slots.GetAffairIndex(nullptr), -1);
  const struct {
    int kind;
    int row;
  } adds[] = {{5, 0}, {7, 1}, {9, 2}, {9, 2}, {11, 3}, {5, 0}};
  for (const auto& add : adds) {
    a.taskKind = add.kind;
    EXPECT_EQ(slots.AddAffairIndex(&a), add.row) << add.kind;
    EXPECT_EQ(slots.GetAffairIndex(&a), add.row) << add.kind;
  }
  slots.RemovePosIndex(1);
  slots.RemovePosIndex(9);
  slots.RemovePosIndex(-1);
  a.taskKind = 7;
  EXPECT_EQ(slots.GetAffairIndex(&a), -1);
  a.taskKind = 13;
  EXPECT_EQ(slots.AddAffairIndex(&a), 1);
  for (int kind = 20; kind < 25; ++kind) {
    a.taskKind = kind;
    EXPECT_EQ(slots.AddAffairIndex(&a), kind - 16) << kind;
  }
  a.taskKind = 99;
  EXPECT_EQ(slots.AddAffairIndex(&a), CAffairRowSlots::kRows);  // all taken
  for (int row : {-1, 9, 100}) EXPECT_EQ(slots.GetAffairIndex(row), -1) << row;
  EXPECT_EQ(slots.GetAffairIndex(0), 5);
}

}  // namespace taskaffairs_test
