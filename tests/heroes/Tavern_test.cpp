// The tavern and its rows: asking per account, the offer's rows, hiring
// and the asks that follow it, the refused and refresh results; and the
// tavern without refresh timers.
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RecordingSound.h"
#include "ScopedDialogBuilder.h"
#include "TavernTestSupport.h"
#include "core/GlobalData.h"
#include "core/scenes/LoadingLayer.h"
#include "heroes/DlgCabaret.h"
#include "heroes/DlgCabaretListItem.h"
#include "heroes/DlgCabaretOld.h"
#include "heroes/DlgCabaretRefresh.h"
#include "hud/HudText.h"

namespace tavern_test {

const char kOffer[] = R"({"op":416,"heroes":[
  {"id":201,"name":"Yue Lan","type":2,"icon":3,"force":88,"govern":74,"intelligence":60,"politics":41,
   "forceStep":1.5,"governStep":2,"intelligenceStep":0.25,"politicsStep":0.8,
   "skills":[{"type":"92"},{"type":"93"},{"type":"7"}],"formations":[0,4,0,0]},
  {"id":202,"name":"Han Qiu","type":0,"icon":5,"force":62,"govern":55,"intelligence":48,"politics":70,
   "skills":[{"type":7},{"type":"12"}],"formations":[0,0]},
  {"id":203,"name":"Mo Ling","type":1,"icon":99,"skills":"none","formations":[0,9,"x",3]}]})";
const char kOfferRare3[] = R"({"op":416,"heroes":[{"id":205,"name":"Lu Yan","type":3},{"id":206,"name":"Bai"}]})";
const char kOfferTwo[] = R"({"op":416,"heroes":[{"id":202,"name":"Han Qiu"},{"id":203,"name":"Mo Ling"}]})";

void SetUser(int id, int heroMax) {
  Vela_GLOBAL_DATA::s_CurUser.iUserID = id;
  Vela_GLOBAL_DATA::s_CurUser.iHeroNumMax = heroMax;
}

class TavernTest : public taverntest::ServerSuite {
 protected:
  void SetUp() override {
    taverntest::ServerSuite::SetUp();
    SetUser(10001, 8);
    Mark();
    dlg = hudtest::Make<CDlgCabaret>(CDlgCabaret::IDD);
    ASSERT_NE(dlg, nullptr);
    GetUI()->SetShow(dlg->GetHandle(), true, true);
  }
  CDlgCabaretListItem* Row(int r) {
    return dynamic_cast<CDlgCabaretListItem*>(dlg->m_list.GetColObj(r, 0));
  }
  CDlgCabaretRefresh* Panel() {
    return dynamic_cast<CDlgCabaretRefresh*>(static_cast<CUI*>(GetUI())->GetDlg(dlg->GetRefreshPanel()));
  }
  // One tick of the tavern's timer after the clock moved on.
  void Tick(int ms) {
    platform::ClockAdvanceMs(ms);
    dlg->OnTimer(0, nullptr);
  }
  CDlgCabaret* dlg = nullptr;
};

TEST_F(TavernTest, TheFirstOpeningAsksOnceAndAnotherAccountAsksAgainWithTheRowsGone) {
  EXPECT_EQ(Sent(401), 1);
  EXPECT_EQ(Count(415), 1);
  EXPECT_TRUE(LastBody(401).isNull());
  EXPECT_TRUE(LastBody(415).isNull());
  EXPECT_STREQ(dlg->m_stCount.GetWindowText(), "--");
  EXPECT_STREQ(dlg->m_stPrice.GetWindowText(), "--");
  ASSERT_NE(Panel(), nullptr);
  EXPECT_TRUE(Panel()->IsVisible());

  herotest::Reply(kOffer);
  ASSERT_EQ(dlg->m_list.GetRowCount(), 3);
  // Shown again with the same account: nothing.
  dlg->SetShow(false);
  dlg->SetShow(true);
  EXPECT_EQ(Sent(415), 1);
  EXPECT_EQ(dlg->m_list.GetRowCount(), 3);
  // Another account: the rows go at once and everything is asked again.
  dlg->SetShow(false);
  SetUser(10002, 8);
  dlg->SetShow(true);
  EXPECT_EQ(dlg->m_list.GetRowCount(), 0);
  EXPECT_EQ(Sent(401), 2);
  EXPECT_EQ(Count(415), 2);

  // The city the scene gives goes to the panel; the count follows 402.
  dlg->SetParam(0, HeroParam(57));
  EXPECT_EQ(dlg->GetCityId(), 57);
  herotest::Reply(R"({"op":402,"heroes":[{"id":1},{"id":2},{"id":3}]})");
  EXPECT_STREQ(dlg->m_stCount.GetWindowText(), "3/8");
  // Closing hides the panel too; its button brings it back.
  hudtest::Click(dlg->m_btnClose);
  EXPECT_FALSE(dlg->IsVisible());
  EXPECT_FALSE(Panel()->IsVisible());
  hudtest::Click(dlg->m_btnRefurbish);
  EXPECT_TRUE(Panel()->IsVisible());
}

