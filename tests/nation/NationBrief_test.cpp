// The nation brief against the scripted server: when it asks for its data,
// what a reply shows, amending a bulletin through the text input box
// (escaped, never cut, refused when too long), and the Defect button.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "NationTestSupport.h"
#include "core/MultLangController.h"
#include "hud/DlgEditInput.h"
#include "nation/DlgBetrayForce.h"
#include "nation/DlgBrief.h"
#include "nation/DlgInfluence.h"
#include "ui/TString.h"
#include "ui/WndApp.h"

namespace nation_brief_test {

const char kBrief[] = R"({"op":1102,"nationID":2,"nationName":"North","capitalName":"Highhold","cityNum":"12",
  "population":"48000","resourceYield":"3600","soldierSpeed":"110%","ministerName":"Lan","leftSima":"Wei",
  "rightSima":"Zhao","internalBulletin":"Gather at the capital.","inBulletinPower":0,
  "externalBulletin":"We seek peace.","exBulletinPower":1})";

std::string Text(int id) { return getIMultLangController()->get_SysResStringByID(id); }

class NationBriefTest : public nationtest::ServerSuite {
 protected:
  void SetUp() override {
    nationtest::ServerSuite::SetUp();
    Script(1101, std::string("[{\"body\":") + kBrief + "}]");
    Script(1137, R"([{"body":{"op":104,"ret":0,"c_op":1137}}])");
    Script(217, R"([{"body":{"op":218,"nations":[],"remainQuisleNum":1,"totalQuisleNum":3,
      "notMinister":1,"notCorpsMaster":1,"noMoreManors":1,"noArmies":1}}])");
  }
  CDlgBrief* MakeBrief() {
    brief = hudtest::Make<CDlgBrief>(CDlgBrief::IDD);
    return brief;
  }
  CDlgEditInput* Box() {
    return hudtest::Make<CDlgEditInput>(CDlgEditInput::IDD);
  }
  int Count(int op) {
    int n = 0;
    for (int o : RequestOps()) n += o == op ? 1 : 0;
    return n;
  }
  // Amends the bulletin shown with a UTF-8 text through the input box.
  void Amend(const std::string& utf8) {
    hudtest::Click(brief->m_btnAmend);
    Box()->m_editInput.SetWindowText(CTString::UTF82GB(utf8.c_str()).c_str());
    Box()->OnBtnConfirmClick();
  }
  CDlgBrief* brief = nullptr;
};

TEST_F(NationBriefTest, AsksWhenMadeAndWhenShownUnloadedButNotAfterAReplyThatCameWhileHidden) {
  nationtest::PageDoubles others{{273, 274, 279, 281, 283, 267, 268, 270, 271, 272}};
  CDlgInfluence* window = hudtest::Make<CDlgInfluence>(CDlgInfluence::IDD);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitRequests(1101, 1));  // made with the window
  GetUI()->SetShow(window->GetHandle(), true, true);
  // Shown before the first reply came: asked again.
  ASSERT_TRUE(WaitRequests(1101, 2));
  ASSERT_TRUE(Deliver(1102));
  ASSERT_TRUE(Deliver(1102));
  brief = hudtest::Make<CDlgBrief>(CDlgBrief::IDD);
  EXPECT_TRUE(brief->IsLoaded());
  EXPECT_TRUE(brief->isVisible());

  // Closed: the brief forgets. A reply that comes while it is hidden fills
  // it, and the next showing asks nothing.
  hudtest::Click(window->m_btnClose);
  EXPECT_FALSE(brief->IsLoaded());
  EXPECT_FALSE(brief->IsVisible());
  Mark();
  nationtest::Reply(kBrief);
  GetUI()->SetShow(window->GetHandle(), true, true);
  EXPECT_TRUE(brief->isVisible());
  Mark();
  EXPECT_EQ(Count(1101), 0);

  // Closed and shown again with nothing in between: asked afresh.
  hudtest::Click(window->m_btnClose);
  GetUI()->SetShow(window->GetHandle(), true, true);
  EXPECT_TRUE(WaitRequests(1101, 1));
  EXPECT_TRUE(Requests().back().body.isNull());  // no body
}

