// Another hero's information: the request, every field of the reply, the
// icon strip, the tooltips of each kind and publishing into the chat.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "ScopedDialogBuilder.h"
#include "SharedProcess.h"
#include "TavernTestSupport.h"
#include "core/SysResManager.h"
#include "heroes/DlgHeroSkillInside.h"
#include "heroes/DlgOtherHeroInfo.h"
#include "hud/ChatColor.h"
#include "hud/HudText.h"
#include "social/DlgChat.h"

namespace other_hero_info_test {

// Feeds one canned reply to the hero window and checks what it draws, which reply entry an icon
// stands for, what a touch shows and what goes to the chat. The reply mixes good entries with ones
// to be dropped: ids or types of the wrong JSON kind, a type of 0, a place outside the range. The
// tests expect positions in these arrays, so reordering them moves the indexes below. The request
// test alone runs with the scripted server.
const char kHero[] = R"({"op":404,"id":31,"name":"Yue Lan","icon":4,"lv":17,"potential":82,
  "force":88,"govern":74,"intelligence":60,"politics":41,
  "forceStep":0.25,"governStep":3.0,"intelligenceStep":1.5,"politicsStep":10,
  "buffs":[{"id":"10"},{"id":10},{"id":"12"}],
  "equipments":[{"itemID":3,"pos":1,"color":4,"strength":5,"num":2,"effectsBase":["Attack +60"],"effects":["Crit +5%"]},
                {"itemID":14,"pos":4},{"itemID":6,"pos":7},{"itemID":"5","pos":2}],
  "skills":[{"type":1,"level":5},{"type":0,"level":3},{"type":"2","level":1},{"type":6,"level":4}],
  "formations":[0,3,0,5],
  "stunts":[{"type":2},{"type":0}],
  "troop":{"cityID":0,"morale":77,"forecastRound":6,"attackStrategy":1,"defendStrategy":0,"carryMax":900,
           "carrys":[300,120,60,40],"formationID":1,"soldierID":3,"soldierMax":600,"soldierNum":450}})";

template <class Suite>
class OtherHeroT : public Suite {
 protected:
  void SetUp() override {
    // The suite goes first: it switches to the manual clock and creates the game object, whose
    // login scene closes the dialogs shown before it, so a window made earlier could be lost.
    Suite::SetUp();
    dlg = hudtest::Make<CDlgOtherHeroInfo>(CDlgOtherHeroInfo::IDD);
    ASSERT_NE(dlg, nullptr);
  }
  static std::string Text(const CCtrlStatic& s) { return s.GetWindowText(); }
  static std::string Utf8(const char* s) { return s ? s : ""; }
  std::string TipBody() {
    std::string body;
    dlg->m_tip.m_editBody.GetWindowText(body);
    return body;
  }
  CDlgOtherHeroInfo* dlg = nullptr;
};
using OtherHeroTest = OtherHeroT<taverntest::ArtSuite>;
using OtherHeroRequestTest = OtherHeroT<taverntest::ServerSuite>;

SHARES_A_PROCESS(OtherHeroRequestTest);

TEST_F(OtherHeroRequestTest, AskingResetsTheWindowAndSendsTheHeroId) {
  herotest::Reply(kHero);
  EXPECT_STREQ(dlg->m_stName.GetWindowText(), "Yue Lan");
  dlg->SetParam(CDlgOtherHeroInfo::kCodeShowHero, HeroParam(31));
  ASSERT_TRUE(WaitRequests(CDlgOtherHeroInfo::kOpHeroDetail, 1));
  EXPECT_EQ(LastBody(CDlgOtherHeroInfo::kOpHeroDetail), herotest::Parse(R"({"id":31})"));
  EXPECT_TRUE(dlg->IsVisible());
  // Of the previous hero only the portrait and the buffs stay.
  for (const CCtrlStatic* s : {&dlg->m_stName, &dlg->m_stLevel, &dlg->m_stAttr[0], &dlg->m_stStep[3], &dlg->m_stLoad,
                               &dlg->m_stFormation, &dlg->m_stSoldier, &dlg->m_stAttack, &dlg->m_stRounds}) {
    EXPECT_STREQ(s->GetWindowText(), "");
  }
  EXPECT_FALSE(dlg->m_imgFormation.IsVisible());
  EXPECT_FALSE(dlg->m_imgEquip[0].IsVisible());
  EXPECT_TRUE(ShowsSprite(dlg->m_imgPortrait, kSpritePortrait, 4));
  EXPECT_TRUE(ShowsSprite(dlg->m_imgBuff[1], kSpriteHeroState, 33));
  std::string kind;
  int index = 0;
  // The icon's link to its entry goes along with the picture, so a touch on the emptied place
  // finds no equipment of the previous hero.
  EXPECT_FALSE(dlg->IconOf(dlg->m_imgEquip[0], kind, index));
  // Other codes do nothing.
  dlg->SetParam(1, HeroParam(5));
  // Sent passes a marker request through to the server before it counts, so a request wrongly sent
  // by code 1 would be included; the 1 is the earlier request for hero 31.
  EXPECT_EQ(Sent(CDlgOtherHeroInfo::kOpHeroDetail), 1);
}