TEST_F(TavernTest, TheOfferDrawsItsRowsAndMarksARareHero) {
  testsupport::RecordingSound sound;
  herotest::Reply(kOffer);
  ASSERT_EQ(dlg->m_list.GetRowCount(), 3);
  EXPECT_EQ(herotest::Alert(), HudText(57000076));
  // A notice: it comes with every rebuild, the timers' too, and answers
  // nothing the player did.
  EXPECT_FALSE(UsrAlertAnswers());
  EXPECT_TRUE(dlg->IsRareHeroOffered());
  EXPECT_TRUE(Panel()->IsRareHeroOffered());

  CDlgCabaretListItem* first = Row(0);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->m_stName.GetWindowText(), "Yue Lan");
  EXPECT_EQ(first->m_stName.m_dwColor, CDlgCabaretListItem::kRareNameColour);
  const char* texts[] = {"88", "+1.50", "74", "+2.00", "60", "+0.25", "41", "+0.80"};
  for (int i = 0; i < 8; ++i) EXPECT_STREQ(first->m_stAttr[i].GetWindowText(), texts[i]) << i;
  EXPECT_TRUE(ShowsAtlas(first->m_imgPortrait, 6, 3));
  // Skill "92" shows frame 92, "93" hides its icon.
  EXPECT_TRUE(first->m_imgSkill[0].IsVisible());
  EXPECT_TRUE(ShowsAtlas(first->m_imgSkill[0], 52, 92));
  EXPECT_FALSE(first->m_imgSkill[1].IsVisible());
  // [0,4,0,0]: formation 1 is 4, formation 2 the last element, 0, shown.
  EXPECT_EQ(first->GetCard().iFormation1, 4);
  EXPECT_EQ(first->GetCard().iFormation2, 0);
  EXPECT_TRUE(ShowsAtlas(first->m_imgFormation[0], 51, 4));
  EXPECT_TRUE(first->m_imgFormation[1].IsVisible());
  EXPECT_TRUE(ShowsAtlas(first->m_imgFormation[1], 51, 0));

  // An integer skill type is no text: skipped; [0,0] gives no formation.
  CDlgCabaretListItem* second = Row(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetCard().iSkill1, -1);
  EXPECT_EQ(second->GetCard().iSkill2, 12);
  EXPECT_FALSE(second->m_imgSkill[0].IsVisible());
  EXPECT_TRUE(second->m_imgSkill[1].IsVisible());
  EXPECT_EQ(second->GetCard().iFormation1, -1);
  EXPECT_FALSE(second->m_imgFormation[0].IsVisible());
  EXPECT_FALSE(second->m_imgFormation[1].IsVisible());
  EXPECT_EQ(second->m_stName.m_dwColor, Row(2)->m_stName.m_dwColor);
  EXPECT_NE(second->m_stName.m_dwColor, CDlgCabaretListItem::kRareNameColour);
  // Unreadable skills and formation elements are skipped; a portrait frame
  // the atlas lacks leaves the picture as it was.
  EXPECT_EQ(Row(2)->GetCard().iFormation1, 9);
  EXPECT_EQ(Row(2)->GetCard().iFormation2, 3);
  EXPECT_EQ(Row(2)->m_imgPortrait.m_pImage, nullptr);

  const auto& calls = sound.Engine().Calls();
  const auto people = std::count_if(calls.begin(), calls.end(), [](const std::string& c) {
    return c.find("sound/people.wav") != std::string::npos && c.find("LoadEffect") != std::string::npos;
  });
  EXPECT_EQ(people, 1);
  // The offer asks the own user record again.
  EXPECT_GE(Sent(201), 1);

  // Kind 3 is rare but plays nothing.
  testsupport::RecordingSound quiet;
  herotest::Reply(kOfferRare3);
  EXPECT_TRUE(dlg->IsRareHeroOffered());
  for (const std::string& c : quiet.Engine().Calls()) EXPECT_EQ(c.find("people"), std::string::npos) << c;
  herotest::Reply(kOfferTwo);
  EXPECT_FALSE(dlg->IsRareHeroOffered());
  EXPECT_FALSE(Panel()->IsRareHeroOffered());
}

