// The equipment page (slots, tooltip, marker, unequip) and the skills page
// (skill and formation icons, their tooltips), with the test clock for the
// tooltips' hide.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "HeroTestSupport.h"
#include "SharedProcess.h"
#include "core/SysResManager.h"
#include "heroes/DlgHeroSkillInside.h"

namespace hero_equip_skills_test {

// Each piece covers one case. 9001 has every field the tooltip can show, 9004 has no effects and
// strength 0, 9005 gives its position as the text "2", and 9006 has a proper integer position, but
// beyond the five slots. Hero 8 has no "equipments" at all, so choosing him must empty the page.
const char kEquipHeroes[] = R"({"op":402,"heroes":[
  {"id":7,"name":"Lan","lv":12,"equipments":[
    {"id":9001,"pos":1,"itemID":3,"color":4,"strength":5,"effectsBase":["Attack +60"],"effects":["Critical +5%"]},
    {"id":9004,"pos":4,"itemID":14,"color":2,"strength":0},
    {"id":9005,"pos":"2","itemID":6},
    {"id":9006,"pos":9,"itemID":7}]},
  {"id":8,"name":"Wei","lv":5,"force":50}]})";

// The suite is a parameter so that the same two helpers serve tests on either base. Because the
// base depends on the template argument, dlg has to be reached through this->; the bare name would
// not be looked up there.
template <class Suite>
class HeroEquipT : public Suite {
 protected:
  CDlgHeroEquip& Equip() { return this->dlg->m_dlgHeroEquip; }
  // Runs one paint pass by hand. The timing test calls it after each step of the test clock,
  // before it looks at the tooltip.
  void Paint() { Equip().DoPaintForeground({0, 0}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, {0, 0}); }
};
using HeroEquipTest = HeroEquipT<herotest::ArtSuite>;
using HeroUnequipTest = HeroEquipT<herotest::ScreenSuite>;

SHARES_A_PROCESS(HeroEquipTest);

TEST_F(HeroEquipTest, SlotsShowThePiecesByPositionAndSkipAPositionThatIsNoInteger) {
  herotest::Reply(kEquipHeroes);
  // The picture's frame is the itemID (3), not the piece's own id (9001) or its position.
  EXPECT_TRUE(Shows(Equip().SlotPicture(1), kSpriteEquip, 3));
  EXPECT_TRUE(Shows(Equip().SlotPicture(4), kSpriteEquip, 14));
  // Slot 2 is empty because its position came as text, slots 3 and 5 because no piece names them.
  for (int slot : {2, 3, 5}) EXPECT_EQ(Equip().SlotPicture(slot).m_pImage, nullptr) << slot;
  // The worn pieces are keyed by position. The text "2" is not converted, so no entry arises for
  // it, while position 9 gets one although no slot can draw it.
  EXPECT_EQ(Equip().GetWorn().count(2), 0u);
  EXPECT_EQ(Equip().GetWorn().count(9), 1u);  // kept, not drawn
  // The next hero wears nothing: every slot empties.
  dlg->m_dlgHerolist.OnBtnchoosebtnClick(2);
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(Equip().SlotPicture(slot).m_pImage, nullptr) << slot;
  // The force of 50 proves that the page has moved on to Wei; empty slots alone could also come
  // from a page that was merely cleared.
  EXPECT_STREQ(Equip().m_stForce.GetWindowText(), "50");
}