SHARES_A_PROCESS(OtherHeroTest);

TEST_F(OtherHeroTest, TheReplyDrawsEveryField) {
  ISysResManager* res = getSysResManager();
  herotest::Reply(kHero);
  EXPECT_EQ(dlg->GetHeroId(), 31);
  EXPECT_EQ(Text(dlg->m_stLevel), "Lv.17");
  EXPECT_EQ(Text(dlg->m_stPotential), "82");
  const char* attrs[] = {"88", "74", "60", "41"};
  const char* steps[] = {"+0.25", "+3", "+1.5", "+10"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Text(dlg->m_stAttr[i]), attrs[i]);
    EXPECT_EQ(Text(dlg->m_stStep[i]), steps[i]);
  }
  EXPECT_EQ(Text(dlg->m_stMorale), "77");
  EXPECT_EQ(Text(dlg->m_stSoldiers), "450/600");
  // The load is the sum of carrys, 300 + 120 + 60 + 40 = 520, over carryMax.
  EXPECT_EQ(Text(dlg->m_stLoad), "520/900");
  EXPECT_EQ(Text(dlg->m_stRounds), FillNumbers(HudText(57000106), {6}));
  EXPECT_EQ(Text(dlg->m_stAttack), HudText(57040026));
  EXPECT_EQ(Text(dlg->m_stDefend), HudText(57040027));
  // Formation 1 is named by the table's second group, 206.
  EXPECT_EQ(Text(dlg->m_stFormation), Utf8(res->GetIniString(48, 206, 1)));
  EXPECT_EQ(Text(dlg->m_stSoldier), Utf8(res->GetIniString(5, 3, 1)));
  EXPECT_TRUE(ShowsSprite(dlg->m_imgFormation, kSpriteFormation, 1));
  EXPECT_TRUE(dlg->m_imgSoldier.IsVisible());
  EXPECT_TRUE(ShowsSprite(dlg->m_imgSoldier, kSpriteSoldier, 3));
  EXPECT_TRUE(ShowsSprite(dlg->m_imgPortrait, kSpritePortrait, 4));
  // Only buff "10" is lit; the others show their unlit frames.
  EXPECT_TRUE(ShowsSprite(dlg->m_imgBuff[0], kSpriteBuffOff, 32));
  EXPECT_TRUE(ShowsSprite(dlg->m_imgBuff[1], kSpriteHeroState, 33));
  EXPECT_TRUE(ShowsSprite(dlg->m_imgBuff[2], kSpriteBuffOff, 31));
  // Equipment by "pos": 4 is drawn in control 1057; a place outside 1-5
  // draws nothing; an item id that is no integer leaves its place empty.
  EXPECT_TRUE(ShowsSprite(dlg->m_imgEquip[0], kSpriteEquip, 3));
  EXPECT_EQ(dlg->m_imgEquip[3].GetTemplateID(), 1057);
  EXPECT_TRUE(ShowsSprite(dlg->m_imgEquip[3], kSpriteEquip, 14));
  EXPECT_TRUE(dlg->m_imgEquip[3].IsVisible());
  // Indexes 2 and 4 are places 3 and 5, which the reply leaves out; the array index is pos less
  // one.
  for (int slot : {2, 4}) EXPECT_FALSE(dlg->m_imgEquip[slot].IsVisible()) << slot;
  EXPECT_TRUE(dlg->m_imgEquip[1].IsVisible());
  // Place 2 has an entry, so its control is shown, but the text "5" is not taken as an item id and
  // no picture is set.
  EXPECT_EQ(dlg->m_imgEquip[1].m_pImage, nullptr);
  std::string kind;
  int index = -1;
  ASSERT_TRUE(dlg->IconOf(dlg->m_imgEquip[3], kind, index));
  EXPECT_EQ(kind, "equipments");
  // The index is the entry's position in the reply, not the place on the screen: item 14 is second
  // in equipments, hence 1, though it is drawn in m_imgEquip[3].
  EXPECT_EQ(index, 1);

  // The strip: formations [0,3,0,5] in slots 1 and 2; skills with a
  // non-zero integer type counted per kind; stunts likewise.
  CDlgHeroSkillInside* strip = dlg->Strip();
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->IsVisible());
  EXPECT_TRUE(ShowsSprite(strip->m_imgFormation[0], kSpriteFormation, 3));
  EXPECT_TRUE(ShowsSprite(strip->m_imgFormation[1], kSpriteFormation, 5));
  EXPECT_FALSE(strip->m_imgFormation[2].IsVisible());
  EXPECT_TRUE(ShowsSprite(strip->m_imgSkill[0], kSpriteSkill, 1));
  EXPECT_TRUE(ShowsSprite(strip->m_imgSkill[1], kSpriteSkill, 6));
  EXPECT_FALSE(strip->m_imgSkill[2].IsVisible());
  EXPECT_TRUE(ShowsSprite(strip->m_imgStunt[0], kSpriteStunt, 2));
  EXPECT_FALSE(strip->m_imgStunt[1].IsVisible());
  ASSERT_TRUE(dlg->IconOf(strip->m_imgFormation[1], kind, index));
  EXPECT_EQ(kind, "formations");
  EXPECT_EQ(index, 3);
  ASSERT_TRUE(dlg->IconOf(strip->m_imgSkill[1], kind, index));
  EXPECT_EQ(kind, "skills");
  // Skipped entries still count for the index: types 0 and "2" at positions 1 and 2 get no icon,
  // so type 6 is the second icon and yet entry 3.
  EXPECT_EQ(index, 3);
}

