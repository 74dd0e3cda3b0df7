// The nation's offices against the scripted server: the prime minister and
// impeachment, the officials with appointments through the popup and
// recalls, the members with search, sorting, paging and the rights dialog,
// and the cities with their satraps.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "AlertRecord.h"
#include "CorpsTestSupport.h"
#include "SharedProcess.h"
#include "core/GlobalData.h"
#include "nation/DlgInfluenceCity.h"
#include "nation/DlgInfluenceOminate.h"
#include "nation/DlgInfluenceSubject.h"
#include "nation/DlgOfficials.h"
#include "nation/DlgOfficialsInside.h"
#include "nation/DlgPopedom.h"
#include "nation/DlgPrimeMinister.h"
#include "nation/OfficesCommon.h"
#include "ui/CtrlStatic.h"
#include "ui/TString.h"

namespace nation_offices_test {

// The tests use this id as the player's own: a reply that carries it must be treated as being
// about the player himself.
constexpr int kSelf = corpstest::kSelf;

// Base of all the office suites. Each test feeds the pages replies through nationtest::Reply,
// presses their controls, then checks the requests recorded since the last Mark.
class OfficesTest : public corpstest::Suite {
 protected:
  void SetUp() override {
    corpstest::Suite::SetUp();
    // The members page searches for this nickname when the player asks for himself, so the "Me" in
    // the expected requests comes from here.
    Vela_GLOBAL_DATA::s_CurUser.strNickname = "Me";
    MakePopups();
  }
  // Callers count on repeated calls giving the same dialog: AppointIn fetches it anew, while a
  // test watches the pointer it took earlier.
  static CDlgInfluenceOminate* Popup() { return hudtest::Make<CDlgInfluenceOminate>(CDlgInfluenceOminate::IDD); }
  // The popups made hidden, as the program first meets them.
  static void MakePopups() {
    // Later checks that a popup stayed closed mean something only if it starts hidden.
    Popup()->SetVisible(false);
    hudtest::Make<CDlgPopedom>(CDlgPopedom::IDD)->SetVisible(false);
  }
  // Types a name (UTF-8) into the popup and presses Appoint.
  static void AppointIn(const std::string& utf8) {
    // The edit holds GB text, so the UTF-8 name is converted going in. The requests are compared
    // in UTF-8, which makes the appointment tests cover the way back too.
    Popup()->m_editName.SetWindowText(CTString::UTF82GB(utf8.c_str()).c_str());
    Popup()->OnBtnInstateClick();
  }
  // Gives nullptr when the cell holds no static control. Used where the test needs a cell's colour
  // or font style and not just its text.
  static const CCtrlStatic* Cell(CCtrlList& list, int row, int col) {
    return dynamic_cast<CCtrlStatic*>(list.GetColObj(row, col));
  }
};

// ---- prime minister

std::string Minister(int id) {
  // The id is written as a bare number. It decides the Impeach button: kSelf as the minister
  // disables it, another id leaves it enabled.
  return R"({"op":1140,"id":)" + std::to_string(id) +
         R"(,"name":"Zhou","tips":"Keeps the court","leftSima":"Wen","rightSima":"Wu","iconID":4})";
}

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class OfficesFreshTest : public OfficesTest {};

SHARES_A_PROCESS(OfficesTest);

TEST_F(OfficesFreshTest, PrimeMinisterShowsTheReplyAndImpeachIsClosedToTheMinisterHimself) {
  auto* page = hudtest::Make<CDlgPrimeMinister>(CDlgPrimeMinister::IDD);
  ASSERT_NE(page, nullptr);
  // Making the page is enough to send the first 1139; nothing is pressed or shown by the test
  // before this.
  ASSERT_TRUE(WaitRequests(1139, 1));
  EXPECT_TRUE(LastBody(1139).isNull());
  nationtest::Reply(Minister(kSelf));
  EXPECT_TRUE(page->IsLoaded());
  EXPECT_EQ(page->m_btnImpeach.GetStatus(), 2);
  EXPECT_STREQ(page->m_stName.GetWindowText(), "Zhou");
  EXPECT_STREQ(page->m_stTips.GetWindowText(), "Keeps the court");
  EXPECT_STREQ(page->m_stLeft.GetWindowText(), "Wen");
  EXPECT_STREQ(page->m_stRight.GetWindowText(), "Wu");
  EXPECT_NE(page->m_editDesc.GetText().find("prime minister"), std::string::npos);
  EXPECT_TRUE(nationtest::ShowsFrame(page->m_imgHead, offices::kSpriteHeads, 4));
  // The same page must take a second reply and enable the button again, so status 2 from the first
  // reply may not stick.
  nationtest::Reply(Minister(kSelf + 1));
  EXPECT_EQ(page->m_btnImpeach.GetStatus(), 0);

  // Shown while loaded asks nothing; reset, the next showing asks again.
  Mark();
  page->SetVisible(false);
  page->SetVisible(true);
  GetUI()->SetParam(page->GetHandle(), offices::kCodeReset, nullptr);
  EXPECT_FALSE(page->isVisible());
  page->SetVisible(true);
  Settle();
  // Just one request for two showings: a page that asked while loaded would make it 2, and a reset
  // that left the page marked as loaded would make it 0.
  EXPECT_EQ(Count(1139), 1);
}

TEST_F(OfficesTest, ImpeachAsksFirstThenAlertsOnSuccessWithoutAskingAgain) {
  auto* page = hudtest::Make<CDlgPrimeMinister>(CDlgPrimeMinister::IDD);
  corpstest::BoxRecorder boxes;
  nationtest::Reply(Minister(77));
  // Drops what was sent while the page was being made, so that the count of 1139 at the end covers
  // only what follows the impeachment.
  Mark();
  page->OnBtnDelateClick();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, offices::Text(CDlgPrimeMinister::kTextAsk));
  // The same box is answered twice: 0 declines and 1 confirms. The single 1117 counted below shows
  // that only the confirmation sent anything.
  boxes.Answer(boxes.boxes[0], 0);
  boxes.Answer(boxes.boxes[0], 1);
  nationtest::Reply(R"({"op":104,"c_op":1117,"ret":1,"errstr":"no"})");
  EXPECT_EQ(nationtest::Alert(), "");  // a refusal's text is the frame loop's
  nationtest::Reply(R"({"op":104,"c_op":1117,"ret":0})");
  EXPECT_EQ(nationtest::Alert(), offices::Text(CDlgPrimeMinister::kTextImpeached));
  Settle();
  EXPECT_EQ(Count(1117), 1);
  // Success must not reload the page: a 1139 here would mean it asked for the minister again.
  EXPECT_EQ(Count(1139), 0);
}

