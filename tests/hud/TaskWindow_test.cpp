// The task window and its task tab: opened by the main menu's task button,
// the tab asks for its list when shown while not loaded, draws a row per
// task and the detail pane (nickname, reward, target pictures with their
// captions), claims with the selected task's id and reloads; the target
// lines and captions from the language texts; closing and reopening.
#include <gtest/gtest.h>

#include <json/json.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "HudTestSupport.h"
#include "SharedProcess.h"
#include "TaskServerSupport.h"
#include "core/GameApp.h"
#include "core/GlobalData.h"
#include "core/SysResManager.h"
#include "core/Utf8Convert.h"
#include "hud/ChatColor.h"
#include "hud/DlgMainMenu.h"
#include "hud/DlgServerInsideBg.h"
#include "hud/DlgTaskInside.h"
#include "hud/DlgTaskMain.h"
#include "hud/HudText.h"
#include "hud/TaskDetail.h"
#include "ui/CtrlImage.h"
#include "ui/MyUIControls.h"
#include "ui/TString.h"

namespace taskwindow_test {

using hudtest::Inject;
using hudtest::Request;
using Sent = std::vector<Request>;

// The tasks of the first tab: kind 1 finished (a target picture shown with
// its caption whole), kind 2 open (a target text), kind 3 finished (two
// target pictures of three ids, captions cut), kind 4 open (no target
// text at all), kind 5 open (a link in its description).
const char* const kTabOneTasks = R"([
  {"id": 101, "taskID": 1, "status": 2, "reward": {"id": 0, "num": 500, "type": 3}},
  {"id": 102, "taskID": 2, "status": 0, "reward": {"id": 1, "num": 50, "type": 4}},
  {"id": 103, "taskID": 3, "status": 2, "reward": {"id": 1, "num": 2, "type": 1}},
  {"id": 104, "taskID": 4, "status": 1, "reward": {"id": 4, "num": 1, "type": 9}},
  {"id": 105, "taskID": 5, "status": 0, "reward": {"id": 1, "num": 3, "type": 1}}])";

std::string TabOneReply(const std::string& tasks) {
  return R"({"op": 1602, "tab": 1, "tasks": )" + tasks + "}";
}

std::string Script() {
  return R"({"replies": {
    "1601": {"by": "tab", "cases": {"1": [{"body": )" + TabOneReply(kTabOneTasks) + R"(}]}, "default": []},
    "1603": [{"body": {"op": 104, "ret": 0, "c_op": 1603}}]}})";
}

std::string Gb(const char* utf8) { return CTString::UTF82GB(utf8); }

// The inline pictures of an edit, in order, with their captions.
std::vector<std::string> InlineCaptions(const CCtrlEdit& edit) {
  std::vector<std::string> captions;
  for (int i = 0; i < edit.GetItemCount(); ++i) {
    const tagTextItem* item = edit.GetItem(i);
    if (!item->isWindow) continue;
    auto* picture = dynamic_cast<CCtrlImageEx*>(item->window);
    captions.push_back(picture ? picture->m_pCaption : "?");
  }
  return captions;
}

const char* CellImage(CCtrlList& list, int row) {
  CWndObject* cell = list.GetColObj(row, 0);
  return cell ? cell->GetBgAni() : nullptr;
}

class TaskWindowTest : public hudtest::ServerSuite {
 protected:
  static void SetUpTestSuite() { StartServer(Script()); }
  static void TearDownTestSuite() { StopServer(); }

  void SetUp() override {
    hudtest::ServerSuite::SetUp();
    Vela_GLOBAL_DATA::s_CurUser.strNickname = "Lady Wren";
    // The login scene would fetch the server list on a thread of its own, and
    // its answer ends whatever request wait a test has started.
    CDlgServerInsideBg::s_startDownload = [] {};
    getGameApp();  // made by the first alert; making it closes open dialogs
    menu = hudtest::Make<CDlgMainMenu>(CDlgMainMenu::IDD);
    ASSERT_NE(menu, nullptr);
  }
  // Opens the window from the main menu; its task page then.
  CDlgTaskInside* Open() {
    hudtest::Click(menu->m_btnTask);
    frame = hudtest::Make<CDlgTaskMain>(CDlgTaskMain::IDD);
    return frame ? hudtest::Make<CDlgTaskInside>(CDlgTaskInside::IDD, frame->GetHandle()) : nullptr;
  }