TEST_F(HeroEquipTest, ASlotButtonShowsTheTooltipMarkerAndUnequipAndTheTooltipGoesAfterTwoSeconds) {
  herotest::Reply(kEquipHeroes);
  ISysResManager* res = getSysResManager();
  CDlgChatTip& tip = Equip().m_tip;
  EXPECT_FALSE(Equip().m_btnOffload.IsVisible());

  // The picture only chooses the slot.
  Press(Equip().SlotPicture(1));
  Lift(Equip().SlotPicture(1));
  // The click handler is called directly as well, after the press and the lift, so that no part of
  // a full click on the picture can open the tooltip unnoticed.
  Equip().SlotPicture(1).m_OnClick();
  EXPECT_FALSE(tip.IsVisible());
  EXPECT_FALSE(Equip().m_btnOffload.IsVisible());

  // The press alone opens the tooltip; the checks below run before the button is let go.
  Press(Equip().SlotButton(1));
  ASSERT_TRUE(tip.IsVisible());
  s_equip_color quality;
  // Asserted, because the name's colour and the first line of the body are compared with what this
  // call fills in.
  ASSERT_TRUE(res->GetEquipColor(quality, 4));
  EXPECT_EQ(tip.NameLine().m_dwColor, static_cast<unsigned>(quality.color));
  // The strength is appended to the item's name: strength 5 gives " +5".
  EXPECT_EQ(std::string(tip.NameLine().GetWindowText()), std::string(res->GetIniString(11, 3, 3)) + " +5");
  EXPECT_STREQ(tip.SecondLine().GetWindowText(), "");
  std::string body;
  tip.m_editBody.GetWindowText(body);
  // The body in order: label 6 with the quality's name, item text 1, the base effect, label 7 with
  // item text 7, the further effect, label 8 with item text 4. The texts come from the resources,
  // so rewording them does not break the test, but changing the order or a line break does.
  const std::string expected = std::string(res->GetIniString(57, 600, 6)) + quality.qualityName + "\n" +
                               res->GetIniString(11, 3, 1) + "\nAttack +60\n" + res->GetIniString(57, 600, 7) +
                               res->GetIniString(11, 3, 7) + "\nCritical +5%\n" + res->GetIniString(57, 600, 8) +
                               res->GetIniString(11, 3, 4);
  EXPECT_EQ(body, expected);
  EXPECT_TRUE(Shows(tip.Picture(), kSpriteEquip, 3));
  EXPECT_TRUE(Equip().m_btnOffload.IsVisible());
  // The marker is reached through a pointer, so it is asserted before the next lines use it.
  ASSERT_NE(Equip().Marker(), nullptr);
  EXPECT_TRUE(Equip().Marker()->IsVisible());
  EXPECT_EQ(Equip().Marker()->GetClientRect().left, Equip().SlotButton(1).GetClientRect().left);

  Lift(Equip().SlotButton(1));
  // The time passes in two steps with a paint after each: 1000 + 1000 = 2000 ms leaves the tooltip
  // up, and the single millisecond further down makes 2001 and hides it.
  platform::ClockAdvanceMs(1000);
  Paint();
  platform::ClockAdvanceMs(1000);
  Paint();
  EXPECT_TRUE(tip.IsVisible());  // 2000 ms is not more than 2000
  platform::ClockAdvanceMs(1);
  Paint();
  EXPECT_FALSE(tip.IsVisible());
  // The hide also empties the body, not just the window's visible flag.
  EXPECT_EQ(tip.m_editBody.GetItemCount(), 0);

  // An empty slot's button hides the tooltip, moves the marker and leaves
  // the unequip button as it was.
  Press(Equip().SlotButton(4));
  // The tooltip must be up again here, or the check after the press on slot 3 would pass without
  // anything having been hidden.
  EXPECT_TRUE(tip.IsVisible());
  Press(Equip().SlotButton(3));
  EXPECT_FALSE(tip.IsVisible());
  EXPECT_EQ(Equip().Marker()->GetClientRect().left, Equip().SlotButton(3).GetClientRect().left);
  EXPECT_TRUE(Equip().m_btnOffload.IsVisible());
  // Marker and chosen slot part here: the marker stands on the empty slot 3, while the chosen slot
  // is still 4, the last one pressed that holds a piece.
  EXPECT_EQ(Equip().GetChosenSlot(), 4);
  // Anything else on the page hides the marker.
  Press(Equip().m_stForce);
  EXPECT_FALSE(Equip().Marker()->IsVisible());

  // A reloaded list hides the unequip button until a slot is touched again.
  herotest::Reply(kEquipHeroes);
  // The reply is the same list as before, so the button goes because of the reload itself and not
  // because a piece has disappeared.
  EXPECT_FALSE(Equip().m_btnOffload.IsVisible());
}

SHARES_A_PROCESS(HeroUnequipTest);

