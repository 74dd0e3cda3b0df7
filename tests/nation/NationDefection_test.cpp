// Leaving a nation against the scripted server: the defection notice's
// conditions, quota and rules for the flag combinations that matter, the
// nation store it fills from every reply 218, the nation choice's six
// slots, selection and Join, and the log-out after a defection the server
// accepts.
#include <gtest/gtest.h>

#include <json/json.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "NationTestSupport.h"
#include "Scenes.h"
#include "SharedProcess.h"
#include "core/MultLangController.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "hud/ChatColor.h"
#include "nation/ChooseNationMgr.h"
#include "nation/DlgBetrayForce.h"
#include "nation/DlgChooseInfluence.h"

namespace nation_defection_test {

// Replies 218 are pushed into the client or scripted on the server; they fill the nation store and
// the defection notice, and the notice's confirm button leads on to the nation choice, whose Join
// sends request 219. The fixture makes both dialogs up front, and the tests read their widgets,
// the store, the requests and, for an accepted defection, the active scene and the connection.
// Choose joins the first two steps and relies on a reply whose conditions are all met, since a
// failing one bars confirm. This colour must equal entry 0 of the table written in SetUp, because
// Lines recognises failing conditions by it.
constexpr unsigned kHighlight = 0xFF4040;

std::string Text(int id) { return getIMultLangController()->get_SysResStringByID(id); }

// Builds the expected quota line from the same resource text as the dialog, with the remaining
// number first and the total second. Swapping them would still compile but match no line.
std::string Quota(int remain, int total) {
  std::string text;
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(CDlgBetrayForce::kTextQuota,
                                                            {std::to_string(remain), std::to_string(total)}, text);
  return text;
}

// The edit's lines, each as its text and whether any of it is highlighted.
struct Line {
  std::string text;
  bool highlighted = false;
  // Needed to compare whole vectors of lines in one expectation.
  bool operator==(const Line& o) const { return text == o.text && highlighted == o.highlighted; }
};
// Lets a failed comparison print readable lines, with highlighted ones marked, instead of raw
// bytes.
void PrintTo(const Line& l, std::ostream* os) { *os << (l.highlighted ? "[hi] " : "") << l.text; }

// Rebuilds the visible lines from the edit's items. Items "a", "\n", "\n", "b" give "a", "" and
// "b": a blank line in the middle is kept, while blank lines at the end are dropped, so an empty
// edit gives an empty vector.
std::vector<Line> Lines(const CCtrlEdit& edit) {
  // Starts with one line, so that text before the first break has somewhere to go.
  std::vector<Line> lines(1);
  for (int i = 0; i < edit.GetItemCount(); ++i) {
    const tagTextItem& item = *edit.GetItem(i);
    if (item.isWindow) continue;
    // Only an item that is exactly a line break starts a new line; a break inside a longer text
    // would stay in that text.
    if (std::string(item.text) == "\n") {
      lines.emplace_back();
      continue;
    }
    lines.back().text += item.text;
    // One item in the highlight colour marks the whole line. An item may have no attributes, hence
    // the null check.
    if (item.att && item.att->colour == kHighlight) lines.back().highlighted = true;
  }
  while (!lines.empty() && lines.back().text.empty()) lines.pop_back();
  return lines;
}

// Builds a reply 218 by hand. A condition flag of 0 means it fails. The total quota is fixed at 3,
// and the single nation is number 3, "West".
std::string Conditions(int notMinister, int notCorpsMaster, int noMoreManors, int noArmies, int remain) {
  return R"({"op":218,"remainQuisleNum":)" + std::to_string(remain) + R"(,"totalQuisleNum":3,"notMinister":)" +
         std::to_string(notMinister) + R"(,"notCorpsMaster":)" + std::to_string(notCorpsMaster) +
         R"(,"noMoreManors":)" + std::to_string(noMoreManors) + R"(,"noArmies":)" + std::to_string(noArmies) +
         R"(,"nations":[{"id":3,"name":"West","icon":3,"yieldAddition":"+10%","recruitAddition":"+5%","status":1,
           "desc":"Horse lords."}]})";
}

// A scene that is not the login scene, active before the defection.
class OtherScene : public ISceneController {
 public:
  bool initScene(int, bool) override { return true; }
  IGameMapObj* GetGameMapObj() override { return nullptr; }
  // The number by which the log-out test activates this scene and recognises it again.
  int getSceneID() override { return 7; }
  int Process(TOUCH_EVENT_INFO*) override { return 1; }
  int Render() override { return 1; }
  int newNetPackage(void*) override { return 0; }
  int SetParam(int, void*) override { return 1; }
  void setActive() override {}
  void LeaveActive() override {}
  bool getActive() override { return true; }
};

