// The item tooltip: its header's public parts, coloured body runs, the
// height that follows the body, and clearing.
#include <gtest/gtest.h>

#include <string>

#include "../hud/HudTestSupport.h"
#include "social/DlgChatTip.h"

namespace chat_tip_test {

class ChatTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tip.Create(CDlgChatTip::IDD, nullptr);
    tip.SetVisible(false);
  }
  hudtest::Screen screen;
  CDlgChatTip tip;
};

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

TEST_F(ChatTipTest, TheHeightIsTheBodysContentPlusSeventyAndClearingEmptiesEverything) {
  tip.NameLine().SetWindowTextWithUTF8("Iron Spear");
  tip.SecondLine().SetWindowTextWithUTF8("Count: 2");
  EXPECT_EQ(tip.ReplaceWithUTF8("Quality: Fine", 0x00C800, 0, nullptr), 13);
  tip.ReplaceWithUTF8("\nAttack +25", 0xFFFFFF, 0, nullptr);
  int contentW = 0;
  int contentH = 0;
  tip.m_editBody.GetContentSize(contentW, contentH);
  EXPECT_GT(contentH, 0);
  EXPECT_EQ(tip.GetHeight(), contentH + CDlgChatTip::kChrome);
  EXPECT_EQ(tip.m_editBody.GetClientRect().bottom, tip.GetHeight() - 10);
  EXPECT_EQ(tip.m_editBody.GetItem(0)->att->colour, 0x00C800u);
  EXPECT_EQ(tip.m_editBody.GetItem(14)->att->colour, 0xFFFFFFu);
  const int twoLines = tip.GetHeight();
  tip.ReplaceWithUTF8("\nMore", 0xFFFFFF, 0, nullptr);
  EXPECT_GT(tip.GetHeight(), twoLines);

  tip.Clear();
  EXPECT_STREQ(tip.NameLine().GetWindowText(), "");
  EXPECT_STREQ(tip.SecondLine().GetWindowText(), "");
  EXPECT_EQ(tip.m_editBody.GetItemCount(), 0);
  tip.m_editBody.GetContentSize(contentW, contentH);
  EXPECT_EQ(tip.GetHeight(), contentH + CDlgChatTip::kChrome);
  EXPECT_EQ(tip.ReplaceWithUTF8(nullptr, 0xFFFFFF, 0, nullptr), 0);
}

}  // namespace chat_tip_test