// ---- officials

Json::Value Office(int id, const std::string& holder) {
  // The numbers are derived from the id and differ by field, so swapped columns show up: office 1
  // gives 11, 12, 13 and 14, and head frame 2. An empty holder makes the office vacant.
  Json::Value o;
  o["officialID"] = id;
  o["officialName"] = "Office " + std::to_string(id);
  o["officialUserName"] = holder;
  o["officialUserIcon"] = id + 1;
  o["droitName"] = "Duke";
  o["nobilityName"] = "Baron";
  o["userDevelop"] = 11 * id;
  o["userMartial"] = 12 * id;
  o["userContribute"] = 13 * id;
  o["userCrop"] = 14 * id;
  o["droit"] = 8;
  o["userPrestige"] = "High";
  return o;
}

std::string Officials(const std::vector<Json::Value>& offices) {
  Json::Value r;
  r["op"] = 1104;
  // Set as an array even when no office follows, so that an empty list is written as [] and not as
  // null or a missing key.
  r["officials"] = Json::Value(Json::arrayValue);
  for (const Json::Value& o : offices) r["officials"].append(o);
  return Json::FastWriter().write(r);
}

TEST_F(OfficesFreshTest, OfficialRowsFollowOccupationAndRights) {
  auto* page = hudtest::Make<CDlgOfficials>(CDlgOfficials::IDD);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(WaitRequests(1103, 1));
  EXPECT_EQ(LastBody(1103), herotest::Parse(R"({"nationID":1})"));
  nationtest::Reply(Officials({Office(1, "Zhou"), Office(2, "")}));
  ASSERT_EQ(page->m_list.GetRowCount(), 2);
  CDlgOfficialsInside* filled = page->Row(0);
  CDlgOfficialsInside* vacant = page->Row(1);
  EXPECT_STREQ(filled->m_stOffice.GetWindowText(), "Office 1");
  EXPECT_STREQ(filled->m_btnHolder.GetWindowText(), "Zhou");
  EXPECT_STREQ(filled->m_stDroit.GetWindowText(), "Duke");
  EXPECT_STREQ(filled->m_stNobility.GetWindowText(), "Baron");
  EXPECT_STREQ(filled->m_stDevelop.GetWindowText(), "11");
  EXPECT_STREQ(filled->m_stMartial.GetWindowText(), "12");
  EXPECT_STREQ(filled->m_stContribute.GetWindowText(), "13");
  EXPECT_STREQ(filled->m_stCrop.GetWindowText(), "14");
  EXPECT_TRUE(nationtest::ShowsFrame(filled->m_imgHead, offices::kSpriteHeads, 2));
  // One button serves both states: red with the recall text for a held office, blue with the
  // appoint text for a vacant one.
  EXPECT_STREQ(filled->m_btnRecall.GetBgAni(), "public_redsbtn");
  EXPECT_EQ(filled->m_btnRecall.GetWindowText(), CTString::UTF82GB(offices::Text(57040024).c_str()));
  EXPECT_EQ(filled->m_btnRecall.GetStatus(), 0);
  EXPECT_STREQ(vacant->m_btnRecall.GetBgAni(), "public_bluesbtn");
  EXPECT_EQ(vacant->m_btnRecall.GetWindowText(), CTString::UTF82GB(offices::Text(57040025).c_str()));

  // An official below the king: every button disabled, the layout's look.
  nationtest::SetRights(8);
  // A new reply follows the change of rights, so the rows checked next are filled under rights 8.
  // One is held and one vacant, since both kinds must be disabled.
  nationtest::Reply(Officials({Office(1, "Zhou"), Office(3, "")}));
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(page->Row(row)->m_btnRecall.GetStatus(), 2);
    // The layout's button, drawn at the row button's size.
    EXPECT_EQ(std::string(page->Row(row)->m_btnRecall.GetBgAni()).rfind("button@", 0), 0u);
  }
  // An empty reply must clear the rows of the one before, not leave them standing.
  nationtest::Reply(Officials({}));
  EXPECT_EQ(page->m_list.GetRowCount(), 0);
}