class DefectionTest : public nationtest::ServerSuite {
 protected:
  void SetUp() override {
    nationtest::ServerSuite::SetUp();
    // The notice takes its highlight colour from the chat colour table, so a known table is loaded
    // before the first reply builds the text.
    const std::string table = testsupport::DocDir() + "/chatcolor_nation.ini";
    testsupport::WriteFile(table, "[colorindex]\nmax_index=1\n0=0xff4040\n1=0xffffff\n");
    LoadChatColorIndex(table.c_str());
    notice = hudtest::Make<CDlgBetrayForce>(CDlgBetrayForce::IDD);
    choice = hudtest::Make<CDlgChooseInfluence>(CDlgChooseInfluence::IDD);
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(choice, nullptr);
  }
  // A reply 218 with nations of these ids, named "N<id>".
  static std::string WithNations(const std::vector<int>& ids) {
    // Starts from conditions that are all met with 2 defections left, so confirm stays enabled,
    // and then replaces the nation list. The nations carry no icon, so the flag frames expected in
    // the tests follow from the id. An empty list of ids leaves an empty array.
    Json::Value reply = herotest::Parse(Conditions(1, 1, 1, 1, 2));
    reply["nations"] = Json::arrayValue;
    for (int id : ids) {
      Json::Value n;
      n["id"] = id;
      n["name"] = "N" + std::to_string(id);
      n["yieldAddition"] = "+" + std::to_string(id) + "%";
      n["recruitAddition"] = "-" + std::to_string(id) + "%";
      n["desc"] = "About " + std::to_string(id);
      reply["nations"].append(n);
    }
    return Json::FastWriter().write(reply);
  }
  // The reply must come first: it fills the store from which the choice takes its nations when
  // confirm is clicked.
  void Choose(const std::vector<int>& ids) {
    nationtest::Reply(WithNations(ids));
    hudtest::Click(notice->m_btnSure);
  }
  CDlgBetrayForce* notice = nullptr;
  CDlgChooseInfluence* choice = nullptr;
};

// The flags stand in the order notMinister, notCorpsMaster, noMoreManors, noArmies, the same as
// the parameters of Conditions.
struct FlagCase {
  const char* name;
  int flags[4];
  int remain;
  bool confirm;  // confirm stays enabled
};
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class DefectionFlagsTest : public DefectionTest, public ::testing::WithParamInterface<FlagCase> {};

SHARES_A_PROCESS(DefectionFlagsTest);

TEST_P(DefectionFlagsTest, FailingConditionsAreHighlightedAndBarConfirm) {
  const FlagCase& c = GetParam();
  // Confirm barred by an earlier reply is enabled again first.
  nationtest::Reply(Conditions(0, 0, 0, 0, 1));
  // Status 2 is the barred button and 0 the enabled one. Starting from barred shows that a later
  // good reply really lifts the bar.
  EXPECT_EQ(notice->m_btnSure.GetStatus(), 2);
  nationtest::Reply(Conditions(c.flags[0], c.flags[1], c.flags[2], c.flags[3], c.remain));
  EXPECT_EQ(notice->m_btnSure.GetStatus(), c.confirm ? 0 : 2);
  // The whole text is compared, so order and blank lines count too. A condition line is
  // highlighted when its flag is 0, and the quota line when nothing remains; headings and rules
  // stay plain.
  const std::vector<Line> expected = {
      {Text(53051201), false},
      {Text(53048701), c.flags[0] == 0},
      {Text(53049101), c.flags[1] == 0},
      {Text(53048801), c.flags[2] == 0},
      {Text(53048901), c.flags[3] == 0},
      {Quota(c.remain, 3), c.remain == 0},
      {"", false},
      {Text(53051301), false},
      {Text(53049201), false},
      {Text(53045801), false},
      {Text(53046901), false},
      {Text(53047001), false},
      {Text(53046801), false},
  };
  EXPECT_EQ(Lines(notice->m_editContent), expected);
  // Refilling the text leaves it scrolled to the top.
  EXPECT_EQ(notice->m_editContent.GetViewPos().y, 0);
}

// The second row shows that an empty quota is highlighted but does not bar confirm. In the third,
// 7 counts as met because only 0 fails, so notMinister alone bars it.
const FlagCase kFlags[] = {
    {"AllMet", {1, 1, 1, 1}, 2, true},
    {"AllMetNoDefectionLeft", {1, 1, 1, 1}, 0, true},
    {"MinisterAndArmies", {0, 1, 1, 7}, 1, false},
    {"NoneMet", {0, 0, 0, 0}, 0, false},
};
INSTANTIATE_TEST_SUITE_P(Flags, DefectionFlagsTest, ::testing::ValuesIn(kFlags),
                         [](const ::testing::TestParamInfo<FlagCase>& info) { return info.param.name; });