TEST_F(NationBriefTest, AReplyFillsTheValuesTheFlagAndTheBulletinsWithAmendByItsPower) {
  ASSERT_NE(MakeBrief(), nullptr);
  ASSERT_TRUE(Deliver(1102));
  EXPECT_STREQ(brief->m_stNation.GetWindowText(), "North");
  EXPECT_STREQ(brief->m_stCapital.GetWindowText(), "Highhold");
  EXPECT_STREQ(brief->m_stCities.GetWindowText(), "12");
  EXPECT_STREQ(brief->m_stPopulation.GetWindowText(), "48000");
  EXPECT_STREQ(brief->m_stYield.GetWindowText(), "3600");
  EXPECT_STREQ(brief->m_stSpeed.GetWindowText(), "110%");
  EXPECT_STREQ(brief->m_stMinister.GetWindowText(), "Lan");
  EXPECT_STREQ(brief->m_stLeftSima.GetWindowText(), "Wei");
  EXPECT_STREQ(brief->m_stRightSima.GetWindowText(), "Zhao");
  EXPECT_TRUE(nationtest::ShowsFrame(brief->m_imgFlag, CDlgBrief::kSpriteFlag, 2));

  // The internal bulletin first; this player may not amend it.
  EXPECT_STREQ(brief->m_stBulletin.GetWindowText(), "Gather at the capital.");
  EXPECT_EQ(brief->m_btnInterior.m_dwColor, CDlgBrief::kColourShownTab);
  EXPECT_EQ(brief->m_btnExterior.m_dwColor, CDlgBrief::kColourOtherTab);
  EXPECT_FALSE(brief->m_btnAmend.IsVisible());
  hudtest::Click(brief->m_btnExterior);
  EXPECT_STREQ(brief->m_stBulletin.GetWindowText(), "We seek peace.");
  EXPECT_EQ(brief->m_btnInterior.m_dwColor, CDlgBrief::kColourOtherTab);
  EXPECT_EQ(brief->m_btnExterior.m_dwColor, CDlgBrief::kColourShownTab);
  EXPECT_TRUE(brief->m_btnAmend.IsVisible());

  // The next reply shows the internal bulletin again; a nation beyond the
  // flags leaves the flag as it was.
  Json::Value next = herotest::Parse(kBrief);
  next["nationID"] = 500;
  next["internalBulletin"] = "New orders.";
  nationtest::Reply(next);
  EXPECT_STREQ(brief->m_stBulletin.GetWindowText(), "New orders.");
  EXPECT_EQ(brief->Bulletins().CurrentType(), BULLETIN_INTERNAL);
  EXPECT_TRUE(nationtest::ShowsFrame(brief->m_imgFlag, CDlgBrief::kSpriteFlag, 2));
}

TEST_F(NationBriefTest, AnAmendmentGoesOutEscapedAndItsSuccessFetchesTheBrief) {
  ASSERT_NE(MakeBrief(), nullptr);
  ASSERT_TRUE(Deliver(1102));
  hudtest::Click(brief->m_btnExterior);
  hudtest::Click(brief->m_btnAmend);
  CDlgEditInput* box = Box();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  std::string preset;
  box->m_editInput.GetWindowText(preset);
  EXPECT_EQ(preset, "We seek peace.");  // the bulletin shown
  Mark();

  // Nothing typed: nothing sent, the box stays.
  box->m_editInput.SetWindowText("");
  box->OnBtnConfirmClick();
  EXPECT_TRUE(box->isVisible());

  const std::string typed = "Say \"no\" to war \\ and \xe5\x92\x8c\xe5\xb9\xb3 {\"x\":1}";
  Amend(typed);
  EXPECT_FALSE(box->isVisible());
  ASSERT_TRUE(WaitRequests(1137, 1));
  EXPECT_EQ(Count(1137), 1);
  const Json::Value body = LastBody(1137);
  EXPECT_EQ(body["bulletin"].asString(), typed);
  EXPECT_EQ(body["bulletinType"].asInt(), 1);
  EXPECT_EQ(body.size(), 2u);

  ASSERT_TRUE(DeliverResult(1137));
  EXPECT_EQ(nationtest::Alert(), Text(CDlgBrief::kTextAmended));
  EXPECT_TRUE(WaitRequests(1101, 1));
  ASSERT_TRUE(Deliver(1102));
  EXPECT_EQ(brief->Bulletins().CurrentType(), BULLETIN_INTERNAL);

  // Another dialog's success, and a refusal, fetch nothing.
  Mark();
  nationtest::Reply(R"({"op":104,"ret":0,"c_op":1138})");
  nationtest::Reply(R"({"op":104,"ret":3,"c_op":1137,"errstr":"no"})");
  Mark();
  EXPECT_EQ(Count(1101), 0);
}

TEST_F(NationBriefTest, ABulletinTooLongForARequestIsRefusedWithTheMostItMayHold) {
  ASSERT_NE(MakeBrief(), nullptr);
  ASSERT_TRUE(Deliver(1102));
  hudtest::Click(brief->m_btnExterior);
  Mark();
  // Fits only unescaped: each quote takes two bytes in the request.
  const std::string most(CDlgBrief::kMaxRequest - brief->AmendBody("").size(), 'a');
  Amend(std::string(most.size() / 2 + 1, '"'));
  Mark();
  EXPECT_EQ(Count(1137), 0);
  EXPECT_TRUE(Box()->isVisible());
  std::string alert;
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(CDlgBrief::kTextTooLong, {std::to_string(most.size())},
                                                            alert);
  EXPECT_EQ(nationtest::Alert(), alert);
  EXPECT_NE(alert.find(std::to_string(most.size())), std::string::npos);
  // The longest text that fits goes out whole.
  Amend(most);
  EXPECT_FALSE(Box()->isVisible());
  ASSERT_TRUE(WaitRequests(1137, 1));
  EXPECT_EQ(Count(1137), 1);
  EXPECT_EQ(LastBody(1137)["bulletin"].asString(), most);
}

TEST_F(NationBriefTest, DefectAsksForTheConditionsAndShowsTheNoticeOnTop) {
  ASSERT_NE(MakeBrief(), nullptr);
  Mark();
  hudtest::Click(brief->m_btnBetray);
  ASSERT_TRUE(WaitRequests(217, 1));
  EXPECT_TRUE(Requests().back().body.isNull());
  CDlgBetrayForce* notice = hudtest::Make<CDlgBetrayForce>(CDlgBetrayForce::IDD);
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->isVisible());
  EXPECT_TRUE(notice->IsTopMost());
}

}  // namespace nation_brief_test