TEST_F(OfficesTest, RecallAsksByNameAndOnlyAConfirmSendsAndRefreshes) {
  auto* page = hudtest::Make<CDlgOfficials>(CDlgOfficials::IDD);
  corpstest::BoxRecorder boxes;
  nationtest::Reply(Officials({Office(1, "Zhou"), Office(3, "Qin")}));
  Mark();
  page->Row(1)->OnBtnRecallClick();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, offices::TextWith(CDlgOfficials::kTextRecallAsk, "Qin", "Office 3"));
  EXPECT_NE(boxes.boxes[0].text.find("Qin"), std::string::npos);
  boxes.Answer(boxes.boxes[0], 0);
  Settle();
  EXPECT_EQ(Count(1145), 0);
  // The list is rebuilt while the box is open; the answer still recalls
  // the office it asked about.
  nationtest::Reply(Officials({Office(3, "Qin"), Office(1, "Zhou")}));
  // Row 1 is now office 1. A recall that looked the office up by row at this point would send 1;
  // the 3 expected below shows the id was fixed when the box opened.
  boxes.Answer(boxes.boxes[0], 1);
  Settle();
  // The 9s come from the two Settle calls, as there is no Mark between them. Between them the
  // recall goes out before the 1103 that refreshes the list; the other way round, the list could
  // be read before the recall was applied.
  EXPECT_EQ(RequestOps(), (std::vector<int>{9, 1145, 1103, 9}));
  EXPECT_EQ(LastBody(1145), herotest::Parse(R"({"officialID":3})"));
}

