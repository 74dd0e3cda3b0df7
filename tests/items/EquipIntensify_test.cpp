// Strengthening equipment: the data request for the opener's piece, the
// page a 1510 fills, the checks before a strengthen request and its body,
// and the results that fetch the data again.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "MarketTestSupport.h"
#include "SharedProcess.h"
#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "items/DlgEquipIntensify.h"
#include "ui/Caption.h"

namespace equip_intensify_test {

// The dialog holds its captions and texts in GB18030 while the resource tables give UTF-8, so an
// expected window text passes through here before it is compared. Alert texts are compared without
// it.
std::string Gb(const char* utf8) { return Utf8ToGb18030(utf8); }

// One dialog fixture laid over two base suites: the tests on the art suite only feed replies and
// read controls, while those on the server suite also wait for requests and read their bodies.
template <class Suite>
class IntensifyT : public Suite {
 protected:
  // The base suite has to be up before the dialog is made, and the null check ends the set-up
  // before dlg is used.
  void SetUp() override {
    Suite::SetUp();
    dlg = hudtest::Make<CDlgEquipIntensify>(CDlgEquipIntensify::IDD);
    ASSERT_NE(dlg, nullptr);
    dlg->SetShow(true);
  }
  // A page of item type 3 with these figures (texts, as the server writes them).
  static std::string Page(const char* strength, const char* need, const char* num, int lucky) {
    // The first three figures go in quoted, so the page carries them as JSON strings, while the
    // lucky count goes in as a bare number: Page("5", "2", "7", 1) gives "strength":"5" but
    // "luckyNum":1. Nothing is escaped, so the arguments must stay plain digits with an optional
    // sign.
    return std::string(R"({"op":1510,"canBeStrengthen":1,"itemID":3,"strength":")") + strength +
           R"(","materialNeed":")" + need + R"(","materialNum":")" + num + R"(","luckyNum":)" + std::to_string(lucky) +
           R"(,"effectsBase":["Force +5","Govern +2"],"effects":["Attack +12"],"color":3})";
  }
  CDlgEquipIntensify* dlg = nullptr;
};
using IntensifyTest = IntensifyT<taverntest::ArtSuite>;
using IntensifyRequestTest = IntensifyT<taverntest::ServerSuite>;

SHARES_A_PROCESS(IntensifyTest);

TEST_F(IntensifyTest, APageShowsThePieceItsFiguresAndItsTexts) {
  herotest::Reply(Page("5", "2", "7", 1));
  ISysResManager* res = getSysResManager();
  EXPECT_EQ(std::string(dlg->m_stName.GetWindowText()), Gb(res->GetIniString(11, 3, 3)) + " +5");
  s_equip_color colour;
  ASSERT_TRUE(res->GetEquipColor(colour, 3));
  EXPECT_EQ(dlg->m_stName.m_dwColor, static_cast<unsigned>(colour.color));
  EXPECT_TRUE(ShowsSprite(dlg->m_imgIcon, CDlgEquipIntensify::kSpriteEquip, 3));
  EXPECT_EQ(std::string(dlg->m_stNeed.GetWindowText()), Gb(FillNumbers(res->GetIniString(57, 600, 86), {2}).c_str()));
  EXPECT_EQ(std::string(dlg->m_stOwned.GetWindowText()), Gb(FillNumbers(res->GetIniString(57, 600, 87), {7}).c_str()));
  // The lucky count is put into the same text 87 as the owned count, so only the number tells the
  // two lines apart: 7 there, 1 here.
  EXPECT_EQ(std::string(dlg->m_stLucky.GetWindowText()), Gb(FillNumbers(res->GetIniString(57, 600, 87), {1}).c_str()));
  // The piece's own description and the cap's own text, not the iron
  // spear's (equipment 2).
  const std::string want = std::string(res->GetIniString(11, 3, 1)) + "\nForce +5\nGovern +2\n" +
                           res->GetIniString(57, 600, 92) + res->GetIniString(57, 600, 89) + "\nAttack +12\n" +
                           res->GetIniString(57, 600, 8) + res->GetIniString(11, 3, 4);
  std::string body;
  dlg->m_editText.GetWindowText(body);
  EXPECT_EQ(body, Gb(want.c_str()));
  // Status 0 is the usable button; the test of a piece that cannot be strengthened expects 2.
  EXPECT_EQ(dlg->m_btnIntensify.GetStatus(), 0);

  // Another page replaces the texts; one without the figures keeps them.
  herotest::Reply(R"({"op":1510,"itemID":4})");
  // The item id is now 4 and the page has no effects, so the old effect lines must go, yet the
  // need stays 2 and the name stays that of item 3 with +5.
  dlg->m_editText.GetWindowText(body);
  EXPECT_EQ(body.find("Force +5"), std::string::npos);
  EXPECT_EQ(dlg->GetMaterialNeed(), 2);
  EXPECT_EQ(std::string(dlg->m_stName.GetWindowText()), Gb(res->GetIniString(11, 3, 3)) + " +5");
}

