// Sprites cut from a picture, their play clock, rising sprite texts, and the
// image control that plays a sprite over itself.
#include "ui/MySprite.h"

#include <gtest/gtest.h>

#include "SharedProcess.h"
#include "UITestSupport.h"
#include "core/ImageObj.h"
#include "platform/Clock.h"
#include "ui/MyUIControls.h"

namespace mysprite_test {

// A picture that records where its parts are drawn: "x,y:l,t,r,b".
class FakeImage : public IImageObj {
 public:
  FakeImage(int w, int h) : m_w(w), m_h(h) {}
  void Show(int, int, int, unsigned) override {}
  // Records instead of drawing: the position and source rectangle go to draws and the drawn size
  // to sizes, one entry each per call, so equal indexes belong together.
  void ShowEx(int x, int y, tagRECT* s, unsigned w, unsigned h, int, unsigned, int) override {
    sizes.push_back(std::to_string(w) + "x" + std::to_string(h));
    draws.push_back(std::to_string(x) + "," + std::to_string(y) + ":" + std::to_string(s->left) + "," +
                    std::to_string(s->top) + "," + std::to_string(s->right) + "," + std::to_string(s->bottom));
  }
  void ShowBlendEx(int, int, tagRECT*, unsigned, unsigned, int, int) override {}
  void ShowToWorld(int, int) override {}
  void GetSize(int& w, int& h) override {
    w = m_w;
    h = m_h;
  }
  int GetSize() override { return m_w * m_h * 4; }
  int GetWidth() override { return m_w; }
  int GetHeight() override { return m_h; }
  void SetColor(unsigned char, unsigned char, unsigned char, unsigned char) override {}
  std::vector<std::string> draws;
  std::vector<std::string> sizes;  // "WxH" each part is drawn at

 private:
  int m_w, m_h;
};

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ClockUseManual(10, 0); }
  void TearDown() override { platform::ClockUseReal(); }
  // Plays once after ms and returns the frame drawn (-1: none).
  int PlayAfter(CMySprite& s, int ms, int first = -1, int count = 0) {
    platform::ClockAdvanceMs(ms);
    m_image.draws.clear();
    tagPOINT p = {0, 0};
    CMySize size;
    // A negative first chooses the play over the whole sprite; otherwise count frames from first
    // on are cycled.
    if (first < 0) {
      s.Play(&p, &size, false);
    } else {
      s.Play(first, count, &p, &size, false, false);
    }
    return m_image.draws.empty() ? -1 : s.GetCurrentFrame();
  }

  FakeImage m_image{300, 200};
};

SHARES_A_PROCESS(SpriteTest);

TEST_F(SpriteTest, FramesAreCutInReadingOrder) {
  CMySprite s;
  // 2 rows of 3 columns give cells of 300 / 3 = 100 by 200 / 2 = 100. The frame count of 5 leaves
  // the sixth cell unused.
  ASSERT_TRUE(s.Init(nullptr, &m_image, 2, 3, 5));
  EXPECT_EQ(s.GetSpriteWidth(), 100);
  EXPECT_EQ(s.GetSpriteHeight(), 100);
  // Right and bottom are the last pixels inside the frame, so a frame 100 wide runs from 0 to 99.
  const tagRECT expected[] = {{0, 0, 99, 99}, {100, 0, 199, 99}, {200, 0, 299, 99}, {0, 100, 99, 199},
                              {100, 100, 199, 199}};
  ASSERT_EQ(s.GetFrameCount(), 5);
  for (int i = 0; i < 5; ++i) {
    tagRECT r;
    ASSERT_TRUE(s.GetFrameRect(i, &r));
    EXPECT_EQ(r.left, expected[i].left);
    EXPECT_EQ(r.top, expected[i].top);
    EXPECT_EQ(r.right, expected[i].right);
    EXPECT_EQ(r.bottom, expected[i].bottom);
  }
  tagPOINT p = {5, 6};
  CMySize size;
  EXPECT_FALSE(s.Draw(5, &p, &size));
  EXPECT_TRUE(s.Draw(4, &p, &size));
  EXPECT_EQ(m_image.draws.back(), "5,6:100,100,199,199");
}