// What the player is told of an appointment or a recall: the name of the
// lord once the server took it, nothing of his own when it refused.
TEST_F(OfficesTest, AnAppointmentOrARecallTakenIsToldWithTheLordsName) {
  auto* page = hudtest::Make<CDlgOfficials>(CDlgOfficials::IDD);
  corpstest::BoxRecorder boxes;
  nationtest::Reply(Officials({Office(1, "Zhou"), Office(3, "")}));
  page->Row(1)->OnBtnRecallClick();
  AppointIn("Wang");
  Settle();
  // Created only after the request has gone out, so it holds nothing but what the replies cause.
  testsupport::AlertRecord alerts;
  nationtest::Reply(R"({"op":104,"ret":1,"c_op":1143,"errstr":"No lord of the North has that name."})");
  // Both replies answer the one appointment sent above. The refusal must not make the page forget
  // the name, or this one could not say "Wang".
  nationtest::Reply(R"({"op":104,"ret":0,"c_op":1143})");
  // Row 0 is held by Zhou, so the button that opened the popup on the vacant row asks for a recall
  // here.
  page->Row(0)->OnBtnRecallClick();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  boxes.Answer(boxes.boxes[0], 1);
  nationtest::Reply(R"({"op":104,"ret":0,"c_op":1145})");
  // The refusal is the frame loop's to show, from its "errstr".
  EXPECT_EQ(alerts.texts, (std::vector<std::string>{"Wang has been appointed.", "Zhou has been recalled."}));
}

// One appointment: the office whose row is pressed, whether the popup has a description for it,
// and the name typed. Only zero or nonzero matters in textId: 0 expects an empty description, and
// the number itself is not compared.
struct AppointCase {
  int office;
  int textId;
  std::string typed;
};

// Adds the parameter to the existing fixture through WithParamInterface, so SetUp and the helpers
// are shared with the plain tests.
class OfficialAppointTest : public OfficesTest, public ::testing::WithParamInterface<AppointCase> {};

SHARES_A_PROCESS(OfficialAppointTest);

TEST_P(OfficialAppointTest, TheOfficesPopupSendsTheNameWholeAndEscaped) {
  const AppointCase& c = GetParam();
  auto* page = hudtest::Make<CDlgOfficials>(CDlgOfficials::IDD);
  // The office under test is the vacant row 1. In the case for office 1 both rows carry the same
  // id, and only the holder tells them apart.
  nationtest::Reply(Officials({Office(1, "Zhou"), Office(c.office, "")}));
  Mark();
  page->Row(1)->OnBtnRecallClick();
  CDlgInfluenceOminate* popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isVisible());
  // The popup reports to whichever page opened it. The members of this link are checked as a pair:
  // the page while open, nullptr once Appoint has been pressed.
  EXPECT_EQ(popup->GetAppointedCallBack(), static_cast<IAppointedCallBack*>(page));
  EXPECT_EQ(popup->m_editName.GetText(), "");
  if (c.textId) EXPECT_FALSE(popup->m_editDesc.GetText().empty());
  else EXPECT_TRUE(popup->m_editDesc.GetText().empty());
  // An empty name is not held back: the first case types nothing and still expects the popup to
  // close and a 1143 to go out.
  AppointIn(c.typed);
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(popup->GetAppointedCallBack(), nullptr);
  Settle();
  EXPECT_EQ(RequestOps(), (std::vector<int>{1143, 1103, 9}));
  const Json::Value body = LastBody(1143);
  EXPECT_EQ(body["officialType"].asInt(), c.office);
  EXPECT_EQ(body["userName"].asString(), c.typed);
  // A second press without a new opening does nothing.
  Mark();
  // The callback was cleared by the first press, so there is no page left to send the appointment.
  // This keeps a double click from appointing twice.
  popup->OnBtnInstateClick();
  Settle();
  EXPECT_EQ(Count(1143), 0);
}

// The names cover nothing typed, characters JSON must escape (quotes, backslash, tab), and 150
// letters followed by a Chinese character, which would be lost or broken if the name were cut
// short.
INSTANTIATE_TEST_SUITE_P(
    Names, OfficialAppointTest,
    ::testing::Values(AppointCase{2, 48023001, ""}, AppointCase{1, 48022901, "Li \"Bai\" \\ the\tpoet"},
                      AppointCase{3, 48023101, std::string(150, 'x') + "\u5f20"}, AppointCase{7, 0, "Wang"}));

