// The hero screen against the scripted server: what its openers make it
// ask, how a hero list reply reaches the pane and the four pages, the order
// in which a chosen row is told to the screen and its pages, and what the
// results of the hero and bag requests show and ask again.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <tuple>
#include <vector>

#include "HeroTestSupport.h"
#include "ScopedDialogBuilder.h"
#include "SharedProcess.h"
#include "core/SysResManager.h"
#include "heroes/DlgHerobg.h"
#include "ui/WndApp.h"

namespace hero_screen_test {

const char kTwoHeroes[] = R"({"op":402,"heroes":[
  {"id":7,"name":"Lan","type":2,"lv":12,"force":90,"intelligence":60,"govern":70,"politics":40,
   "skills":[{"type":"3","level":"2"}],"troop":{"id":11,"status":0,"cityID":101,"morale":80}},
  {"id":8,"name":"Wei","lv":5,"force":50,"troop":{"id":12,"status":0,"cityID":57}}]})";

// A stand-in page that writes what it is told into one shared log.
struct Log {
  std::vector<std::string> lines;
};
Log& TheLog() {
  static Log log;
  return log;
}

class TracePage : public CMyDialog {
 public:
  void SetParam(int code, void* data) override {
    std::string line = name + " set " + std::to_string(code);
    if (code == 0) line += " " + std::to_string(HeroParamInt(data));
    TheLog().lines.push_back(line);
  }
  bool WndProc(unsigned message, unsigned, long value) override {
    TheLog().lines.push_back(name + " msg " + std::to_string(message) + " " + std::to_string(value));
    return true;
  }
  std::string name;
};

// The screen with its four pages swapped for tracing stand-ins: the hero
// list replies and the pane's messages go to them.
class TracedScreen : public CDlgherobg {
 public:
  void Trace(TracePage* pages[4]) {
    for (int i = 0; i < 4; ++i) m_pReceivers[i + 1] = pages[i];
    for (int i = 0; i < 4; ++i) {
      m_dlgHerolist.SetParam(CDlgherolist::kCodeDetail + i, HeroParam(pages[i]->GetHandle()));
    }
  }
  bool WndProc(unsigned message, unsigned wParam, long value) override {
    TheLog().lines.push_back("screen msg " + std::to_string(message) + " " + std::to_string(value));
    return CDlgherobg::WndProc(message, wParam, value);
  }
};

class HeroScreenTest : public herotest::ServerSuite {
 protected:
  void SetUp() override {
    herotest::ServerSuite::SetUp();
    Script(401, std::string("[{\"body\":") + kTwoHeroes + "}]");
    Script(1301, R"([{"body":{"op":1302,"tabs":[]}}])");
    Script(701, R"([{"body":{"op":702,"manors":[{"id":5001,"cityID":101},{"id":5002,"cityID":57}]}}])");
    herotest::ClearAlert();
  }
  hudtest::Screen screen;
};

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class HeroScreenFreshTest : public HeroScreenTest {};

SHARES_A_PROCESS(HeroScreenTest);

TEST_F(HeroScreenFreshTest, TheMainMenusOpeningAsksHeroesAndBagAndEveryPageShowsHeroZero) {
  CDlgherobg* dlg = hudtest::Make<CDlgherobg>(CDlgherobg::IDD);
  ASSERT_NE(dlg, nullptr);
  const int handle = dlg->GetHandle();
  // As the main menu's hero button does.
  GetUI()->SetParam(handle, CDlgherobg::kCodeShowHero, nullptr);
  GetUI()->SetParam(handle, CDlgherobg::kCodeBag, HeroParam(1));
  GetUI()->SetShow(handle, true, true);
  ASSERT_TRUE(WaitRequests(1301, 2));
  EXPECT_EQ(RequestOps(), (std::vector<int>{401, 1301, 1301}));
  EXPECT_TRUE(Requests()[0].body.isNull());  // the hero list goes without a body
  EXPECT_TRUE(Requests()[1].body.isObject() && Requests()[1].body.empty());

  ASSERT_TRUE(Deliver(402));
  EXPECT_STREQ(dlg->m_dlgHerolist.m_stName[0].GetWindowText(), "Lan");
  EXPECT_STREQ(dlg->m_dlgHerolist.m_stName[1].GetWindowText(), "Wei");
  EXPECT_STREQ(dlg->m_dlgHeroDetail.m_stName.GetWindowText(), "Lan");
  EXPECT_STREQ(dlg->m_dlgHeroDetail.m_stLevel.GetWindowText(), "12");
  EXPECT_STREQ(dlg->m_dlgHeroEquip.m_stForce.GetWindowText(), "90");
  EXPECT_STREQ(dlg->m_dlgHeroSkill.m_stLevel[0].GetWindowText(), "Lv.2");
  EXPECT_STREQ(dlg->m_dlgHeroArmy.m_stMorale.GetWindowText(), "80");
  EXPECT_EQ(dlg->GetSelectedHeroId(), 7);
  EXPECT_EQ(dlg->GetSelectedHeroLevel(), 12);
  EXPECT_EQ(dlg->m_dlgHeroArmy.GetManorId(), -1);  // no manor list yet

  // The reply asks the manor list; its reply gives the army page the
  // manor of the hero's city.
  ASSERT_TRUE(WaitRequests(701, 1));
  ASSERT_TRUE(Deliver(702));
  EXPECT_EQ(dlg->m_dlgHeroArmy.GetManorId(), 5001);
  EXPECT_EQ(getSysResManager()->GetManorID(57), 5002);
}