  hudtest::Screen screen;
  CDlgMainMenu* menu = nullptr;
  CDlgTaskMain* frame = nullptr;
};

TEST_F(TaskWindowTest, TheTaskButtonOpensTheTaskTabWhichDrawsItsListAndTheFirstTask) {
  ASSERT_TRUE(hudtest::StartPictures());
  CDlgTaskInside* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->m_tab.GetCurSel(), CDlgTaskMain::kTabTask);
  EXPECT_TRUE(page->isVisible());
  ASSERT_TRUE(Deliver(1602));
  EXPECT_EQ(Requests(), (Sent{{1601, R"({"tab":1})"}}));
  EXPECT_TRUE(page->IsLoaded());

  // One row per task: its mark and its title.
  ASSERT_EQ(page->m_list.GetRowCount(), 5);
  const char* marks[] = {"task_completetaskico", "task_taskico", "task_completetaskico", "task_taskico",
                         "task_taskico"};
  for (int row = 0; row < 5; ++row) {
    ASSERT_NE(CellImage(page->m_list, row), nullptr) << row;
    EXPECT_STREQ(CellImage(page->m_list, row), marks[row]) << row;
    EXPECT_EQ(page->m_list.GetItemText(row, 1), Gb(taskdetail::TaskText(row + 1, taskdetail::kFieldTitle))) << row;
  }
  EXPECT_STRNE(page->m_list.GetItemText(0, 1), "");

  // The first task is selected and shown: the nickname in the description,
  // the headings, two separators, the reward picture and the target
  // picture (a named picture: its caption whole), and the claim button on.
  EXPECT_EQ(page->m_list.GetSelRow(), 0);
  const std::string& text = page->m_editDetail.GetText();
  EXPECT_NE(text.find("Lady Wren"), std::string::npos) << text;
  EXPECT_EQ(text.find("{888}"), std::string::npos) << text;
  for (int heading : {28000115, 28000116, 28000117}) {
    EXPECT_NE(text.find(Gb(HudText(heading)) + ":\n"), std::string::npos) << heading;
  }
  EXPECT_NE(text.find(" X 500\n"), std::string::npos) << text;
  // The markup's colour runs and line break, the headings in the text colour.
  EXPECT_EQ(hudtest::ColourOfText(page->m_editDetail, "Lady Wren"), GetColorWithIndex(3));
  EXPECT_EQ(hudtest::ColourOfText(page->m_editDetail, "farm"), GetColorWithIndex(2));
  EXPECT_EQ(hudtest::ColourOfText(page->m_editDetail, "Description"), taskdetail::kTextColour);
  EXPECT_NE(GetColorWithIndex(3), taskdetail::kTextColour);
  EXPECT_NE(text.find("hungry.\nBuild"), std::string::npos) << text;
  for (const char* markup : {"[3#", "#]", "<br>"}) EXPECT_EQ(text.find(markup), std::string::npos) << markup;
  EXPECT_EQ(InlineCaptions(page->m_editDetail), (std::vector<std::string>{"", "", "", Gb("Farm Lv.1")}));
  EXPECT_EQ(page->m_btnDraw.GetStatus(), 0);
  EXPECT_EQ(page->m_editDetail.GetViewPos().y, 0);

  // Another row: a target text in place of pictures, the button off.
  page->m_list.SetSelRow(1);
  EXPECT_NE(page->m_editDetail.GetText().find(Gb("spearmen")), std::string::npos);
  EXPECT_EQ(InlineCaptions(page->m_editDetail).size(), 3u);
  EXPECT_EQ(page->m_btnDraw.GetStatus(), 2);
  // Cut captions under two target pictures; the third id was 0.
  page->m_list.SetSelRow(2);
  EXPECT_EQ(InlineCaptions(page->m_editDetail), (std::vector<std::string>{"", "", "", "500", "3"}));
  // A target text in markup, a link in the description.
  page->m_list.SetSelRow(4);
  EXPECT_EQ(hudtest::LinkOfText(page->m_editDetail, "corps"), "event:corps-7");
  EXPECT_EQ(hudtest::ColourOfText(page->m_editDetail, "corps."), GetColorWithIndex(4));
  // No target text: the general one; a reward type without a picture still
  // shows its count.
  page->m_list.SetSelRow(3);
  EXPECT_NE(page->m_editDetail.GetText().find(Gb(HudText(19000101))), std::string::npos);
  EXPECT_NE(page->m_editDetail.GetText().find(" X 1\n"), std::string::npos);
  EXPECT_EQ(InlineCaptions(page->m_editDetail).size(), 2u);
}