TEST_F(OfficesTest, RowsRebuiltWhileThePopupIsOpenStillAppointTheOfficeThatOpenedIt) {
  auto* page = hudtest::Make<CDlgOfficials>(CDlgOfficials::IDD);
  nationtest::Reply(Officials({Office(1, ""), Office(2, "")}));
  // Row 1 is office 2 now. The next reply puts office 3 there and the one after it empties the
  // list, so only an id kept since this click can give the 2 expected below.
  page->Row(1)->OnBtnRecallClick();
  // The rows that opened the popup are gone.
  nationtest::Reply(Officials({Office(2, "Han"), Office(3, ""), Office(1, "")}));
  nationtest::Reply(Officials({}));
  Mark();
  AppointIn("Xiao");
  Settle();
  EXPECT_EQ(LastBody(1143), herotest::Parse(R"({"officialType":2,"userName":"Xiao"})"));
}

// ---- members

Json::Value Member(int id, const std::string& name, int droit) {
  // The texts are built from the numbers so a cell can be traced to its member: id 5 with droit 2
  // shows "P5" and "D2".
  Json::Value m;
  m["userID"] = id;
  m["userName"] = name;
  m["userPrestige"] = "P" + std::to_string(id);
  m["droitName"] = "D" + std::to_string(droit);
  m["nobilityName"] = "N";
  m["droit"] = droit;
  m["userDevelop"] = 1;
  m["userCorpsID"] = 0;
  m["userCorpsName"] = "";
  return m;
}

// The page numbers are independent of how many users are passed, so a test can claim three pages
// while sending two rows.
std::string Members(int now, int max, const std::vector<Json::Value>& users) {
  Json::Value r;
  r["op"] = 1106;
  r["pageInfo"]["now"] = now;
  r["pageInfo"]["max"] = max;
  r["users"] = Json::Value(Json::arrayValue);
  for (const Json::Value& u : users) r["users"].append(u);
  return Json::FastWriter().write(r);
}

class MembersTest : public OfficesTest {
 protected:
  CDlgInfluenceSubject* Page() { return hudtest::Make<CDlgInfluenceSubject>(CDlgInfluenceSubject::IDD); }
  // (page, userName, rankTypeID, sort) of each 1105 since the mark.
  std::vector<std::string> Asked() {
    // Each request becomes one string, for example "1,Ann,5,2" for page 1, name Ann, rank type 5,
    // sort 2. Reading does not clear the record; only Mark starts it afresh.
    std::vector<std::string> out;
    for (const herotest::Request& r : Of(1105)) {
      EXPECT_EQ(r.body["nationID"].asInt(), 1);
      out.push_back(std::to_string(r.body["page"].asInt()) + "," + r.body["userName"].asString() + "," +
                    std::to_string(r.body["rankTypeID"].asInt()) + "," + std::to_string(r.body["sort"].asInt()));
    }
    return out;
  }
};

TEST_F(MembersTest, ShowingSearchingSortingAndPagingAskTheServer) {
  CDlgInfluenceSubject* page = Page();
  ASSERT_NE(page, nullptr);
  Mark();
  page->SetVisible(false);
  page->SetVisible(true);
  Settle();
  EXPECT_EQ(Asked(), (std::vector<std::string>{"1,,1,1"}));
  nationtest::Reply(Members(1, 3, {Member(5, "Ann", 2), Member(kSelf, "Me", 9)}));
  EXPECT_STREQ(page->m_stPage.GetWindowText(), "1/3");
  EXPECT_EQ(corpstest::CellText(page->m_list, 0, 0), "Ann");
  EXPECT_EQ(corpstest::CellText(page->m_list, 0, 1), "P5");
  EXPECT_EQ(corpstest::CellText(page->m_list, 0, 2), "D2");
  EXPECT_EQ(corpstest::CellText(page->m_list, 0, 4), CTString::UTF82GB(offices::Text(57040022).c_str()));
  EXPECT_EQ(page->Members(), (std::vector<std::pair<int, int>>{{5, 2}, {kSelf, 9}}));

  Mark();
  // Rank type 1 with sort 1 is already in force, so the first click turns the sort to 2 and the
  // second back to 1. Title 3 then asks for rank type 5 with sort 2, which stays in every later
  // request.
  page->m_list.m_OnTitleClick(1, 0);
  page->m_list.m_OnTitleClick(1, 0);
  page->m_list.m_OnTitleClick(3, 0);
  page->m_list.m_OnTitleClick(2, 0);  // not sortable
  page->OnBtnCheckClick();            // nothing typed
  page->m_editName.SetWindowText(CTString::UTF82GB("Bo\"b").c_str());
  page->OnBtnCheckClick();
  // No reply arrives during these presses, so the current page stays 1 of 3: Next asks 2, Previous
  // asks 0 and Last asks 3.
  page->OnBtnNextClick();
  page->OnBtnPreviousClick();  // from page 1: page 0, unchecked
  page->OnBtnLastPageClick();
  page->OnBtnCheckMyselfClick();
  page->OnBtnFirstPageClick();
  // The rights dialog's refresh: the current page without the filter.
  GetUI()->SetParam(page->GetHandle(), offices::kCodeOpen, nullptr);
  // Shown again while filtered: the filter goes.
  page->SetVisible(false);
  page->SetVisible(true);
  Settle();
  EXPECT_EQ(Asked(), (std::vector<std::string>{"1,,1,2", "1,,1,1", "1,,5,2", "1,Bo\"b,5,2", "2,Bo\"b,5,2",
                                               "0,Bo\"b,5,2", "3,Bo\"b,5,2", "1,Me,5,2", "1,Me,5,2", "1,,5,2",
                                               "1,,5,2"}));
  EXPECT_EQ(page->Filter(), "");
  // Loaded and unfiltered: shown again asks nothing.
  Mark();
  page->SetVisible(false);
  page->SetVisible(true);
  Settle();
  EXPECT_TRUE(Asked().empty());
}