TEST_F(DefectionTest, EveryReplyRefillsTheNoticeAndTheStoreWhoeverAskedForIt) {
  // The ids are deliberately out of order: index 1 must give nation 2, which shows that the store
  // keeps the order of the reply.
  Script(217, std::string("[{\"body\":") + WithNations({4, 2}) + "}]");
  notice->SetParam(CDlgBetrayForce::kCodeAsk, nullptr);
  ASSERT_TRUE(WaitRequests(217, 1));
  EXPECT_TRUE(Requests().back().body.isNull());
  ASSERT_TRUE(Deliver(218));
  ASSERT_EQ(CChooseNationMgr::GetInstance()->GetCount(), 2);
  StruNation* nation = nullptr;
  ASSERT_TRUE(CChooseNationMgr::GetInstance()->GetNation(1, &nation));
  EXPECT_EQ(nation->id, 2);
  EXPECT_EQ(nation->name, "N2");
  // With two nations, index 2 is past the end: the call fails and also sets the pointer to null,
  // so the earlier nation is not left in it.
  EXPECT_FALSE(CChooseNationMgr::GetInstance()->GetNation(2, &nation));
  EXPECT_EQ(nation, nullptr);

  // Asked by another window (the player's own information): the same.
  nationtest::Reply(Conditions(1, 0, 1, 1, 1));
  // The count falls from 2 to 1, so a reply replaces the stored nations and does not add to them.
  ASSERT_EQ(CChooseNationMgr::GetInstance()->GetCount(), 1);
  ASSERT_TRUE(CChooseNationMgr::GetInstance()->GetNation(0, &nation));
  EXPECT_EQ(nation->name, "West");
  EXPECT_EQ(nation->desc, "Horse lords.");
  // The second flag of that reply is 0, so the notice was refreshed along with the store.
  EXPECT_EQ(notice->m_btnSure.GetStatus(), 2);
  // A reply without nations empties the store.
  nationtest::Reply(R"({"op":218})");
  EXPECT_EQ(CChooseNationMgr::GetInstance()->GetCount(), 0);
}

TEST_F(DefectionTest, TheChoiceShowsSixNationsAndSelectsByTouch) {
  GetUI()->SetShow(notice->GetHandle(), true, true);
  // Seven nations for six slots; the last one gets no slot.
  Choose({1, 2, 3, 4, 5, 6, 7});
  EXPECT_FALSE(notice->IsVisible());
  EXPECT_TRUE(choice->isVisible());
  EXPECT_TRUE(choice->IsTopMost());
  for (int slot = 0; slot < CDlgChooseInfluence::kSlots; ++slot) {
    EXPECT_EQ(std::string(choice->m_stNames[slot].GetWindowText()), "N" + std::to_string(slot + 1));
    // Slots count from 0 and the ids here from 1, so slot 0 shows nation 1 with frame 1.
    EXPECT_TRUE(nationtest::ShowsFrame(choice->m_imgFlags[slot], CDlgChooseInfluence::kSpriteFlag, slot + 1));
  }
  // The first nation is selected without any touch.
  EXPECT_EQ(choice->GetSelectedNationId(), 1);
  EXPECT_STREQ(choice->m_stSelectedName.GetWindowText(), "N1");
  EXPECT_STREQ(choice->m_stName.GetWindowText(), "N1");
  EXPECT_TRUE(nationtest::ShowsFrame(choice->m_imgSelectedFlag, CDlgChooseInfluence::kSpriteFlag, 1));

  // A touch on a slot's area or on its name selects it.
  choice->m_imgSlots[3].MouseClickedHandler(&choice->m_imgSlots[3], {0, 0}, nullptr);
  EXPECT_EQ(choice->GetSelectedNationId(), 4);
  EXPECT_STREQ(choice->m_stYield.GetWindowText(), "+4%");
  EXPECT_STREQ(choice->m_stRecruit.GetWindowText(), "-4%");
  EXPECT_STREQ(choice->m_stDesc.GetWindowText(), "About 4");
  choice->m_stNames[5].MouseClickedHandler(&choice->m_stNames[5], {0, 0}, nullptr);
  EXPECT_EQ(choice->GetSelectedNationId(), 6);

  // Fewer nations: the other slots keep what they showed and select
  // nothing. A nation beyond the flags (the sprite has eight) shows
  // neither flag nor name in its slot, but is described when selected.
  Choose({9, 2});
  // Slot 0 now stands for nation 9, yet it still shows the name and flag of nation 1 from the
  // earlier list.
  EXPECT_STREQ(choice->m_stNames[0].GetWindowText(), "N1");
  EXPECT_TRUE(nationtest::ShowsFrame(choice->m_imgFlags[0], CDlgChooseInfluence::kSpriteFlag, 1));
  EXPECT_STREQ(choice->m_stNames[4].GetWindowText(), "N5");
  // Nation 6 was selected before; opening the choice again goes back to the first nation of the
  // new list.
  EXPECT_EQ(choice->GetSelectedNationId(), 9);
  EXPECT_STREQ(choice->m_stSelectedName.GetWindowText(), "N9");
  EXPECT_STREQ(choice->m_stDesc.GetWindowText(), "About 9");
  // Slot 4 still shows "N5" but lies past the two nations now stored, so the touch must leave the
  // selection alone.
  choice->m_imgSlots[4].MouseClickedHandler(&choice->m_imgSlots[4], {0, 0}, nullptr);
  EXPECT_EQ(choice->GetSelectedNationId(), 9);
  EXPECT_EQ(choice->m_btnJoin.GetStatus(), 0);
}