TEST_F(SpriteTest, BadGridsAndRatesAreRefused) {
  CMySprite s;
  EXPECT_FALSE(s.Init(nullptr, &m_image, 0, 3, 5));
  EXPECT_FALSE(s.Init(nullptr, &m_image, 2, 0, 5));
  EXPECT_FALSE(s.Init("data/none.png", 1, 1, 1));
  EXPECT_EQ(s.GetImgWidth(), -1);
  ASSERT_TRUE(s.Init(nullptr, &m_image, 1, 3, 3));
  s.SetFrameRate(10);
  // Zero and negative rates must not replace the 10 frames a second set before. At 99 ms frame 0
  // still stands; 2 ms later, at 101 ms, frame 1 is due.
  s.SetFrameRate(0);
  s.SetFrameRate(-5);
  EXPECT_EQ(PlayAfter(s, 99), 0);
  EXPECT_EQ(PlayAfter(s, 2), 1);  // the interval stayed 100 ms
}

TEST_F(SpriteTest, OneFrameAtMostPerCall) {
  CMySprite s;
  ASSERT_TRUE(s.Init(nullptr, &m_image, 1, 3, 3));
  s.SetFrameRate(10);
  // 250 ms hold two intervals of 100 ms, yet the sprite moves one frame and the rest is dropped:
  // 50 ms later it still stands at 1. After 50 + 60 = 110 ms frame 2 comes.
  EXPECT_EQ(PlayAfter(s, 250), 1);
  EXPECT_EQ(PlayAfter(s, 50), 1);
  EXPECT_EQ(PlayAfter(s, 60), 2);
  EXPECT_EQ(PlayAfter(s, 101), 0);  // wrapped
}

TEST_F(SpriteTest, ARangeStartsAtItsFirstFrameAndCycles) {
  CMySprite s;
  ASSERT_TRUE(s.Init(nullptr, &m_image, 2, 4, 8));
  s.SetFrameRate(10);
  std::vector<int> frames;
  // The sprite starts at frame 0, outside the range 4 to 6, so the first call enters at 4 and,
  // with its interval over, moves on to 5. After 6 it returns to 4.
  for (int i = 0; i < 5; ++i) frames.push_back(PlayAfter(s, 101, 4, 3));
  EXPECT_EQ(frames, (std::vector<int>{5, 6, 4, 5, 6}));
}

TEST_F(SpriteTest, SpriteTextsRiseWithTheirDigitsAndEnd) {
  CMySprite body, digits;
  FakeImage digitImage(100, 10);
  ASSERT_TRUE(body.Init(nullptr, &m_image, 2, 3, 6));
  ASSERT_TRUE(digits.Init(nullptr, &digitImage, 1, 10, 10));
  CSpriteEffect effects;
  // The -1 in the frame list marks where the digits of 120 go: frame 3, then 1, 2 and 0, then
  // frame 5. The effect has id 7 and lasts 500 ms.
  EXPECT_EQ(effects.AddSpriteEffect(&body, &digits, {3, -1, 5}, 120, 7, false, false, 500), 1);
  // An id already in use is refused with -1.
  EXPECT_EQ(effects.AddSpriteEffect(&body, &digits, {1}, 1, 7, false, false, 500), -1);
  EXPECT_EQ(effects.AddSpriteEffect(nullptr, &digits, {1}, 1, 8, false, false, 500), 1);
  ASSERT_TRUE(effects.MoveTo(7, 10, 200, 0, 0));
  EXPECT_FALSE(effects.MoveTo(9, 0, 0, 0, 0));

  platform::ClockAdvanceMs(31);
  effects.Process();
  // Parts stand one body frame width apart, in steps of 100 from x 10: frame 3 at 10, the digits
  // at 110, 210 and 310, frame 5 at 410. After 31 ms the text has risen one pixel, from 200 to
  // 199.
  EXPECT_EQ(m_image.draws, (std::vector<std::string>{"10,199:0,100,99,199", "410,199:200,100,299,199"}));
  EXPECT_EQ(digitImage.draws, (std::vector<std::string>{"110,199:10,0,19,9", "210,199:20,0,29,9",
                                                        "310,199:0,0,9,9"}));
  EXPECT_FALSE(effects.IsFinish());
  // 531 ms in all is past the 500 ms life, so nothing is drawn any more, yet the count stays 1.
  platform::ClockAdvanceMs(500);
  m_image.draws.clear();
  effects.Process();
  EXPECT_TRUE(m_image.draws.empty());
  EXPECT_TRUE(effects.IsFinish());
  EXPECT_EQ(effects.GetCount(), 1);
}

