// The college starts the archery scene and the picture-matching game; the
// city notice asks its notice and the governor (ops 511 and 601), lets only
// the king, senior officials and the city's governor change it, and sends
// the change typed in the text input box as one escaped UTF-8 text (op 627).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AlertRecord.h"
#include "CityBuildTestSupport.h"
#include "RecordingParamDialog.h"
#include "ScopedDialogBuilder.h"
#include "city/DlgCityAnnounce.h"
#include "city/DlgCollege.h"
#include "core/GlobalData.h"
#include "core/SystemDirector.h"
#include "hud/DlgEditInput.h"
#include "hud/HudText.h"
#include "ui/TString.h"

namespace collegenotice_test {

// Plays a dialog's part of the talk with the server by hand. Each reply is parsed from a literal
// and passed by Deliver to the active scene and then to the UI, after which the test reads the
// dialog's controls and the requests the scripted server received. OpenNotice has to come before
// the replies of a notice test, since it sets the player's rank and the city the governor replies
// are compared with. The scenes are shared through SceneFor, so what they record lasts beyond one
// test.
class CollegeNoticeTest : public citybuildtest::ServerSuite<> {
 protected:
  void SetUp() override {
    // Registered before MakeGameApp, so that the recording scenes hold the two ids and not the
    // game object's own scenes.
    s_city = citytest::SceneFor(SCENE_CITY);
    s_archery = citytest::SceneFor(SCENE_ARCHERY);
    ASSERT_TRUE(s_city && s_archery);
    citytest::MakeGameApp();
    // Needed for each test, because the college test ends with the archery scene active.
    CSystemDirector::setActiveScene(SCENE_CITY);
  }
  // The notice window of a player of that rank, opened on city 101.
  CDlgCityAnnounce* OpenNotice(bool king, int droit) {
    // The user record is global, so rank and name are set on every call and nothing is left of the
    // previous player. The nickname is what a 602 reply is compared with: "Lord Ma" there means
    // the player governs the city.
    Vela_GLOBAL_DATA::s_CurUser.bKing = king;
    Vela_GLOBAL_DATA::s_CurUser.iDroit = droit;
    Vela_GLOBAL_DATA::s_CurUser.strNickname = "Lord Ma";
    auto* notice = citybuildtest::Dialog<CDlgCityAnnounce>(CDlgCityAnnounce::IDD);
    if (notice) notice->SetParam(0, citybuildtest::IntPtr(101));
    return notice;
  }

  // Not owned: the director keeps both scenes to the end of the process.
  static citytest::RecordingScene *s_city, *s_archery;
};

citytest::RecordingScene* CollegeNoticeTest::s_city = nullptr;
citytest::RecordingScene* CollegeNoticeTest::s_archery = nullptr;

TEST_F(CollegeNoticeTest, TheCollegeStartsTheArcherySceneAndTheMatchingGame) {
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> matching{365};
  auto* college = citybuildtest::Dialog<CDlgCollege>(CDlgCollege::IDD);
  ASSERT_NE(college, nullptr);
  college->OnBtnstart2Click();
  ASSERT_NE(matching.Get(), nullptr);
  EXPECT_TRUE(matching.Get()->IsVisible());
  EXPECT_TRUE(matching.Get()->params.empty());
  // The matching game opens over the city and leaves the scene alone; only the archery button
  // switches it.
  EXPECT_EQ(CSystemDirector::getActiveScene(), s_city);
  college->OnBtnstart1Click();
  EXPECT_EQ(CSystemDirector::getActiveScene(), s_archery);
  // Nothing in this fixture clears these params, so a test that passes the archery scene one
  // earlier in the same process would break this check.
  EXPECT_TRUE(s_archery->params.empty());
}

TEST_F(CollegeNoticeTest, TheNoticeChainSetsTheRightsOfItsCityOnly) {
  // Droit 7 is one below the 8 that is enough in the next test, so here the right hangs on the
  // governor's name alone. Status 2 is the button without the right, 0 with it.
  CDlgCityAnnounce* notice = OpenNotice(false, 7);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->m_btnAmend.GetStatus(), 2);
  EXPECT_EQ(citybuildtest::Sent(*s_link, 511), (std::vector<Json::Value>{citytest::Parse(R"({"id":101})")}));

  citytest::Deliver(citytest::Parse(R"({"op":512,"notice":"Taxes fall next month."})"));
  EXPECT_EQ(notice->Notice(), "Taxes fall next month.");
  EXPECT_STREQ(notice->m_stNotice.GetWindowText(), "Taxes fall next month.");
  EXPECT_EQ(citybuildtest::Sent(*s_link, 601), (std::vector<Json::Value>{citytest::Parse(R"({"cityID":101})")}));

  // Another city's governor says nothing of this one's.
  citytest::Deliver(citytest::Parse(R"({"op":602,"cityID":57,"satrap":"Lord Ma"})"));
  EXPECT_EQ(notice->m_btnAmend.GetStatus(), 2);
  citytest::Deliver(citytest::Parse(R"({"op":602,"cityID":101,"satrap":"Lord Ma"})"));
  EXPECT_EQ(notice->m_btnAmend.GetStatus(), 0);
  // The right is worked out anew from each governor reply, so a new governor takes it away again.
  citytest::Deliver(citytest::Parse(R"({"op":602,"cityID":101,"satrap":"Lady Xu"})"));
  EXPECT_EQ(notice->m_btnAmend.GetStatus(), 2);
}