TEST_F(TavernTest, HiringAsksTheOfferEveryFiveSecondsUntilItHasOneRowFewer) {
  herotest::Reply(R"({"op":402,"heroes":[{"id":1},{"id":2}]})");
  herotest::Reply(kOffer);
  Mark();
  hudtest::Click(Row(0)->m_btnRecruit);
  ASSERT_TRUE(WaitRequests(419, 1));
  EXPECT_EQ(LastBody(419), herotest::Parse(R"({"id":201})"));

  herotest::ClearAlert();
  herotest::Reply(R"({"op":104,"ret":0,"c_op":419})");
  EXPECT_TRUE(dlg->IsRefreshPending());
  EXPECT_EQ(dlg->GetRowsExpected(), 2);
  EXPECT_EQ(herotest::Alert(), HudText(57000075));
  EXPECT_STREQ(dlg->m_stCount.GetWindowText(), "3/8");
  EXPECT_EQ(Sent(415), 1);
  EXPECT_EQ(LastBody(415), Json::Value(Json::nullValue));

  Tick(4999);
  EXPECT_EQ(Sent(415), 1);
  Tick(1);
  EXPECT_EQ(Sent(415), 2);
  // The server still offers three: the asks go on. The hire's answer stays
  // on the screen: the offer's notice does not take its place.
  herotest::Reply(kOffer);
  EXPECT_TRUE(dlg->IsRefreshPending());
  EXPECT_EQ(herotest::Alert(), HudText(57000075));
  Tick(5000);
  EXPECT_EQ(Sent(415), 3);
  herotest::Reply(kOfferTwo);
  EXPECT_FALSE(dlg->IsRefreshPending());
  Tick(5000);
  Tick(5000);
  EXPECT_EQ(Sent(415), 3);
  // A failed hire changes nothing.
  herotest::Reply(R"({"op":104,"ret":3,"c_op":419,"errstr":"full"})");
  EXPECT_FALSE(dlg->IsRefreshPending());
  EXPECT_EQ(Sent(415), 3);
}

// The Recruit button under the list hires no one of its own: it says that
// each hero's row has the button that does.
TEST_F(TavernTest, TheRecruitButtonUnderTheListPointsToTheRows) {
  herotest::Reply(kOffer);
  Mark();
  herotest::ClearAlert();
  hudtest::Click(dlg->m_btnRecruit);
  EXPECT_EQ(herotest::Alert(), HudText(CDlgCabaret::kTextRecruitOnARow));
  EXPECT_EQ(Sent(419), 0);
}

TEST_F(TavernTest, AnEmptyOfferIsAskedEveryTenSecondsWhileShown) {
  herotest::Reply(R"({"op":416,"heroes":[]})");
  Mark();
  Tick(10000);
  EXPECT_EQ(Sent(415), 1);
  EXPECT_TRUE(LastBody(415).isNull());
  Tick(9999);
  EXPECT_EQ(Sent(415), 1);
  Tick(1);
  EXPECT_EQ(Sent(415), 2);
  dlg->SetShow(false);
  Tick(20000);
  EXPECT_EQ(Sent(415), 2);
  // With rows, the check asks nothing.
  dlg->SetShow(true);
  herotest::Reply(kOfferTwo);
  Tick(10000);
  EXPECT_EQ(Sent(415), 2);
}

TEST_F(TavernTest, ResultsOfRefreshesSpeedUpsAndRefusalsAreAnswered) {
  Mark();
  herotest::Reply(R"({"op":104,"ret":0,"c_op":417})");
  EXPECT_EQ(Sent(415), 1);
  herotest::Reply(R"({"op":104,"ret":101,"c_op":"417"})");
  EXPECT_EQ(Sent(415), 2);
  herotest::Reply(R"({"op":104,"ret":0,"c_op":441})");
  EXPECT_EQ(Sent(201), 1);
  // A refused offer is asked again once; later refusals wait for the timer.
  herotest::Reply(R"({"op":104,"ret":1,"c_op":415})");
  herotest::Reply(R"({"op":104,"ret":1,"c_op":415})");
  herotest::Reply(R"({"op":104,"ret":1,"c_op":415})");
  EXPECT_EQ(Sent(415), 3);
  Tick(10000);
  EXPECT_EQ(Sent(415), 4);
  // An offer arms the retry again.
  herotest::Reply(kOfferTwo);
  herotest::Reply(R"({"op":104,"ret":1,"c_op":415})");
  EXPECT_EQ(Sent(415), 5);
}