TEST_F(SpriteTest, AnImagePlaysItsSpriteRangeOnceThenHidesIt) {
  testsupport::RecordingUIRenderer renderer;
  CMySprite s;
  ASSERT_TRUE(s.Init(nullptr, &m_image, 2, 3, 6));
  s.SetFrameRate(10);
  CMyUIImageEx image;
  image.Create({20, 30, 120, 130}, 0, nullptr);
  ASSERT_EQ(image.AppendSprite(&s), 1);
  EXPECT_EQ(image.AppendSprite(nullptr), 0);
  image.m_bPlaying = true;
  image.m_nPlayFirst = 0;
  image.m_nPlayCount = 6;
  int drawn = 0;
  // Each paint moves on before it draws, so frame 0 is not seen at the start. Eight paints are
  // more than the run needs, so a run that started over would raise the count.
  for (int i = 0; i < 8; ++i) {
    platform::ClockAdvanceMs(101);
    m_image.draws.clear();
    image.Paint({0, 0}, {0, 0, 1024, 768});
    drawn += m_image.draws.empty() ? 0 : 1;
  }
  EXPECT_EQ(drawn, 5);  // frames 1 to 5; the wrap to 0 ends the run
  EXPECT_FALSE(image.m_bSpriteShown);
  EXPECT_FALSE(image.m_bPlaying);
}

SHARES_A_PROCESS(ImageControlsTest);

TEST(ImageControlsTest, ShowRectNeedsTwoWellFormedRectanglesAndShowWindowAnyNonZero) {
  CCtrlImageEx image;
  image.SetShowRect({0, 0, 10, 10}, {0, 0, 20, 20});
  EXPECT_TRUE(image.m_bShowRect);
  // The right edge 0 lies left of the left edge 20, so the second rectangle is malformed, and the
  // call turns off what the one before had set.
  image.SetShowRect({0, 0, 10, 10}, {20, 0, 0, 20});
  EXPECT_FALSE(image.m_bShowRect);
  CMyUIButton button;
  button.ShowWindow(0);
  EXPECT_FALSE(button.IsVisible());
  button.ShowWindow(2);
  EXPECT_TRUE(button.IsVisible());
}

// A caption set to the bottom of its picture keeps the letters that reach
// below the line (the "p" of "Epic") inside the picture; a caption at the
// top stays where it was.
TEST(ImageControlsTest, ABottomCaptionKeepsItsDescendersInsideThePicture) {
  testsupport::RecordingUIRenderer renderer;
  renderer.descent = 3;
  struct Case {
    int vAlign;
    const char* drawnAt;
  };
  // The window ends at y 130, so the bottom caption starts at 130 - 14 for the font - 3 for the
  // descent = 113. The top caption starts at the window's own y 30. The trailing space stops 30
  // from matching a longer number.
  for (const Case& c : {Case{2, "at 56,113 "}, Case{0, "at 56,30 "}}) {
    CCtrlImageEx image;
    image.Create({20, 30, 120, 130}, 0, nullptr);
    image.m_nFontSize = 14;
    image.SetWindowText("Epic", c.vAlign, 1);
    renderer.Take();
    image.Paint({0, 0}, {0, 0, 1024, 768});
    std::string drawn;
    for (const std::string& call : renderer.Take()) {
      if (call.rfind("text 'Epic'", 0) == 0) drawn = call;
    }
    EXPECT_NE(drawn.find(c.drawnAt), std::string::npos) << "align " << c.vAlign << ": " << drawn;
  }
}

// A stretched picture fills its window, unless it keeps its proportions:
// then it is as large as fits and stands in the window's middle.
TEST(ImageControlsTest, APictureKeepingItsProportionsStandsInTheMiddleOfItsWindow) {
  testsupport::RecordingUIRenderer renderer;
  struct Case {
    bool keep;
    const char* at;
    const char* size;
  };
  // The window is 100 by 50 and the source part is square, so it fits at 50 by 50. Centred across,
  // its x is 20 + (100 - 50) / 2 = 45.
  for (const Case& c : {Case{false, "20,30:0,0,60,60", "100x50"}, Case{true, "45,30:0,0,60,60", "50x50"}}) {
    FakeImage picture(300, 200);
    CCtrlImageEx image;
    image.Create({20, 30, 120, 80}, 0, nullptr);
    image.SetImage(&picture, {0, 0, 60, 60}, true);
    image.m_bKeepProportions = c.keep;
    image.Paint({0, 0}, {0, 0, 1024, 768});
    ASSERT_EQ(picture.draws.size(), 1u) << c.keep;
    EXPECT_EQ(picture.draws[0], c.at) << c.keep;
    EXPECT_EQ(picture.sizes[0], c.size) << c.keep;
  }
}

}  // namespace mysprite_test