TEST_F(CollegeNoticeTest, TheKingAndSeniorOfficialsMayAlwaysChangeIt) {
  // Each pair has one ground only, the crown with droit 0 or droit 8 without the crown, so neither
  // can hide a failure of the other.
  for (const std::pair<bool, int>& rank : {std::make_pair(true, 0), std::make_pair(false, 8)}) {
    CDlgCityAnnounce* notice = OpenNotice(rank.first, rank.second);
    ASSERT_NE(notice, nullptr);
    // Names someone else as governor, which leaves the rank as the only reason for status 0.
    citytest::Deliver(citytest::Parse(R"({"op":602,"cityID":101,"satrap":"Lady Xu"})"));
    EXPECT_EQ(notice->m_btnAmend.GetStatus(), 0) << rank.first << " " << rank.second;
  }
}

TEST_F(CollegeNoticeTest, AChangeGoesOutAsOneEscapedUtf8TextAndItsSuccessClosesTheBox) {
  testsupport::AlertRecord alerts;
  CDlgCityAnnounce* notice = OpenNotice(true, 9);
  ASSERT_NE(notice, nullptr);
  citytest::Deliver(citytest::Parse(R"({"op":512,"notice":"old"})"));
  notice->OnBtnAmendClick();
  auto* box = citybuildtest::Dialog<CDlgEditInput>(CDlgEditInput::IDD);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->IsVisible());
  // In this mode confirming sends the text but leaves the box open; the answer to op 627 decides
  // whether it closes.
  EXPECT_EQ(box->GetMode(), CDlgEditInput::MODE_CALLER);

  // 城门"今夜"关闭\ typed in the box, which holds GB18030.
  const std::string typed = "\xE5\x9F\x8E\xE9\x97\xA8\"\xE4\xBB\x8A\xE5\xA4\x9C\"\xE5\x85\xB3\xE9\x97\xAD\\";
  box->SetEditContent(CTString::UTF82GB(typed.c_str()).c_str());
  box->OnBtnConfirmClick();
  // The two quotes and the final backslash each gain a backslash, while the Chinese characters go
  // as plain UTF-8 bytes. Unescaped, that last backslash would swallow the quote that closes the
  // text.
  EXPECT_EQ(citybuildtest::SentTexts(*s_link, 627),
            (std::vector<std::string>{"{\"cityID\":101,\"notice\":\"\xE5\x9F\x8E\xE9\x97\xA8\\\"\xE4\xBB\x8A\xE5\xA4\x9C\\\""
                                      "\xE5\x85\xB3\xE9\x97\xAD\\\\\"}"}));
  const std::vector<Json::Value> bodies = citybuildtest::Sent(*s_link, 627);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(jsonget::String(bodies[0], "notice"), typed);

  // Refused: the box stays open and the old notice stays on show.
  citytest::Deliver(citytest::Parse(R"({"op":104,"ret":5,"c_op":627,"errstr":"no"})"));
  EXPECT_TRUE(box->IsVisible());
  EXPECT_STREQ(notice->m_stNotice.GetWindowText(), "old");

  // An op 104 answer names the request it belongs to in c_op, and ret 0 means success. Only then
  // does the label change from "old" to the typed text.
  citytest::Deliver(citytest::Parse(R"({"op":104,"ret":0,"c_op":627})"));
  EXPECT_FALSE(box->IsVisible());
  EXPECT_EQ(notice->m_stNotice.GetWindowText(), CTString::UTF82GB(typed.c_str()));
  // Just one alert in the whole exchange: the refusal above adds none to this record.
  EXPECT_EQ(alerts.texts, (std::vector<std::string>{HudText(57040049)}));
}

TEST_F(CollegeNoticeTest, AnEmptyNoticeIsSentButOneTooLongForAFrameIsNot) {
  testsupport::AlertRecord alerts;
  CDlgCityAnnounce* notice = OpenNotice(true, 9);
  ASSERT_NE(notice, nullptr);
  citytest::Deliver(citytest::Parse(R"({"op":512,"notice":"kept"})"));
  // Hands the text over directly, without the input box. An empty text is a valid notice, not a
  // cancelled change.
  notice->SetParam(CDlgCityAnnounce::kCodeText, const_cast<char*>(""));
  const std::string tooLong(70000, 'a');
  notice->SetParam(CDlgCityAnnounce::kCodeText, const_cast<char*>(tooLong.c_str()));
  EXPECT_EQ(citybuildtest::SentTexts(*s_link, 627), (std::vector<std::string>{"{\"cityID\":101,\"notice\":\"\"}"}));
  // No 104 answer was delivered, so Notice() already follows the text when it is sent. The 70000
  // letters, never sent, did not replace it.
  EXPECT_EQ(notice->Notice(), "");
  EXPECT_EQ(alerts.texts, (std::vector<std::string>{HudText(CDlgCityAnnounce::kTextTooLong)}));
}

}  // namespace collegenotice_test
