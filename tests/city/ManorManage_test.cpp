// Manor management gives a manor up only on the confirmation of its own
// question (op 709) and then returns to the world map; the rename box
// takes names of 1 to 16 bytes of UTF-8, sends them escaped for a manor
// (op 707) or a hero (op 427), and closes on its own request's success.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AlertRecord.h"
#include "CityBuildTestSupport.h"
#include "RecordingParamDialog.h"
#include "ScopedDialogBuilder.h"
#include "city/DlgCroplandRename.h"
#include "city/DlgManorManger.h"
#include "core/SystemDirector.h"
#include "ui/TString.h"

namespace manormanage_test {

using Params = std::vector<std::pair<int, int>>;

class ManorManageTest : public citybuildtest::ServerSuite<> {
 protected:
  void SetUp() override {
    s_world = citytest::SceneFor(SCENE_WORLDMAP);
    s_manor = citytest::SceneFor(SCENE_MANOR);
    ASSERT_TRUE(s_world && s_manor);
    citytest::MakeGameApp();
    CSystemDirector::setActiveScene(SCENE_MANOR);
    getSysResManager()->SetManors(citytest::Parse(R"({"op":702,"manors":[{"id":5001,"name":"Home farm","cityID":101}]})"));
    manage = citybuildtest::Dialog<CDlgManorManger>(CDlgManorManger::IDD);
    rename = citybuildtest::Dialog<CDlgCroplandRename>(CDlgCroplandRename::IDD);
    // A fatal failure in SetUp keeps the test body from running, so the tests use both pointers
    // without checking them.
    ASSERT_TRUE(manage && rename);
  }
  // Types the UTF-8 name into the box, which holds GB18030, and confirms.
  void Confirm(const std::string& utf8) {
    rename->m_editName.SetWindowText(CTString::UTF82GB(utf8.c_str()).c_str());
    rename->OnBtnConfirmBgClick();
  }