// Uses the screen suite because it reads the recorded requests. Slot 4 stays chosen across the
// change of hero, which is how the button comes to be clicked for a slot without a piece.
TEST_F(HeroUnequipTest, UnequipAsksFirstAndAnEmptySlotOnlyGetsANotice) {
  herotest::Reply(kEquipHeroes);
  Press(Equip().SlotButton(4));
  hudtest::Click(Equip().m_btnOffload);
  ASSERT_TRUE(Box()->IsVisible());
  EXPECT_STREQ(Box()->m_stMsg.GetWindowText(), getSysResManager()->GetIniString(57, 600, 16));
  Answer(true);
  // Wait for the request before reading its body. It names the piece by its own id, 9004, together
  // with the hero, and not by slot 4 or itemID 14.
  ASSERT_TRUE(WaitRequests(1503, 1));
  EXPECT_EQ(LastBody(1503), herotest::Parse(R"({"id":9004,"heroID":7})"));

  // The next hero wears nothing in the chosen slot: a notice with one
  // button, and nothing follows it.
  dlg->m_dlgHerolist.OnBtnchoosebtnClick(2);
  hudtest::Click(Equip().m_btnOffload);
  ASSERT_TRUE(Box()->IsVisible());
  EXPECT_STREQ(Box()->m_stMsg.GetWindowText(), getSysResManager()->GetIniString(57, 600, 17));
  EXPECT_FALSE(Box()->m_btnCancel.IsVisible());
  Answer(true);
  // An absent request cannot be waited for. Op 9 is sent after the notice is answered, so once it
  // has been recorded, a second 1503 sent before it should be on record too, and the count below
  // can be trusted to show it.
  getNetDataCenter()->SendOP(9, "{}");
  ASSERT_TRUE(WaitRequests(9, 1));
  int unequips = 0;
  for (const herotest::Request& r : Requests()) unequips += r.op == 1503 ? 1 : 0;
  EXPECT_EQ(unequips, 1);
}

// Lan has seven skills for six places. The second gives its type as a number instead of text, and
// the third has type 40, for which the sprite has no frame. The first number of "formations" fills
// no slot; the slots start with the second, and 0 means empty.
const char kSkillHeroes[] = R"({"op":402,"heroes":[
  {"id":7,"name":"Lan","skills":[{"type":"1","level":"5"},{"type":2,"level":"3"},{"type":"40","level":"2"},
     {"type":"4","level":"1"},{"type":"5","level":"9"},{"type":"6","level":"4"},{"type":"7","level":"7"}],
   "formations":[1,3,0,5]},
  {"id":8,"name":"Wei","skills":[{"type":"9","level":"1"}]}]})";

class HeroSkillTest : public herotest::ArtSuite {
 protected:
  CDlgHeroSkill& Skill() { return dlg->m_dlgHeroSkill; }
  void Paint() { Skill().DoPaintForeground({0, 0}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, {0, 0}); }
};

SHARES_A_PROCESS(HeroSkillTest);