TEST_F(TavernTest, ARowsPortraitAndNameOpenTheHerosInformation) {
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> info(CDlgCabaretListItem::kDlgHeroInfo);
  herotest::Reply(kOffer);
  hudtest::Click(Row(1)->m_imgPortrait);
  hudtest::Click(Row(2)->m_stName);
  ASSERT_NE(info.Get(), nullptr);
  EXPECT_TRUE(info.Get()->IsVisible());
  const std::vector<std::pair<int, int>> expected = {{233, 202}, {233, 203}};
  EXPECT_EQ(info.Get()->params, expected);
}

class OldTavernTest : public taverntest::ServerSuite {
 protected:
  void SetUp() override {
    taverntest::ServerSuite::SetUp();
    // The tests hand the replies over themselves: the server's own
    // acknowledgement of the two questions would end the wait whenever it
    // happened to arrive.
    Script(401, "[]");
    Script(415, "[]");
    SetUser(10001, 30);
    Mark();
    dlg = hudtest::Make<CDlgCabaretOld>(CDlgCabaretOld::IDD);
    ASSERT_NE(dlg, nullptr);
    GetUI()->SetShow(dlg->GetHandle(), true, true);
  }
  void Answer(bool confirm) {
    ASSERT_TRUE(Box()->IsVisible());
    if (confirm) {
      Box()->OnBtnconfirm1Click();
    } else {
      Box()->OnBtncancelClick();
    }
  }
  CDlgCabaretOld* dlg = nullptr;
};

TEST_F(OldTavernTest, AsksOnCreationOnlyAndCountsAgainstThirteen) {
  EXPECT_TRUE(getLoadingLayer()->isLocked());
  EXPECT_EQ(Sent(401), 1);
  EXPECT_EQ(Count(415), 1);
  EXPECT_STREQ(dlg->m_stCount.GetWindowText(), "--");
  hudtest::Click(dlg->m_btnClose);
  EXPECT_FALSE(dlg->IsVisible());
  GetUI()->SetShow(GetUI()->CreateDialog(CDlgCabaretOld::IDD, 0), true, true);
  SetUser(10002, 30);
  dlg->SetShow(true);
  EXPECT_EQ(Sent(415), 1);
  EXPECT_EQ(Count(401), 1);

  herotest::Reply(R"({"op":402,"heroes":[{},{},{},{},{},{},{},{},{},{},{},{}]})");
  EXPECT_STREQ(dlg->m_stCount.GetWindowText(), "12/13");
  Mark();
  herotest::Reply(kOfferTwo);
  ASSERT_EQ(dlg->m_list.GetRowCount(), 2);
  EXPECT_EQ(Sent(201), 1);
  herotest::Reply(R"({"op":104,"ret":0,"c_op":417})");
  herotest::ClearAlert();
  herotest::Reply(R"({"op":104,"c_op":419})");
  EXPECT_EQ(herotest::Alert(), HudText(57000075));
  EXPECT_EQ(Sent(415), 2);
  // Failures are ignored, refusals of the offer too.
  herotest::Reply(R"({"op":104,"ret":2,"c_op":417})");
  herotest::Reply(R"({"op":104,"ret":1,"c_op":415})");
  herotest::Reply(R"({"op":104,"ret":0,"c_op":441})");
  EXPECT_EQ(Sent(415), 2);
  EXPECT_EQ(Count(201), 1);
}

TEST_F(OldTavernTest, TheFourButtonsRefreshAtOnceOrAskFirstWithARareHero) {
  herotest::Reply(kOfferTwo);
  Mark();
  for (int t = 1; t <= 4; ++t) hudtest::Click(dlg->m_btnRefresh[t - 1]);
  ASSERT_TRUE(WaitRequests(417, 4));
  std::vector<Json::Value> bodies;
  for (const herotest::Request& r : Requests()) {
    if (r.op == 417) bodies.push_back(r.body);
  }
  ASSERT_EQ(bodies.size(), 4u);
  for (int t = 1; t <= 4; ++t) EXPECT_EQ(bodies[t - 1], herotest::Parse("{\"type\":" + std::to_string(t) + "}"));

  herotest::Reply(kOfferRare3);
  ASSERT_TRUE(dlg->IsRareHeroOffered());
  Mark();
  for (int t = 1; t <= 4; ++t) {
    hudtest::Click(dlg->m_btnRefresh[t - 1]);
    EXPECT_STREQ(Box()->m_stMsg.GetWindowText(), HudText(57000077));
    Answer(false);
  }
  EXPECT_EQ(Sent(417), 0);
  hudtest::Click(dlg->m_btnRefresh[2]);
  Answer(true);
  EXPECT_EQ(Sent(417), 1);
  EXPECT_EQ(LastBody(417), herotest::Parse(R"({"type":3})"));
}

}  // namespace tavern_test