TEST_F(DefectionTest, JoinAsksFirstAndSendsTheSelectedNationOnlyOnConfirm) {
  Choose({3, 5});
  // Selects the second nation, so that the 5 in the request cannot come from the default
  // selection.
  choice->m_imgSlots[1].MouseClickedHandler(&choice->m_imgSlots[1], {0, 0}, nullptr);
  Mark();
  hudtest::Click(choice->m_btnJoin);
  ASSERT_TRUE(Box()->isVisible());
  EXPECT_EQ(Box()->m_stMsg.GetWindowText(), Text(CDlgChooseInfluence::kTextConfirm));
  // Cancelled once and then confirmed. The single request counted below shows that the cancelled
  // question sent nothing.
  Box()->OnBtncancelClick();
  hudtest::Click(choice->m_btnJoin);
  Box()->OnBtnconfirm1Click();
  ASSERT_TRUE(WaitRequests(219, 1));
  const std::vector<herotest::Request> requests = Requests();
  int joins = 0;
  for (const herotest::Request& r : requests) joins += r.op == 219 ? 1 : 0;
  EXPECT_EQ(joins, 1);
  // Comparing the whole body also rules out extra fields.
  EXPECT_EQ(LastBody(219), herotest::Parse(R"({"id":5})"));

  // With no nation to choose, Join is barred and nothing is selected.
  Choose({});
  EXPECT_EQ(choice->m_btnJoin.GetStatus(), 2);
}

TEST_F(DefectionTest, AnAcceptedDefectionLogsOutToTheLoginSceneAndARefusalKeepsTheChoice) {
  // Beside the game's scenes, which the director keeps to the process's end.
  static OtherScene* const other = testsupport::AddScene<OtherScene>();
  ASSERT_NE(other, nullptr);
  // Another scene has to be active first, or the later change to the login scene could not be
  // seen.
  ASSERT_TRUE(CSystemDirector::setActiveScene(7));
  Choose({2});
  Mark();

  // Two results that must not log out: a refusal of the defection itself, and a success that
  // belongs to another request. Scene, connection and choice are checked after both.
  nationtest::Reply(R"({"op":104,"ret":5,"c_op":219,"errstr":"Not now"})");
  nationtest::Reply(R"({"op":104,"ret":0,"c_op":218})");
  EXPECT_TRUE(choice->isVisible());
  EXPECT_TRUE(testsupport::NetCenter().IsConnected());
  EXPECT_EQ(CSystemDirector::getActiveScene()->getSceneID(), 7);

  // Only the pair of ret 0 and c_op 219 logs out. The scene and the client's side of the
  // connection are checked straight after the reply, so both must have changed while it was
  // handled.
  nationtest::Reply(R"({"op":104,"ret":0,"c_op":219})");
  EXPECT_EQ(CSystemDirector::getActiveScene()->getSceneID(), SCENE_LOGIN);
  EXPECT_FALSE(testsupport::NetCenter().IsConnected());
  // The server sees the connection end.
  bool closed = false;
  // The server notices the end on its own time, so its events are polled: up to 2000 rounds of 5
  // ms, at least 10 seconds before the test fails, but ending as soon as the disconnect appears.
  for (int i = 0; i < 2000 && !closed; ++i) {
    for (const Json::Value& e : s_server->Events()) closed = closed || jsonget::String(e, "event") == "disconnect";
    if (!closed) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(closed);
}

}  // namespace nation_defection_test