TEST_F(OtherHeroTest, OneRoundOfCropIsSaidInTheSingular) {
  std::string hero = kHero;
  const std::string six = "\"forecastRound\":6";
  // Should the field be renamed in kHero, find gives npos and replace throws, so the test can't go
  // on with an unchanged reply.
  hero.replace(hero.find(six), six.size(), "\"forecastRound\":1");
  herotest::Reply(hero.c_str());
  EXPECT_EQ(Text(dlg->m_stRounds), "1 round");
}

SHARES_A_PROCESS(OtherHeroStepText);

// Zeros are cut only behind the decimal point, so 10.0 keeps its own zero and gives "+10"; the
// point goes when nothing follows it. 3.005 comes out as "+3" because its thousandths are not
// kept. The plus is put in front whatever the sign, hence "+-1.5".
TEST(OtherHeroStepText, TrailingZerosOfTheFractionGo) {
  const std::pair<double, const char*> cases[] = {{1.5, "+1.5"}, {2.0, "+2"},       {10.0, "+10"},
                                                  {0.25, "+0.25"}, {0.0, "+0"},     {100.1, "+100.1"},
                                                  {3.005, "+3"},   {-1.5, "+-1.5"}};
  for (const auto& c : cases) EXPECT_EQ(TrimmedStepText(c.first), c.second) << c.first;
}

