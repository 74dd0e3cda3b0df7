// The item tooltip: its header's public parts, coloured body runs, the
// height that follows the body, and clearing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../hud/HudTestSupport.h"
#include "EngineDevice.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/SpriteManage.h"
#include "engine/GameDataSet.h"
#include "hud/ChatColor.h"
#include "social/DlgChatTip.h"
#include "ui/MySprite.h"
#include "ui/TString.h"

namespace chat_tip_test {

// The engine device is started once for the suite, while each test gets a tooltip of its own. The
// tests compare picture frames, so they cannot run without the device, and SetUp stops them if it
// did not start.
class ChatTipTest : public ::testing::Test {
 protected:
  // The engine's device, so the sprites have pictures.
  static void SetUpTestSuite() {
    s_art = testsupport::StartEngineDevice();
    if (s_art) GameDataSetQuery()->Init(testsupport::AppDir().c_str());
  }
  void SetUp() override {
    ASSERT_TRUE(s_art);
    tip.Create(CDlgChatTip::IDD, nullptr);
    // Starts hidden, so a tooltip that is visible later was shown by ShowTipLogic.
    tip.SetVisible(false);
  }
  static inline bool s_art = false;
  hudtest::Screen screen;
  CDlgChatTip tip;
};

SHARES_A_PROCESS(ChatTipTest);

// The body starts at 60 and ends 10 above the bottom. Together these make the 70 that the next
// test adds to the content height.
TEST_F(ChatTipTest, TheHeaderSitsAboveTheBodyWithThePictureOnTheRight) {
  const int w = tip.GetWidth();
  EXPECT_EQ(tip.m_title.GetClientRect().left, 10);
  EXPECT_EQ(tip.m_title.GetClientRect().right, w - 10);
  EXPECT_EQ(tip.m_editBody.GetClientRect().top, 60);
  EXPECT_EQ(tip.m_editBody.GetClientRect().bottom, tip.GetHeight() - 10);
  // The picture's frame at the right of the header row, the lines left.
  EXPECT_EQ(tip.m_title.m_imgFrame.GetClientRect().right, tip.m_title.GetWidth());
  EXPECT_EQ(tip.NameLine().GetClientRect().left, 0);
  EXPECT_EQ(tip.SecondLine().GetClientRect().bottom, CDlgTitle::kRowHeight);
  EXPECT_EQ(tip.Picture().GetWidth(), CDlgTitle::kPictureSize);
}

// The height must be worked out anew after each change of the body: on appending a run, on a
// further line, and on clearing.
TEST_F(ChatTipTest, TheHeightIsTheBodysContentPlusSeventyAndClearingEmptiesEverything) {
  tip.NameLine().SetWindowTextWithUTF8("Iron Spear");
  tip.SecondLine().SetWindowTextWithUTF8("Count: 2");
  // Returns the number of characters added: "Quality: Fine" has 13.
  EXPECT_EQ(tip.ReplaceWithUTF8("Quality: Fine", 0x00C800, 0, nullptr), 13);
  tip.ReplaceWithUTF8("\nAttack +25", 0xFFFFFF, 0, nullptr);
  int contentW = 0;
  int contentH = 0;
  tip.m_editBody.GetContentSize(contentW, contentH);
  EXPECT_GT(contentH, 0);
  EXPECT_EQ(tip.GetHeight(), contentH + CDlgChatTip::kChrome);
  EXPECT_EQ(tip.m_editBody.GetClientRect().bottom, tip.GetHeight() - 10);
  EXPECT_EQ(tip.m_editBody.GetItem(0)->att->colour, 0x00C800u);
  // Items are single characters. The first run fills 0 to 12 and the line feed is 13, so 14 is the
  // "A" of "Attack".
  EXPECT_EQ(tip.m_editBody.GetItem(14)->att->colour, 0xFFFFFFu);
  const int twoLines = tip.GetHeight();
  tip.ReplaceWithUTF8("\nMore", 0xFFFFFF, 0, nullptr);
  EXPECT_GT(tip.GetHeight(), twoLines);

  tip.Clear();
  EXPECT_STREQ(tip.NameLine().GetWindowText(), "");
  EXPECT_STREQ(tip.SecondLine().GetWindowText(), "");
  EXPECT_EQ(tip.m_editBody.GetItemCount(), 0);
  // The content size is read again because the figures above belong to the filled body; the rule
  // for the height holds for an empty one too.
  tip.m_editBody.GetContentSize(contentW, contentH);
  EXPECT_EQ(tip.GetHeight(), contentH + CDlgChatTip::kChrome);
  // A null text is accepted and adds nothing.
  EXPECT_EQ(tip.ReplaceWithUTF8(nullptr, 0xFFFFFF, 0, nullptr), 0);
}

// The edit keeps its text in GB18030, while the expected texts here are UTF-8.
std::string Body(const CDlgChatTip& tip) { return CTString::GB2UTF8(tip.m_editBody.GetText().c_str()); }
std::string Name(CDlgChatTip& tip) { return CTString::GB2UTF8(tip.NameLine().GetWindowText()); }

// The colour of the body's character that starts needle.
unsigned ColourAt(const CDlgChatTip& tip, const std::string& needle) {
  // The search runs in GB18030, the encoding of the items, so the position found can be measured
  // in their bytes. The first occurrence counts.
  const std::string text = tip.m_editBody.GetText();
  const size_t at = text.find(CTString::UTF82GB(needle.c_str()));
  EXPECT_NE(at, std::string::npos) << needle;
  // Turns the byte position into an item index by adding up the items' lengths. A two-byte
  // character before the needle counts as two bytes but one item, so the position itself cannot
  // serve as the index.
  size_t bytes = 0;
  int index = 0;
  while (bytes < at) bytes += std::strlen(tip.m_editBody.GetItem(index++)->text);
  // An item without attributes counts as having the caption colour.
  return tip.m_editBody.GetItem(index)->att ? tip.m_editBody.GetItem(index)->att->colour : kCaptionColor;
}

// Gives the source rectangle that the picture should show. A missing sprite fails the test and
// leaves the rectangle at zero.
tagRECT FrameRect(int sprite, int frame) {
  tagRECT rect{0, 0, 0, 0};
  CMySprite* s = GetSpriteManage()->GetSpriteViaID(sprite);
  EXPECT_NE(s, nullptr) << sprite;
  if (s) s->GetFrameRect(frame, &rect);
  return rect;
}

// The record's num fills the count line and its color is the index for the name's colour. The
// count stands in the body, so the header's second line stays empty.
TEST_F(ChatTipTest, AnItemLinkFillsTheCountTheUseAndTheNoteInTheirColours) {
  tip.ShowTipLogic(CTString::UTF82GB("Food crate"), R"(event:item-{"itemID":1,"num":3,"color":2,"useTarget":1})");
  ASSERT_TRUE(tip.IsVisible());
  EXPECT_EQ(Name(tip), "Food crate");
  EXPECT_EQ(tip.NameLine().m_dwColor, GetColorWithIndex(2));
  EXPECT_STREQ(tip.SecondLine().GetWindowText(), "");
  EXPECT_EQ(Body(tip), "Count: 3\nEffect: Speeds up a building.\nNote: Used from the hero screen or the bag.");
  EXPECT_EQ(ColourAt(tip, "Count"), CDlgChatTip::kDefaultColour);
  // Effect and note take the colours of the world and special chat kinds, while the count keeps
  // the tooltip's default.
  EXPECT_EQ(ColourAt(tip, "Effect"), GetColorWithIndex(GetTypeColorIndex(enCHAT_KIND_WORLD)));
  EXPECT_EQ(ColourAt(tip, "Note"), GetColorWithIndex(GetTypeColorIndex(enCHAT_KIND_SPECIAL)));
  // The shop's icon of item 1 is frame 1 of the items sprite.
  ASSERT_NE(tip.Picture().m_pImage, nullptr);
  EXPECT_EQ(tip.Picture().m_rcSrc.left, FrameRect(4, 1).left);
  int w = 0;
  int h = 0;
  tip.m_editBody.GetContentSize(w, h);
  EXPECT_EQ(tip.GetHeight(), h + CDlgChatTip::kChrome);

  // Without a count no count line; colour -1 leaves the name's colour.
  tip.Clear();
  // Without num the body starts straight with the effect line, which appears even though useTarget
  // is absent.
  tip.ShowTipLogic("Crate", R"(event:item-{"itemID":1,"color":-1})");
  EXPECT_EQ(Body(tip).rfind("Effect: ", 0), 0u);
  EXPECT_EQ(tip.NameLine().m_dwColor, CDlgChatTip::kDefaultColour);
}

// The lines come in a fixed order: quality, description, count, base effects, needed level,
// further effects, note.
TEST_F(ChatTipTest, AnEquipmentLinkShowsQualityStrengthEffectsInEitherEncodingAndItsPicture) {
  // The equipment key without quotes, a GB18030 base effect and a UTF-8 one.
  const std::string target =
      "event:item-{equipment:{\"color\":1,\"strength\":5,\"effectsBase\":[\"Attack +5\",\"\xB9\xA5\"],"
      "\"effects\":[\"\xE4\xB8\x96\", 3]},\"itemID\":1,\"num\":2}";
  tip.ShowTipLogic("Iron sword", target);
  ASSERT_TRUE(tip.IsVisible());
  // The strength of 5 is appended to the name after two spaces.
  EXPECT_EQ(Name(tip), "Iron sword  +5");
  // Equipment colours are looked up 100 higher: color 1 uses index 101, whereas the plain item
  // above used its color 2 directly.
  EXPECT_EQ(tip.NameLine().m_dwColor, GetColorWithIndex(101));
  // The base effect given as GB18030 bytes B9 A5 shows as the same character as E6 94 BB in UTF-8.
  // The number 3 among the effects is not a string and gets no line.
  EXPECT_EQ(Body(tip),
            "Quality: Common\nAn iron sword for the weapon slot.\nCount: 2\nAttack +5\n\xE6\x94\xBB\n"
            "Level needed: 1\n\xE4\xB8\x96\nNote: Strengthen it to raise its effects.");
  EXPECT_EQ(ColourAt(tip, "Attack"), GetColorWithIndex(101));
  EXPECT_EQ(ColourAt(tip, "\xE4\xB8\x96"), GetColorWithIndex(GetTypeColorIndex(enCHAT_KIND_SPECIAL)));
  EXPECT_EQ(tip.Picture().m_rcSrc.left, FrameRect(5, 1).left);
  EXPECT_EQ(tip.Picture().m_rcSrc.top, FrameRect(5, 1).top);
}

TEST_F(ChatTipTest, BrokenRecordsShowNothingAndEffectLinesAreCapped) {
  // In turn: an id without a record, braces in the wrong order, a record cut short, no itemID, an
  // itemID that is a string, and an array in place of an object.
  for (const char* target : {"event:item-3", "event:item-}{", "event:item-{\"itemID\":", "event:item-{\"num\":2}",
                             "event:item-{\"itemID\":\"1\"}", "event:item-[1]"}) {
    tip.ShowTipLogic("X", target);
    EXPECT_FALSE(tip.IsVisible()) << target;
    EXPECT_EQ(tip.m_editBody.GetItemCount(), 0) << target;
  }
  std::string effects;
  // Makes e0 to e39. The last one shown is e31, so 32 lines are kept and the other eight are
  // dropped.
  for (int i = 0; i < 40; ++i) effects += std::string(i ? "," : "") + "\"e" + std::to_string(i) + "\"";
  tip.ShowTipLogic("X", "event:item-{\"itemID\":1,\"equipment\":{\"effects\":[" + effects + "]}}");
  const std::string body = Body(tip);
  EXPECT_NE(body.find("e31\n"), std::string::npos);
  EXPECT_EQ(body.find("e32"), std::string::npos);
}

}  // namespace chat_tip_test