TEST_F(TaskWindowTest, AClaimSendsTheSelectedTaskThenReloadsAndRefreshesTheRecord) {
  CDlgTaskInside* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Deliver(1602));
  Requests();

  page->m_list.SetSelRow(2);
  hudtest::Click(page->m_btnDraw);
  EXPECT_TRUE(page->IsClaimPending());
  g_UsrAlertMsg.clear();
  ASSERT_TRUE(Deliver(104));
  EXPECT_FALSE(page->IsClaimPending());
  EXPECT_EQ(g_UsrAlertMsg, Utf8ToWide(HudText(taskdetail::kTextClaimed)));
  EXPECT_NE(g_UsrAlertMsg, L"");
  EXPECT_EQ(Requests(), (Sent{{1603, R"({"id":103})"}, {1601, R"({"tab":1})"}, {201, ""}}));

  // The reload selects the first row again.
  ASSERT_TRUE(Deliver(1602));
  EXPECT_EQ(page->m_list.GetSelRow(), 0);
  EXPECT_EQ(page->m_btnDraw.GetStatus(), 0);

  // A result that comes with no claim pending, and a failed claim, reload
  // nothing; any result clears a pending claim.
  Inject(R"({"op": 104, "ret": 0, "c_op": 1603})");
  hudtest::Click(page->m_btnDraw);
  Inject(R"({"op": 104, "ret": 3, "c_op": 1603, "errstr": "no"})");
  EXPECT_FALSE(page->IsClaimPending());
  hudtest::Click(page->m_btnDraw);
  Inject(R"({"op": 104, "ret": 0, "c_op": 509})");
  EXPECT_FALSE(page->IsClaimPending());
  Inject(R"({"op": 104, "ret": 0, "c_op": 1603})");
  EXPECT_EQ(Requests(), (Sent{{1603, R"({"id":101})"}, {1603, R"({"id":101})"}}));
}

TEST_F(TaskWindowTest, ClosingMarksEveryPageNotLoadedAndTheNextOpeningAsksAgain) {
  CDlgTaskInside* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Deliver(1602));
  hudtest::Click(frame->m_btnInterior);
  EXPECT_EQ(frame->m_tab.GetCurSel(), CDlgTaskMain::kTabInterior);
  EXPECT_FALSE(page->IsVisible());
  EXPECT_EQ(Requests(), (Sent{{1601, R"({"tab":1})"}, {1601, R"({"tab":2})"}}));
  // Back to the loaded task tab: nothing is asked.
  hudtest::Click(frame->m_btnTask);
  EXPECT_EQ(Requests(), Sent{});

  hudtest::Click(frame->m_btnClose);
  EXPECT_FALSE(frame->IsVisible());
  EXPECT_FALSE(page->IsLoaded());
  for (int tab = 0; tab < 3; ++tab) {
    EXPECT_FALSE(GetUI()->isVisible(frame->PageHandle(tab))) << tab;
  }
  // Reopened: the task tab again, which asks again.
  EXPECT_EQ(Open(), page);
  EXPECT_TRUE(page->isVisible());
  EXPECT_EQ(Requests(), (Sent{{1601, R"({"tab":1})"}}));
  ASSERT_TRUE(Deliver(1602));
}

// Without a server: replies handed to the page directly.
class TaskPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Vela_GLOBAL_DATA::s_CurUser.strNickname = "Lady Wren";
    page = hudtest::Make<CDlgTaskInside>(CDlgTaskInside::IDD);
    ASSERT_NE(page, nullptr);
  }
  hudtest::Screen screen;
  CDlgTaskInside* page = nullptr;
};

SHARES_A_PROCESS(TaskPageTest);

TEST_F(TaskPageTest, OnlyATabOneReplyRedrawsAndAnEmptyOneKeepsThePane) {
  page->SetVisible(false);
  Inject(TabOneReply(kTabOneTasks));  // drawn while hidden
  ASSERT_EQ(page->m_list.GetRowCount(), 5);
  const std::string pane = page->m_editDetail.GetText();
  ASSERT_FALSE(pane.empty());

  const char* ignored[] = {
      R"({"op": 1602, "tab": 2, "tasks": []})",
      R"({"op": 1602, "tab": 3, "tasks": []})",
      R"({"tab": 1, "tasks": []})",
      R"({"op": 1602, "tab": "x", "tasks": []})",
  };
  for (const char* reply : ignored) {
    Inject(reply);
    EXPECT_EQ(page->m_list.GetRowCount(), 5) << reply;
    EXPECT_EQ(page->Tasks().size(), 5u) << reply;
  }
  for (const char* empty : {R"({"op": 1602, "tab": 1, "tasks": []})", R"({"op": 1602, "tab": 1, "tasks": 5})"}) {
    Inject(empty);
    EXPECT_EQ(page->m_list.GetRowCount(), 0) << empty;
    EXPECT_TRUE(page->Tasks().empty()) << empty;
    EXPECT_EQ(page->m_editDetail.GetText(), pane) << empty;
  }
}