TEST_F(MembersTest, NamesOpenThePlayerAndOnlyTheKingOpensRightsOnAnotherMemberWithHisFullId) {
  nationtest::PageDoubles doubles({offices::kDlgPlayer});
  CDlgInfluenceSubject* page = Page();
  page->SetVisible(true);
  // 70001 does not fit in 16 bits; cut down it would be 4465. Both the player page and the rights
  // dialog must receive it whole.
  nationtest::Reply(Members(2, 3, {Member(5, "Ann", 2), Member(kSelf, "Me", 9), Member(70001, "Far", 4)}));
  corpstest::ClickCell(page->m_list, 2, 0);
  EXPECT_EQ(doubles.Get(offices::kDlgPlayer)->params, (std::vector<std::pair<int, int>>{{233, 70001}}));

  auto* rights = hudtest::Make<CDlgPopedom>(CDlgPopedom::IDD);
  ASSERT_NE(rights, nullptr);
  corpstest::ClickCell(page->m_list, 1, 4);  // the king's own row
  EXPECT_FALSE(rights->isVisible());
  nationtest::SetRights(8);
  // No reply follows the change of rights, so they have to be read at the click and not when the
  // rows were filled.
  corpstest::ClickCell(page->m_list, 0, 4);
  EXPECT_FALSE(rights->isVisible());
  nationtest::SetRights(9);
  corpstest::ClickCell(page->m_list, 2, 4);
  ASSERT_TRUE(rights->isVisible());
  EXPECT_EQ(rights->UserID(), 70001);
  EXPECT_EQ(rights->Droit(), 4);
  int row = -1, col = -1;
  rights->m_comboDroit.GetSelPos(row, col);
  EXPECT_EQ(row, 4);

  // Amend unchanged sends his value again, then the page asks its current
  // page without the filter.
  Mark();
  rights->OnBtnAmendClick();
  EXPECT_FALSE(rights->isVisible());
  Settle();
  EXPECT_EQ(LastBody(1167), herotest::Parse(R"({"id":70001,"droit":4})"));
  EXPECT_EQ(Asked(), (std::vector<std::string>{"2,,1,1"}));
  // The hidden dialog still holds its member, so a second Amend sends 70001 with the row chosen
  // here. Row 0 stands for droit 0, which must be sent like any other value.
  rights->m_comboDroit.m_dropList.m_listRows.SetSelRow(0);
  Mark();
  rights->OnBtnAmendClick();
  Settle();
  EXPECT_EQ(LastBody(1167), herotest::Parse(R"({"id":70001,"droit":0})"));
}