TEST_F(IntensifyTest, StrengthTextsKeepThreeCharactersWithTheSign) {
  struct Case {
    const char* strength;
    const char* suffix;
  };
  // The suffix is the signed number right-aligned in three places: 5 becomes " +5" with a leading
  // space, 12 fills the width as "+12", and 105 outgrows it to four characters rather than being
  // cut. Zero takes a plus sign.
  const Case cases[] = {{"5", " +5"}, {"12", "+12"}, {"-3", " -3"}, {"0", " +0"}, {"105", "+105"}};
  const std::string name = Gb(getSysResManager()->GetIniString(11, 3, 3));
  for (const Case& c : cases) {
    herotest::Reply(Page(c.strength, "0", "0", 0));
    EXPECT_EQ(std::string(dlg->m_stName.GetWindowText()), name + c.suffix) << c.strength;
  }
}

TEST_F(IntensifyTest, APieceThatCannotBeStrengthenedDisablesTheButton) {
  // A good page comes first so that there are texts which the refusal can either clear or keep.
  herotest::Reply(Page("5", "2", "7", 1));
  herotest::ClearAlert();
  // The refusal names item 9 at strength 8, so a name still reading item 3 with +5 proves that the
  // page was not taken over.
  herotest::Reply(R"({"op":1510,"canBeStrengthen":0,"itemID":9,"strength":"8"})");
  EXPECT_EQ(dlg->m_btnIntensify.GetStatus(), 2);
  EXPECT_EQ(herotest::Alert(), getSysResManager()->GetIniString(57, 600, 85));
  std::string body;
  dlg->m_editText.GetWindowText(body);
  EXPECT_EQ(body, "");
  // The rest keeps the last piece's texts.
  EXPECT_EQ(std::string(dlg->m_stName.GetWindowText()), Gb(getSysResManager()->GetIniString(11, 3, 3)) + " +5");
  // The disabled state does not stick: the next page that allows strengthening makes the button
  // usable again.
  herotest::Reply(Page("5", "2", "7", 1));
  EXPECT_EQ(dlg->m_btnIntensify.GetStatus(), 0);
}

SHARES_A_PROCESS(IntensifyRequestTest);