TEST_F(TaskPageTest, TargetLinesPairPositivePictureIdsWithCaptionsInOrder) {
  const std::string cut = HudText(57040029);
  ASSERT_FALSE(cut.empty());
  using Lines = std::vector<std::pair<int, std::string>>;
  const struct {
    std::string pictures;
    std::string captions;
    Lines lines;
  } cases[] = {
      {"T12,0,7", "a" + cut + "x,b" + cut + "y", {{12, "a"}, {7, "b"}}},
      {"T0,0", "a,b", {}},
      {"T5,6", "a" + cut + "x", {{5, "a"}, {6, ""}}},
      {"T,,5,", "c" + cut + "x", {{5, "c"}}},
      {"T-3,20", "whole" + cut + "name", {{20, "whole" + cut + "name"}}},
      {"", "a", {}},
      {"5", "a", {}},  // the first character is never an id
      {"T99999999999,8x", "a" + cut + "1,b" + cut + "2", {{INT_MAX, "a"}, {8, "b"}}},
  };
  for (const auto& c : cases) {
    struTask task;
    page->AddTaskImg(c.pictures, c.captions, task);
    EXPECT_EQ(task.targets, c.lines) << c.pictures << " / " << c.captions;
  }
}

TEST_F(TaskPageTest, CaptionsOutsideTheNamedPicturesAreCutAtTheDelimiter) {
  const std::string cut = HudText(57040029);
  const struct {
    int picture;
    std::string caption;
    std::string shown;
  } cases[] = {
      {12, "50" + cut + "gold", "50"},
      {20, "50" + cut + "gold", "50" + cut + "gold"},
      {12, cut + "gold", ""},
      {12, "no delimiter", ""},
      {68, "no delimiter", "no delimiter"},
      {41, "a" + cut + "b", "a" + cut + "b"},
      {42, "a" + cut + "b" + cut + "c", "a"},
  };
  for (const auto& c : cases) {
    std::string caption = c.caption;
    page->GetImgAndText(c.picture, caption);
    EXPECT_EQ(caption, c.shown) << c.picture << " " << c.caption;
  }
}

SHARES_A_PROCESS(TaskDetailTest);

TEST(TaskDetailTest, OnlyTheFirstNicknamePlaceholderIsReplaced) {
  Vela_GLOBAL_DATA::s_CurUser.strNickname = "Wren";
  const std::pair<const char*, const char*> cases[] = {
      {"{888} rides out", "Wren rides out"},
      {"to {888} and {888}", "to Wren and {888}"},
      {"no mark", "no mark"},
      {"{88} {8888}", "{88} {8888}"},
  };
  for (const auto& c : cases) EXPECT_EQ(taskdetail::WithNickname(c.first), c.second) << c.first;
}

TEST(TaskDetailTest, RewardTypesPickTheirSpriteAndFrame) {
  hudtest::Screen screen;
  const struct {
    int type;
    int id;
    bool shown;
    int sprite;
    int frame;
  } cases[] = {
      {1, 1, true, 4, getSysResManager()->GetShopItemIcon(1)},
      {1, 999, true, 4, -1},
      {2, 7, true, 5, 7},
      {3, 2, true, 29, 2},
      {4, 3, true, 8, 3},
      {0, 1, false, 0, 0},
      {5, 1, false, 0, 0},
  };
  EXPECT_GE(cases[0].frame, 0);
  for (const auto& c : cases) {
    int sprite = 0, frame = 0;
    EXPECT_EQ(taskdetail::RewardPicture(c.type, c.id, sprite, frame), c.shown) << c.type;
    if (!c.shown) continue;
    EXPECT_EQ(sprite, c.sprite) << c.type;
    EXPECT_EQ(frame, c.frame) << c.type;
  }
}

}  // namespace taskwindow_test