TEST_F(HeroSkillTest, TheFirstSixSkillsAndTheFormationSlotsByPlace) {
  herotest::Reply(kSkillHeroes);
  CDlgHeroSkill& s = Skill();
  EXPECT_TRUE(Shows(s.m_imgSkill[0], kSpriteSkill, 1));
  EXPECT_STREQ(s.m_stLevel[0].GetWindowText(), "Lv.5");
  EXPECT_EQ(s.m_imgSkill[1].m_pImage, nullptr);  // a type that is no text
  // The entry with the numeric type loses its level "3" as well, yet the places do not close up:
  // the third skill stays at index 2.
  EXPECT_STREQ(s.m_stLevel[1].GetWindowText(), "");
  EXPECT_EQ(s.m_imgSkill[2].m_pImage, nullptr);  // beyond the sprite, still its level
  EXPECT_STREQ(s.m_stLevel[2].GetWindowText(), "Lv.2");
  // Index 5 is the last place and holds the sixth skill; the seventh, type "7", is not shown.
  EXPECT_TRUE(Shows(s.m_imgSkill[5], kSpriteSkill, 6));
  EXPECT_STREQ(s.m_stLevel[5].GetWindowText(), "Lv.4");
  // Formations [1, 3, 0, 5]: 3 in slot 0, slot 1 empty, 5 in slot 2.
  EXPECT_TRUE(Shows(s.m_imgFormation[0], kSpriteFormation, 3));
  EXPECT_EQ(s.m_imgFormation[1].m_pImage, nullptr);
  EXPECT_TRUE(Shows(s.m_imgFormation[2], kSpriteFormation, 5));

  // The next hero clears every icon and caption first.
  dlg->m_dlgHerolist.OnBtnchoosebtnClick(2);
  EXPECT_TRUE(Shows(s.m_imgSkill[0], kSpriteSkill, 9));
  EXPECT_STREQ(s.m_stLevel[0].GetWindowText(), "Lv.1");
  // Starts at 1 because Wei's single skill fills place 0. Formation slot 0 is therefore left out
  // of the loop and checked after it.
  for (int i = 1; i < 6; ++i) {
    EXPECT_EQ(s.m_imgSkill[i].m_pImage, nullptr) << i;
    EXPECT_STREQ(s.m_stLevel[i].GetWindowText(), "") << i;
    EXPECT_EQ(s.m_imgFormation[i].m_pImage, nullptr) << i;
  }
  EXPECT_EQ(s.m_imgFormation[0].m_pImage, nullptr);
}

TEST_F(HeroSkillTest, TooltipsTellSkillsAndFormationsApartAndEmptyPlacesHideIt) {
  herotest::Reply(kSkillHeroes);
  ISysResManager* res = getSysResManager();
  CDlgHeroSkill& s = Skill();
  CDlgChatTip& tip = s.m_tip;
  std::string body;

  Press(s.m_imgSkill[0]);
  ASSERT_TRUE(tip.IsVisible());
  EXPECT_STREQ(tip.NameLine().GetWindowText(), res->GetIniString(30, 1, 1));
  EXPECT_EQ(tip.NameLine().m_dwColor, 0xFFFF00u);
  EXPECT_STREQ(tip.SecondLine().GetWindowText(), "Lv.5");
  EXPECT_EQ(tip.SecondLine().m_dwColor, 0x00FF00u);
  tip.m_editBody.GetWindowText(body);
  EXPECT_EQ(body, res->GetIniString(30, 1, 2));
  EXPECT_TRUE(Shows(tip.Picture(), kSpriteSkill, 1));

  Press(s.m_imgFormation[2]);
  ASSERT_TRUE(tip.IsVisible());
  EXPECT_STREQ(tip.NameLine().GetWindowText(), res->GetIniString(57, 205, 1));
  // A formation has no level. The empty line also shows that "Lv.5" from the skill's tooltip
  // before it was cleared.
  EXPECT_STREQ(tip.SecondLine().GetWindowText(), "");
  tip.m_editBody.GetWindowText(body);
  EXPECT_EQ(body, res->GetIniString(57, 205, 2));
  EXPECT_TRUE(Shows(tip.Picture(), kSpriteFormation, 5));

  // A skill beyond the sprite still has its texts.
  Press(s.m_imgSkill[2]);
  EXPECT_TRUE(tip.IsVisible());
  // Type 40 lacks just its picture; the level is shown as for other skills.
  EXPECT_STREQ(tip.SecondLine().GetWindowText(), "Lv.2");
  // A skill whose type is no text, the seventh skill's place, an empty
  // formation slot: no tooltip.
  for (CMyUIImage* empty : {&s.m_imgSkill[1], &s.m_imgFormation[1], &s.m_imgFormation[5]}) {
    // A filled place is pressed first in each round, so that there is a visible tooltip for the
    // empty place to hide.
    Press(s.m_imgSkill[0]);
    ASSERT_TRUE(tip.IsVisible());
    Press(*empty);
    EXPECT_FALSE(tip.IsVisible());
  }
}