TEST_F(HeroScreenTest, AChosenRowIsToldToTheScreenThenEachPageRowFirstThenHeroId) {
  testsupport::ScopedTestDialog<TracedScreen> traced(CDlgherobg::IDD);
  const char* names[4] = {"detail", "equip", "skill", "army"};
  std::vector<std::unique_ptr<testsupport::ScopedTestDialog<TracePage>>> scopes;
  TracePage* pages[4];
  for (int i = 0; i < 4; ++i) {
    scopes.push_back(std::make_unique<testsupport::ScopedTestDialog<TracePage>>(9101 + i));
    GetUI()->CreateDialog(9101 + i, 0);
    pages[i] = scopes.back()->Get();
    pages[i]->name = names[i];
  }
  const int handle = GetUI()->CreateDialog(CDlgherobg::IDD, 0);
  TracedScreen* dlg = traced.Get();
  ASSERT_NE(dlg, nullptr);
  dlg->Trace(pages);

  // Nothing is known yet: the pane is told the row and messages no one.
  GetUI()->SetParam(handle, CDlgherobg::kCodeShowHero, HeroParam(1));
  EXPECT_TRUE(TheLog().lines.empty());
  ASSERT_TRUE(Deliver(402));
  const std::vector<std::string> afterList = {
      "detail set 402", "equip set 402", "skill set 402", "army set 402", "army set 0 -1",
      "screen msg 1 1", "detail msg 1 1", "equip msg 1 1", "skill msg 1 1", "army msg 1 1",
      "screen msg 2 8", "detail msg 2 8", "equip msg 2 8", "skill msg 2 8", "army msg 2 8"};
  EXPECT_EQ(TheLog().lines, afterList);

  // The manor list re-selects the row: the army page now has the manor of
  // the hero's city, and every window hears the row and the hero again.
  TheLog().lines.clear();
  ASSERT_TRUE(Deliver(702));
  std::vector<std::string> afterManors(afterList.begin() + 4, afterList.end());
  afterManors[0] = "army set 0 5002";
  EXPECT_EQ(TheLog().lines, afterManors);

  // Opening on another row with the list known messages at once, with the
  // reply the pane holds.
  TheLog().lines.clear();
  GetUI()->SetParam(handle, CDlgherobg::kCodeShowHero, HeroParam(0));
  ASSERT_GE(TheLog().lines.size(), 11u);
  EXPECT_EQ(TheLog().lines[0], "army set 0 5001");
  EXPECT_EQ(TheLog().lines[1], "screen msg 1 0");
  EXPECT_EQ(TheLog().lines[6], "screen msg 2 7");
  EXPECT_EQ(dlg->GetSelectedHeroId(), 7);
}

// A result and what it leaves: the alert line and the requests it makes.
struct ResultCase {
  const char* name;
  const char* reply;
  int a, b, c;  // the success text's key; 0 for the reply's own text
  const char* own;
  std::vector<int> asked;
};