TEST_F(MembersTest, ThePackedCodeAloneKeepsItsSixteenBitsAndAPresetIdMustMatchThem) {
  auto* rights = hudtest::Make<CDlgPopedom>(CDlgPopedom::IDD);
  // With no id set beforehand only the low 16 bits are known: 70001 arrives as 4465.
  GetUI()->SetParam(rights->GetHandle(), CDlgPopedom::Pack(70001, 3), nullptr);
  EXPECT_EQ(rights->UserID(), 70001 & 0xFFFF);
  EXPECT_EQ(rights->Droit(), 3);
  // The low 16 bits of 123456 are 57920, not 4465, so the preset is ignored. The full id has to be
  // set before the packed code, which then confirms it.
  rights->SetUserID(123456);  // another member's id: not taken
  GetUI()->SetParam(rights->GetHandle(), CDlgPopedom::Pack(70001, 3), nullptr);
  EXPECT_EQ(rights->UserID(), 70001 & 0xFFFF);
  rights->SetUserID(70001);
  GetUI()->SetParam(rights->GetHandle(), CDlgPopedom::Pack(70001, 3), nullptr);
  EXPECT_EQ(rights->UserID(), 70001);
}

// ---- cities

Json::Value City(int id, int satrap) {
  // A satrap of 0 means the city has none, and its name is then empty.
  Json::Value c;
  c["cityID"] = id;
  c["cityName"] = "City " + std::to_string(id);
  c["citySize"] = "Large";
  c["cityFeature"] = "Iron";
  c["cityDroit"] = "Open";
  c["cityManorNum"] = 3;
  c["citySatrapUserID"] = satrap;
  c["citySatrapUserName"] = satrap ? "Satrap " + std::to_string(satrap) : "";
  return c;
}

std::string Cities(int now, int max, const std::vector<Json::Value>& cities) {
  Json::Value r;
  r["op"] = 1108;
  r["pageInfo"]["now"] = now;
  r["pageInfo"]["max"] = max;
  r["citys"] = Json::Value(Json::arrayValue);
  for (const Json::Value& c : cities) r["citys"].append(c);
  return Json::FastWriter().write(r);
}

class CitiesTest : public OfficesTest {
 protected:
  CDlgInfluenceCity* Page() { return hudtest::Make<CDlgInfluenceCity>(CDlgInfluenceCity::IDD); }
  // Gives the page number of each 1107 since the last Mark, in the order sent, and checks the
  // nation on the way.
  std::vector<int> PagesAsked() {
    std::vector<int> pages;
    for (const herotest::Request& r : Of(1107)) {
      EXPECT_EQ(r.body["nationID"].asInt(), 1);
      pages.push_back(r.body["page"].asInt());
    }
    return pages;
  }
};

TEST_F(CitiesTest, ColumnsAndColoursFollowSatrapsAndRights) {
  nationtest::SetRights(8);
  CDlgInfluenceCity* page = Page();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(WaitRequests(1107, 1));
  nationtest::Reply(Cities(2, 4, {City(101, 0), City(102, 5)}));
  EXPECT_STREQ(page->m_stPage.GetWindowText(), "2/4");
  EXPECT_EQ(corpstest::CellText(page->m_list, 0, 0), "City 101");
  EXPECT_EQ(corpstest::CellText(page->m_list, 0, 1), "Large");
  EXPECT_EQ(corpstest::CellText(page->m_list, 0, 2), "Iron");
  EXPECT_EQ(corpstest::CellText(page->m_list, 0, 3), "Open");
  EXPECT_EQ(corpstest::CellText(page->m_list, 1, 4), "Satrap 5");
  EXPECT_EQ(corpstest::CellText(page->m_list, 0, 5), CTString::UTF82GB(offices::Text(57040019).c_str()));
  EXPECT_EQ(corpstest::CellText(page->m_list, 1, 5), CTString::UTF82GB(offices::Text(57040020).c_str()));
  // Only the low 24 bits are compared, so the top byte of the stored colour does not matter.
  EXPECT_EQ(Cell(page->m_list, 1, 4)->m_dwColor & 0xFFFFFF, CDlgInfluenceCity::kSatrapColour);
  EXPECT_EQ(Cell(page->m_list, 1, 5)->m_dwColor & 0xFFFFFF, offices::kDefaultColour);
  EXPECT_NE(Cell(page->m_list, 0, 0)->m_dwFontStyle, 0u);

  // An official below the king: the action column does nothing.
  corpstest::BoxRecorder boxes;
  // Both kinds of row are tried: the one with a satrap would open the question box, the one
  // without would open the popup.
  corpstest::ClickCell(page->m_list, 1, 5);
  corpstest::ClickCell(page->m_list, 0, 5);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_FALSE(Popup()->isVisible());

  // A reply without cities empties the list and still writes the label.
  nationtest::Reply(R"({"op":1108,"pageInfo":{"now":1,"max":1}})");
  EXPECT_EQ(page->m_list.GetRowCount(), 0);
  EXPECT_STREQ(page->m_stPage.GetWindowText(), "1/1");
}