TEST_F(HeroSkillTest, ASecondTouchsTipStaysItsWholeTwoSeconds) {
  herotest::Reply(kSkillHeroes);
  CDlgChatTip& tip = Skill().m_tip;
  Press(Skill().m_imgSkill[0]);
  Lift(Skill().m_imgSkill[0]);
  platform::ClockAdvanceMs(1500);
  Paint();
  // A second touch before the hide: the 1500 ms counted do not shorten it.
  Press(Skill().m_imgSkill[3]);
  EXPECT_TRUE(tip.IsVisible());
  Lift(Skill().m_imgSkill[3]);
  // 1500 + 501 = 2001 ms since the first press, which would be past the limit, but 501 since the
  // second, so the tooltip stays.
  platform::ClockAdvanceMs(501);
  Paint();
  EXPECT_TRUE(tip.IsVisible());
  // 501 + 1500 = 2001 ms since the second press: now it goes.
  platform::ClockAdvanceMs(1500);
  Paint();
  EXPECT_FALSE(tip.IsVisible());
}

// The setters count slots from 1 while the arrays count from 0, and each returns the handle of the
// image it filled. Mind the names: SetStuntsImg fills m_imgSkill, and SetSkillImg fills
// m_imgStunt.
TEST_F(HeroSkillTest, TheIconStripIsFilledSlotBySlot) {
  auto* strip = hudtest::Make<CDlgHeroSkillInside>(CDlgHeroSkillInside::IDD);
  ASSERT_NE(strip, nullptr);
  strip->Reset();
  EXPECT_FALSE(strip->m_imgSkill[0].IsVisible());
  EXPECT_EQ(strip->SetStuntsImg(1, 4, 3), strip->m_imgSkill[0].GetHandle());
  EXPECT_TRUE(strip->m_imgSkill[0].IsVisible());
  EXPECT_TRUE(Shows(strip->m_imgSkill[0], kSpriteSkill, 4));
  EXPECT_STREQ(strip->m_stLevel[0].GetWindowText(), "Lv.3");
  EXPECT_TRUE(strip->m_stLevel[0].IsVisible());
  EXPECT_FALSE(strip->m_stLevel[1].IsVisible());
  // The level has its own box under the icon, inside the strip: neither
  // hides the other.
  EXPECT_TRUE(strip->m_imgSkill[0].m_pCaption.empty());
  for (int i = 0; i < CDlgHeroSkillInside::kSlots; ++i) {
    const K5_RECT icon = strip->m_imgSkill[i].GetClientRect();
    const K5_RECT level = strip->m_stLevel[i].GetClientRect();
    // The height is checked first, since an empty box could satisfy the comparisons below it.
    EXPECT_GT(level.bottom, level.top) << i;
    EXPECT_GE(level.top, icon.bottom) << i;
    EXPECT_LE(level.left, icon.left) << i;
    EXPECT_GE(level.right, icon.right) << i;
    EXPECT_LE(level.bottom, strip->m_imgFormation[i].GetClientRect().top) << i;
  }
  // Slot 6 is the last valid one and lands at index 5.
  EXPECT_EQ(strip->SetFoundationImg(6, 7), strip->m_imgFormation[5].GetHandle());
  EXPECT_TRUE(Shows(strip->m_imgFormation[5], kSpriteFormation, 7));
  // A frame the sprite lacks: shown, without a picture.
  EXPECT_EQ(strip->SetSkillImg(2, 500), strip->m_imgStunt[1].GetHandle());
  EXPECT_TRUE(strip->m_imgStunt[1].IsVisible());
  EXPECT_EQ(strip->m_imgStunt[1].m_pImage, nullptr);
  // 0 and 7 lie just outside the range 1 to 6. Each setter must refuse them with 0 instead of
  // indexing past its array.
  for (int slot : {0, 7}) {
    EXPECT_EQ(strip->SetStuntsImg(slot, 1, 1), 0);
    EXPECT_EQ(strip->SetFoundationImg(slot, 1), 0);
    EXPECT_EQ(strip->SetSkillImg(slot, 1), 0);
  }
  // Reset must also hide what has been filled since the first call, here a formation icon and a
  // level.
  strip->Reset();
  EXPECT_FALSE(strip->m_imgFormation[5].IsVisible());
  EXPECT_FALSE(strip->m_stLevel[0].IsVisible());
}

}  // namespace hero_equip_skills_test