  CDlgManorManger* manage = nullptr;
  CDlgCroplandRename* rename = nullptr;
  static citytest::RecordingScene *s_world, *s_manor;
};

citytest::RecordingScene* ManorManageTest::s_world = nullptr;
citytest::RecordingScene* ManorManageTest::s_manor = nullptr;

TEST_F(ManorManageTest, GivingUpSendsOnlyOnTheKeptQuestionsConfirmationThenGoesToTheWorldMap) {
  testsupport::ScriptedMessageBox boxes;
  manage->OnBtngiveupClick();  // no manor yet
  // The question opens even with no manor set, but a yes to it must send nothing.
  ASSERT_TRUE(boxes.Answer(1));
  manage->SetParam(0, citybuildtest::IntPtr(5001));
  manage->SetParam(1, citybuildtest::IntPtr(101));
  manage->OnBtngiveupClick();
  ASSERT_TRUE(boxes.Answer(0));
  manage->OnBtngiveupClick();  // an older question answered after a newer one opened
  manage->OnBtngiveupClick();
  // Answers go to the oldest open question first. Boxes 3 and 4 are both open here, so this yes
  // reaches box 3, which box 4 has replaced, and nothing is sent. The next yes reaches box 4 and
  // sends the one request.
  ASSERT_TRUE(boxes.Answer(1));
  EXPECT_TRUE(citybuildtest::Sent(*s_link, 709).empty());
  ASSERT_EQ(boxes.boxes.size(), 4u);
  // Index 1 is the first question asked with a manor set; index 0 came from the click without one.
  EXPECT_EQ(boxes.boxes[1].text, getSysResManager()->GetIniString(53, 166, 1));
  EXPECT_EQ(boxes.boxes[1].mode, 1);

  ASSERT_TRUE(boxes.Answer(1));
  EXPECT_EQ(citybuildtest::SentTexts(*s_link, 709), (std::vector<std::string>{"{\"op\":709,\"id\":5001}"}));

  // Closing forgets the question.
  manage->OnBtngiveupClick();
  manage->OnBtncloseClick();
  ASSERT_TRUE(boxes.Answer(1));
  // The count is still the one from the confirmed question, so the yes given after closing added
  // nothing.
  EXPECT_EQ(citybuildtest::Sent(*s_link, 709).size(), 1u);

  // Op 104 carries the result of the request named in c_op. A nonzero ret must leave the player in
  // the manor; only the ret 0 below changes the scene.
  citytest::Deliver(citytest::Parse(R"({"op":104,"ret":3,"c_op":709})"));
  EXPECT_EQ(CSystemDirector::getActiveScene(), s_manor);
  citytest::Deliver(citytest::Parse(R"({"op":104,"ret":0,"c_op":709})"));
  EXPECT_EQ(CSystemDirector::getActiveScene(), s_world);
  std::vector<int> asked;
  // The marker is sent last, so once the server has it, every earlier frame has arrived too and
  // the list of ops can be read without a race.
  getNetDataCenter()->SendOP(citybuildtest::kMarkerOp, "{}");
  ASSERT_TRUE(s_link->Server().WaitForEvent("frame", citybuildtest::kMarkerOp, 10000));
  for (int op : s_link->Ops()) {
    if (op == 301 || op == 701) asked.push_back(op);
  }
  // Comparing the whole filtered list checks the order and also that neither request went out
  // twice.
  EXPECT_EQ(asked, (std::vector<int>{301, 701}));
}

TEST_F(ManorManageTest, RenameOpensTheBoxOnTheManorWithItsName) {
  manage->SetParam(0, citybuildtest::IntPtr(5001));
  manage->SetParam(1, citybuildtest::IntPtr(101));
  manage->OnBtnchangenameClick();
  EXPECT_TRUE(rename->IsVisible());
  EXPECT_EQ(rename->Mode(), CDlgCroplandRename::kModeManor);
  EXPECT_EQ(rename->m_editName.GetText(), "Home farm");
  EXPECT_EQ(rename->m_stHeading.GetWindowText(), CTString::UTF82GB(getSysResManager()->GetIniString(58, 3, 51)));
}

struct NameCase {
  // Becomes part of the test's name, so it must be unique and hold only characters GoogleTest
  // allows there.
  const char* label;
  std::string utf8;
  bool sent;
};

class RenameRuleTest : public ManorManageTest, public ::testing::WithParamInterface<NameCase> {};

const std::string kZhong = "\xE4\xB8\xAD";  // one Chinese character, 3 bytes

TEST_P(RenameRuleTest, TheNameHasOneToSixteenBytes) {
  testsupport::AlertRecord alerts;
  rename->SetParam(2, citybuildtest::IntPtr(42));
  // The box has to be showing first, or the check that a refused name leaves it open would prove
  // nothing.
  rename->SetShow(true);  // as the manor's management shows it
  Confirm(GetParam().utf8);
  const std::vector<Json::Value> bodies = citybuildtest::Sent(*s_link, 427);
  if (GetParam().sent) {
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(jsonget::Int(bodies[0], "id"), 42);
    EXPECT_EQ(jsonget::String(bodies[0], "name"), GetParam().utf8);
    EXPECT_TRUE(alerts.texts.empty());
  } else {
    EXPECT_TRUE(bodies.empty());
    EXPECT_EQ(alerts.texts, (std::vector<std::string>{getSysResManager()->GetIniString(57, 600, 99)}));
    EXPECT_TRUE(rename->IsVisible());
  }
}

// The Chinese cases show which encoding is counted. Five characters are 15 bytes of UTF-8 and
// pass; six are 18 and fail, though in the box's GB18030 they take only 12.
INSTANTIATE_TEST_SUITE_P(
    Names, RenameRuleTest,
    ::testing::Values(NameCase{"SixteenLetters", std::string(16, 'a'), true},
                      NameCase{"SeventeenLetters", std::string(17, 'a'), false},
                      NameCase{"FiveChinese", kZhong + kZhong + kZhong + kZhong + kZhong, true},
                      NameCase{"SixChinese", kZhong + kZhong + kZhong + kZhong + kZhong + kZhong, false},
                      NameCase{"Empty", "", false}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

TEST_F(ManorManageTest, TheNameGoesOutEscapedForAManorOrAHero) {
  rename->SetParam(0, citybuildtest::IntPtr(5001));
  Confirm("Mill \"No\\1\"");
  // The parameter set last decides the kind: after the hero's id the same box sends op 427, and
  // the manor's op 707 stays at one request.
  rename->SetParam(2, citybuildtest::IntPtr(42));
  // A null name must be tolerated; the real one follows.
  rename->SetParam(3, nullptr);
  const std::string heroName = "Wei " + kZhong;
  rename->SetParam(3, const_cast<std::string*>(&heroName));
  EXPECT_EQ(rename->m_editName.GetText(), CTString::UTF82GB(heroName.c_str()));
  // Confirms the prefilled name untouched, so the text makes the full trip from UTF-8 to GB18030
  // and back.
  rename->OnBtnConfirmBgClick();
  EXPECT_EQ(citybuildtest::SentTexts(*s_link, 707),
            (std::vector<std::string>{"{\"id\":5001,\"name\":\"Mill \\\"No\\\\1\\\"\"}"}));
  EXPECT_EQ(citybuildtest::SentTexts(*s_link, 427), (std::vector<std::string>{"{\"id\":42,\"name\":\"" + heroName + "\"}"}));
}

TEST_F(ManorManageTest, OnlyTheBoxsOwnSuccessClosesItWithItsFollowUp) {
  testsupport::AlertRecord alerts;
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> heroScreen{172};
  const std::string done = getSysResManager()->GetIniString(53, 352, 1);
  GetUI()->SetShow(rename->GetHandle(), true, true);
  // A success for another request must not close the box, even though its ret is 0.
  citytest::Deliver(citytest::Parse(R"({"op":104,"ret":0,"c_op":801})"));  // a building's result
  citytest::Deliver(citytest::Parse(R"({"op":104,"ret":2,"c_op":707})"));  // refused
  EXPECT_TRUE(rename->IsVisible());
  EXPECT_TRUE(alerts.texts.empty());

  citytest::Deliver(citytest::Parse(R"({"op":104,"ret":0,"c_op":707})"));
  EXPECT_FALSE(rename->IsVisible());
  // A manor's rename asks for the manor list again, with an empty body.
  EXPECT_EQ(citybuildtest::SentTexts(*s_link, 701), (std::vector<std::string>{""}));

  GetUI()->SetShow(rename->GetHandle(), true, true);
  citytest::Deliver(citytest::Parse(R"({"op":104,"ret":0,"c_op":427})"));
  EXPECT_FALSE(rename->IsVisible());
  ASSERT_NE(heroScreen.Get(), nullptr);
  // A hero's rename instead passes parameter 401 to dialog 172, and the last check shows that it
  // asks for no second manor list.
  EXPECT_EQ(heroScreen.Get()->params, (Params{{401, 1}}));
  EXPECT_EQ(alerts.texts, (std::vector<std::string>{done, done}));
  EXPECT_EQ(citybuildtest::Sent(*s_link, 701).size(), 1u);
}

}  // namespace manormanage_test