TEST_F(CitiesTest, CellsOpenTheCityAndTheSatrapAndPagingIsUnbounded) {
  nationtest::PageDoubles doubles({offices::kDlgCityInfo, offices::kDlgPlayer});
  CDlgInfluenceCity* page = Page();
  nationtest::Reply(Cities(1, 2, {City(101, 0), City(102, 5)}));
  corpstest::ClickCell(page->m_list, 1, 0);
  corpstest::ClickCell(page->m_list, 0, 4);  // no satrap
  corpstest::ClickCell(page->m_list, 1, 4);
  EXPECT_EQ(doubles.Get(offices::kDlgCityInfo)->params, (std::vector<std::pair<int, int>>{{233, 102}}));
  EXPECT_EQ(doubles.Get(offices::kDlgPlayer)->params, (std::vector<std::pair<int, int>>{{233, 5}}));
  Mark();
  page->OnBtnPreviousClick();
  nationtest::Reply(Cities(2, 2, {City(103, 0)}));
  page->OnBtnNextClick();
  page->OnBtnLastPageClick();
  page->OnBtnFirstPageClick();
  page->SetVisible(false);
  page->SetVisible(true);  // loaded: nothing
  GetUI()->SetParam(page->GetHandle(), offices::kCodeReset, nullptr);
  page->SetVisible(true);
  Settle();
  // Previous from page 1 asks 0. The reply then makes it page 2 of 2, so Next asks 3, Last 2 and
  // First 1. Showing the loaded page adds nothing, and the showing after the reset adds the final
  // 1.
  EXPECT_EQ(PagesAsked(), (std::vector<int>{0, 3, 2, 1, 1}));
}

TEST_F(CitiesTest, TheKingAppointsAndRecallsTheChosenCityEvenWhenTheRowsAreReplaced) {
  CDlgInfluenceCity* page = Page();
  corpstest::BoxRecorder boxes;
  nationtest::Reply(Cities(2, 3, {City(101, 0), City(102, 5)}));
  corpstest::ClickCell(page->m_list, 0, 5);
  CDlgInfluenceOminate* popup = Popup();
  ASSERT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->GetAppointedCallBack(), static_cast<IAppointedCallBack*>(page));
  EXPECT_NE(popup->m_editDesc.GetText().find(CTString::UTF82GB("satrap")), std::string::npos);
  nationtest::Reply(Cities(2, 3, {City(105, 0)}));  // rows replaced while open
  Mark();
  AppointIn("Lu \"Su\"");
  Settle();
  EXPECT_EQ(LastBody(505), herotest::Parse(R"({"cityID":101,"userName":"Lu \"Su\""})"));
  // After an appointment the list goes back to page 1, although page 2 was showing. A recall,
  // checked below, stays on the current page.
  EXPECT_EQ(PagesAsked(), (std::vector<int>{1}));

  nationtest::Reply(Cities(2, 3, {City(101, 0), City(102, 5)}));
  corpstest::ClickCell(page->m_list, 1, 5);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("City 102"), std::string::npos);
  EXPECT_EQ(boxes.boxes[0].text.find("[0#"), std::string::npos);
  boxes.Answer(boxes.boxes[0], 0);
  // Moves the page to 3 and removes city 102 while the box is open. The confirmation must still
  // recall 102, yet refresh page 3.
  nationtest::Reply(Cities(3, 3, {City(106, 7)}));
  Mark();
  boxes.Answer(boxes.boxes[0], 1);
  Settle();
  EXPECT_EQ(RequestOps(), (std::vector<int>{507, 1107, 9}));
  EXPECT_EQ(LastBody(507), herotest::Parse(R"({"cityID":102})"));
  EXPECT_EQ(PagesAsked(), (std::vector<int>{3}));
}

}  // namespace nation_offices_test