const ResultCase kResults[] = {
    {"Unequipped", R"({"op":104,"ret":0,"c_op":1503})", 57, 600, 0, "", {401, 1301}},
    {"Discarded", R"({"op":104,"ret":0,"c_op":1507})", 53, 350, 1, "", {401, 1301}},
    {"Sold", R"({"op":104,"ret":0,"c_op":1515})", 53, 367, 1, "", {401, 1301}},
    {"Renamed", R"({"op":104,"ret":0,"c_op":427})", 53, 352, 1, "", {401, 1301}},
    {"EquippedSilently", R"({"op":104,"ret":0,"c_op":1501})", 0, 0, 0, "", {401, 1301}},
    {"RenameRefused", R"({"op":104,"ret":2,"c_op":427,"errstr":"That name is taken"})", 0, 0, 0,
     "That name is taken", {}},
    {"OtherResult", R"({"op":104,"ret":0,"c_op":223,"errstr":"Done elsewhere"})", 0, 0, 0, "Done elsewhere", {}},
    {"PointsAssigned", R"({"op":104,"ret":0,"c_op":413})", 57, 600, 13, "", {401}},
    {"HeroDismissed", R"({"op":104,"ret":0,"c_op":429})", 57, 600, 91, "", {401}},
    {"ItemUsed", R"({"op":1402,"info":"The hero feels stronger"})", 0, 0, 0, "The hero feels stronger", {401, 1301}},
    {"UseWithoutInfo", R"({"op":1402})", 0, 0, 0, "", {}},
    {"EquipReply", R"({"op":1502,"info":"Equipped"})", 0, 0, 0, "Equipped", {401, 1301}},
    {"EquipReplyWithoutInfo", R"({"op":1502,"ret":0})", 0, 0, 0, "", {}},
};

class HeroResultTest : public HeroScreenTest, public ::testing::WithParamInterface<ResultCase> {};

SHARES_A_PROCESS(HeroResultTest);

TEST_P(HeroResultTest, ShowsItsTextAndAsksHeroesAndBagAgainOnlyOnSuccess) {
  const ResultCase& c = GetParam();
  ASSERT_NE(hudtest::Make<CDlgherobg>(CDlgherobg::IDD), nullptr);
  Mark();
  herotest::Reply(c.reply);
  // A request of no meaning marks the end: what the result asked came
  // before it.
  getNetDataCenter()->SendOP(9, "{}");
  ASSERT_TRUE(WaitRequests(9, 1));
  std::vector<int> asked = RequestOps();
  asked.pop_back();
  EXPECT_EQ(asked, c.asked);
  const std::string expected = c.a ? getSysResManager()->GetIniString(c.a, c.b, c.c) : c.own;
  EXPECT_EQ(herotest::Alert(), expected);
  if (c.a) {
    EXPECT_FALSE(expected.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Results, HeroResultTest, ::testing::ValuesIn(kResults),
                         [](const ::testing::TestParamInfo<ResultCase>& info) { return info.param.name; });

TEST_F(HeroScreenTest, APacketWithoutAnIntegerOpReachesNoPage) {
  CDlgherobg* dlg = hudtest::Make<CDlgherobg>(CDlgherobg::IDD);
  ASSERT_NE(dlg, nullptr);
  herotest::Reply(kTwoHeroes);
  ASSERT_STREQ(dlg->m_dlgHeroDetail.m_stName.GetWindowText(), "Lan");
  Json::Value odd = herotest::Parse(kTwoHeroes);
  odd["op"] = "402";
  odd["heroes"][0]["name"] = "Changed";
  herotest::Reply(odd);
  EXPECT_STREQ(dlg->m_dlgHerolist.m_stName[0].GetWindowText(), "Lan");
  // A result the attributes page would take, without an op, is not passed on.
  herotest::Reply(R"({"ret":0,"c_op":413})");
  EXPECT_EQ(herotest::Alert(), "");
}

TEST_F(HeroScreenTest, CloseHidesTheScreenAndEveryTooltip) {
  CDlgherobg* dlg = hudtest::Make<CDlgherobg>(CDlgherobg::IDD);
  ASSERT_NE(dlg, nullptr);
  GetUI()->SetShow(dlg->GetHandle(), true, true);
  for (CDlgChatTip* tip : {&dlg->m_tip, &dlg->m_dlgHeroEquip.m_tip, &dlg->m_dlgHeroSkill.m_tip}) {
    tip->SetVisible(true);
    tip->ReplaceWithUTF8("left over", 0xFFFFFF, 0, nullptr);
  }
  hudtest::Click(dlg->m_btnClose);
  EXPECT_FALSE(dlg->IsVisible());
  for (CDlgChatTip* tip : {&dlg->m_tip, &dlg->m_dlgHeroEquip.m_tip, &dlg->m_dlgHeroSkill.m_tip}) {
    EXPECT_FALSE(tip->IsVisible());
    EXPECT_EQ(tip->m_editBody.GetItemCount(), 0);
  }
}

}  // namespace hero_screen_test