TEST_F(IntensifyRequestTest, OpeningAsksForThePieceAndAResultAsksAgain) {
  Mark();
  dlg->SetParam(CDlgEquipIntensify::kCodeItem, HeroParam(77));
  ASSERT_TRUE(WaitRequests(1509, 1));
  EXPECT_EQ(LastBody(1509), herotest::Parse(R"({"id":77})"));
  // Neither the reload code without data nor code 2 with another number asks again, so the count
  // stays at 1. The bodies checked in the loop below still carry 77, so the 5 did not replace the
  // piece's id either.
  dlg->SetParam(CDlgEquipIntensify::kCodeReload, nullptr);
  dlg->SetParam(2, HeroParam(5));
  EXPECT_EQ(Sent(1509), 1);

  struct Case {
    const char* reply;
    std::string alert;
    int fetches;
  };
  ISysResManager* res = getSysResManager();
  // The operation is matched whether c_op is a number or a text. Result 0 shows the fixed text,
  // result 1 shows errstr, where a number reads as empty, and result 4 shows nothing; all of them
  // fetch the piece again. A reply without ret, or one for another operation, does neither.
  const Case cases[] = {
      {R"({"op":104,"ret":0,"c_op":1505})", res->GetIniString(57, 353, 1), 1},
      {R"({"op":104,"ret":0,"c_op":"1505"})", res->GetIniString(57, 353, 1), 1},
      {R"({"op":104,"ret":1,"c_op":1505,"errstr":"No stones"})", "No stones", 1},
      {R"({"op":104,"ret":1,"c_op":1505,"errstr":5})", "", 1},
      {R"({"op":104,"ret":4,"c_op":"1505","errstr":"x"})", "", 1},
      {R"({"op":104,"c_op":1505})", "", 0},
      {R"({"op":104,"ret":0,"c_op":1501})", "", 0},
  };
  for (const Case& c : cases) {
    // Requests are counted from the last mark, so each row needs its own or it would also count
    // the fetches of the rows before it.
    Mark();
    herotest::ClearAlert();
    herotest::Reply(c.reply);
    EXPECT_EQ(herotest::Alert(), c.alert) << c.reply;
    EXPECT_EQ(Sent(1509), c.fetches) << c.reply;
    if (c.fetches) {
      EXPECT_EQ(LastBody(1509), herotest::Parse(R"({"id":77})"));
    }
  }
}

TEST_F(IntensifyRequestTest, ChecksBeforeTheRequestAndItsBody) {
  dlg->SetParam(CDlgEquipIntensify::kCodeItem, HeroParam(77));
  struct Case {
    const char *need, *num;
    int lucky;
    bool box;
    int alertC;  // (57, 600, c) shown instead of a request; 0 for a request
    const char* body;
  };
  // Materials are checked before luck: the second row fails both checks, 2 owned against 3 needed
  // and a ticked box with no lucky piece, and must show 88. Owning exactly the need is enough, so
  // the third row gets as far as 90. In the bodies, lucky follows the box, and type is 1 with a
  // need of 2 but 0 with a need of 0.
  const Case cases[] = {
      {"3", "2", 5, false, 88, nullptr},
      {"3", "2", 0, true, 88, nullptr},
      {"2", "2", 0, true, 90, nullptr},
      {"2", "5", 0, false, 0, R"({"id":77,"lucky":0,"type":1})"},
      {"2", "5", 1, true, 0, R"({"id":77,"lucky":1,"type":1})"},
      {"0", "0", 0, false, 0, R"({"id":77,"lucky":0,"type":0})"},
  };
  for (const Case& c : cases) {
    herotest::Reply(Page("5", c.need, c.num, c.lucky));
    // Set in every row, so that a tick left by the row before cannot decide this one.
    dlg->m_chkLucky.SetChecked(c.box);
    Mark();
    herotest::ClearAlert();
    hudtest::Click(dlg->m_btnIntensify);
    if (c.alertC) {
      EXPECT_EQ(herotest::Alert(), getSysResManager()->GetIniString(57, 600, c.alertC)) << c.need << "/" << c.num;
      EXPECT_EQ(Sent(1505), 0);
    } else {
      ASSERT_TRUE(WaitRequests(1505, 1));
      EXPECT_EQ(LastBody(1505), herotest::Parse(c.body));
    }
  }
}

TEST_F(IntensifyRequestTest, AFreshDialogIsNotBlockedByMaterialsBeforeItsFirstPage) {
  // Only the id is given and no page follows, so the click must work on the dialog's starting
  // figures. The body then equals that of a page with need 0 and the box clear.
  dlg->SetParam(CDlgEquipIntensify::kCodeItem, HeroParam(12));
  Mark();
  hudtest::Click(dlg->m_btnIntensify);
  ASSERT_TRUE(WaitRequests(1505, 1));
  EXPECT_EQ(LastBody(1505), herotest::Parse(R"({"id":12,"lucky":0,"type":0})"));
}

}  // namespace equip_intensify_test