TEST_F(OtherHeroTest, ATouchShowsTheTipOfEachKindAndLiftingHidesItAtOnce) {
  ISysResManager* res = getSysResManager();
  herotest::Reply(kHero);
  CDlgChatTip& tip = dlg->m_tip;
  CDlgHeroSkillInside* strip = dlg->Strip();
  ASSERT_NE(strip, nullptr);

  // group and key pick the row of the text table, whose column 1 is the name and column 2 the
  // body; sprite and frame are the expected picture.
  struct Case {
    CWndObject* icon;
    int group, key, sprite, frame;
  };
  // Formations use their id plus 200 as the key, 5 becoming 205, while skills, stunts and the
  // soldier use the plain number. Skills and stunts share group 30.
  const Case cases[] = {
      {&strip->m_imgFormation[1], 57, 205, kSpriteFormation, 5},  // the second slot's formation 5
      {&strip->m_imgSkill[1], 30, 6, kSpriteSkill, 6},
      {&strip->m_imgStunt[0], 30, 2, kSpriteStunt, 2},
      {&dlg->m_imgFormation, 57, 201, kSpriteFormation, 1},
      {&dlg->m_imgSoldier, 5, 3, kSpriteSoldier, 3},
  };
  for (const Case& c : cases) {
    Press(*c.icon);
    ASSERT_TRUE(tip.IsVisible()) << c.key;
    EXPECT_EQ(Text(tip.NameLine()), Utf8(res->GetIniString(c.group, c.key, 1))) << c.key;
    EXPECT_EQ(tip.NameLine().m_dwColor, 0xFFFF00u);
    EXPECT_EQ(TipBody(), Utf8(res->GetIniString(c.group, c.key, 2))) << c.key;
    EXPECT_TRUE(ShowsSprite(tip.Picture(), c.sprite, c.frame)) << c.key;
    Lift(*c.icon);
    EXPECT_FALSE(tip.IsVisible()) << c.key;
    EXPECT_EQ(tip.m_editBody.GetItemCount(), 0);
  }

  // Equipment: title and quality in the quality's colour, the body lines in
  // order.
  Press(dlg->m_imgEquip[0]);
  ASSERT_TRUE(tip.IsVisible());
  const unsigned quality = GetColorWithIndex(104);
  EXPECT_EQ(tip.NameLine().m_dwColor, quality);
  // The reply's color 4 becomes colour index 104. If that colour equalled the one of index 101,
  // the check above could pass without the quality being read.
  EXPECT_NE(quality, GetColorWithIndex(101));
  EXPECT_EQ(Text(tip.NameLine()), Utf8(res->GetIniString(11, 3, 3)) + "  +5");
  EXPECT_EQ(Text(tip.SecondLine()), "");
  // Seven lines: the quality, table column 1, the count from num, effectsBase, column 7, effects
  // and column 4. Lines from the reply stand between those from the table, so the order can't be
  // had by writing one source after the other.
  const std::string expected = std::string(HudText(57060006)) + res->GetIniString(56, 4, 4) + "\n" +
                               res->GetIniString(11, 3, 1) + "\n" + FillNumbers(HudText(57060005), {2}) +
                               "\nAttack +60\n" + HudText(57060007) + res->GetIniString(11, 3, 7) + "\nCrit +5%\n" +
                               HudText(57060008) + res->GetIniString(11, 3, 4);
  EXPECT_EQ(TipBody(), expected);
  EXPECT_TRUE(ShowsSprite(tip.Picture(), kSpriteEquip, 3));
  Lift(dlg->m_imgEquip[0]);
  EXPECT_FALSE(tip.IsVisible());
  // A plain piece: default colours, no quality line.
  Press(dlg->m_imgEquip[3]);
  EXPECT_EQ(tip.NameLine().m_dwColor, CDlgOtherHeroInfo::kBreakColour);
  EXPECT_EQ(Text(tip.NameLine()), Utf8(res->GetIniString(11, 14, 3)));
  // Touching anything else shows nothing new.
  Lift(dlg->m_imgEquip[3]);
  Press(dlg->m_stName);
  EXPECT_FALSE(tip.IsVisible());
}

TEST_F(OtherHeroTest, PublishingPutsTheFramedHeroLinkIntoTheChatBar) {
  testsupport::ScopedTestDialog<CDlgChat> bar(CDlgChat::IDD);
  GetUI()->CreateDialog(CDlgChat::IDD, 0);
  CDlgChat* chat = bar.Get();
  ASSERT_NE(chat, nullptr);
  chat->m_editMessage.Clear();
  herotest::Reply(kHero);
  hudtest::Click(dlg->m_btnIssuance);
  std::string href;
  std::string text;
  for (int i = 0; i < chat->m_editMessage.GetItemCount(); ++i) {
    // Items without a link give null and are passed over; with several links the last one would be
    // kept.
    if (const char* h = chat->m_editMessage.GetHref(i)) href = h;
  }
  chat->m_editMessage.GetWindowText(text);
  EXPECT_EQ(href, "event:hero-31");
  EXPECT_NE(text.find("Yue Lan"), std::string::npos) << text;
}

}  // namespace other_hero_info_test
