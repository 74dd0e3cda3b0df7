// The drawing helpers against the recording renderer: what is drawn where,
// under which clip.
#include <gtest/gtest.h>

#include "RecordingUIRenderer.h"
#include "SharedProcess.h"
#include "core/ImageObj.h"
#include "ui/CtrlStatic.h"
#include "ui/WndObject.h"

namespace k5face_test {

using Calls = std::vector<std::string>;

// Every test gets a fresh recorder with three known images, listed as one size per frame: "icon"
// has a 10x8 and a 12x6 frame. The window's position (100,200) differs in x and y, so swapped or
// forgotten offsets show up in the recorded calls, which are in screen coordinates.
class K5FaceTest : public ::testing::Test {
 protected:
  K5FaceTest() {
    m_r.AddImage("icon", {{10, 8}, {12, 6}});
    m_r.AddImage("tile", {{20, 20}});
    m_r.AddImage("frame", {{16, 16}});
  }
  testsupport::RecordingUIRenderer m_r;
  const K5_POS m_pos = {100, 200};
  const K5_POS m_org = {0, 0};
};

SHARES_A_PROCESS(K5FaceTest);

TEST_F(K5FaceTest, FixDrawsTheFrameAtNaturalSizeUnderItsOwnClip) {
  const K5_RECT rect = {0, 0, 50, 50};
  // Frame 3 is past the end of the two-frame image and comes out as frame 1. The clip is that
  // frame's 12x6, not the 50x50 window.
  CWndObject::DrawImgFix("icon", 3, m_pos, {0, 0, 50, 50}, rect, m_org);
  EXPECT_EQ(m_r.Take(), (Calls{"clip 100,200,112,206", "show icon f1 at 100,200", "endclip"}));
  // When nothing can be seen, not even a clip pair may be issued.
  CWndObject::DrawImgFix("missing", 0, m_pos, {0, 0, 50, 50}, rect, m_org);
  CWndObject::DrawImgFix("icon", 0, m_pos, {20, 20, 50, 50}, rect, m_org);  // clipped away
  EXPECT_TRUE(m_r.Take().empty());
}

TEST_F(K5FaceTest, StretchScalesTheWholeImageToTheWindow) {
  // The target size is the rectangle's extent, 45 - 5 by 35 - 5, but its corner is not added to
  // the position.
  CWndObject::DrawImgStretch("icon", 0, m_pos, {0, 0, 40, 30}, {5, 5, 45, 35}, m_org);
  EXPECT_EQ(m_r.Take(),
            (Calls{"clip 100,200,140,230", "showex icon f0 at 100,200 src 0,0,10,8 size 40,30", "endclip"}));
}

TEST_F(K5FaceTest, TilesAreCutByTheClipNeverScaled) {
  // Tiles of 20 need three columns for 50 pixels and two rows for 30. The last column runs on to
  // 160, and the clip at 150 cuts it.
  CWndObject::DrawImgPlat("tile", 0, m_pos, {0, 0, 50, 30}, {0, 0, 50, 30}, m_org);
  const Calls expected = {"clip 100,200,150,230",
                          "showex tile f0 at 100,200 src 0,0,20,20 size 20,20",
                          "showex tile f0 at 120,200 src 0,0,20,20 size 20,20",
                          "showex tile f0 at 140,200 src 0,0,20,20 size 20,20",
                          "showex tile f0 at 100,220 src 0,0,20,20 size 20,20",
                          "showex tile f0 at 120,220 src 0,0,20,20 size 20,20",
                          "showex tile f0 at 140,220 src 0,0,20,20 size 20,20",
                          "endclip"};
  EXPECT_EQ(m_r.Take(), expected);
  // A tile of zero width would never advance across the window, so nothing is drawn for it.
  m_r.AddImage("empty", {{0, 20}});
  CWndObject::DrawImgPlat("empty", 0, m_pos, {0, 0, 50, 30}, {0, 0, 50, 30}, m_org);
  EXPECT_TRUE(m_r.Take().empty());
}

TEST_F(K5FaceTest, NineSquareTilesEdgesAndCentreThenDrawsCorners) {
  // A border of 4 leaves 16 - 8 = 8 pixels in the middle of the image, and 40 - 8 = 32 in the
  // middle of the window.
  CWndObject::DrawImgNineSplitSquare("frame", 0, m_pos, {0, 0, 40, 30}, {0, 0, 40, 30}, m_org, 4);
  const Calls calls = m_r.Take();
  // Top edge: the 8-pixel middle of the image tiled over 32 pixels.
  EXPECT_EQ(calls[0], "clip 104,200,136,204");
  EXPECT_EQ(calls[1], "showex frame f0 at 104,200 src 4,0,12,4 size 8,4");
  // The corners come last, under one clip for the whole window, so they lie on top of the edges
  // and the centre. The lower right one starts at 100 + 40 - 4 and 200 + 30 - 4.
  const Calls corners(calls.end() - 6, calls.end());
  EXPECT_EQ(corners, (Calls{"clip 100,200,140,230", "showex frame f0 at 100,200 src 0,0,4,4 size 4,4",
                            "showex frame f0 at 136,200 src 12,0,16,4 size 4,4",
                            "showex frame f0 at 136,226 src 12,12,16,16 size 4,4",
                            "showex frame f0 at 100,226 src 0,12,4,16 size 4,4", "endclip"}));
}

TEST_F(K5FaceTest, NineSquareInAWindowSmallerThanTwoBordersDrawsOnlyTheOverlappingCorners) {
  // This variant takes no border size and uses 5. Two borders exceed the 8-pixel window, so no
  // room is left for edges or centre and only one clip pair with four corners remains. The right
  // corner starts at 100 + 8 - 5 = 103, over the left one, which ends at 105.
  CWndObject::DrawImgNineSquare("frame", m_pos, {0, 0, 8, 8}, {0, 0, 8, 8}, m_org);
  const Calls calls = m_r.Take();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0], "clip 100,200,108,208");
  EXPECT_EQ(calls[2], "showex frame f0 at 103,200 src 11,0,16,5 size 5,5");
}

struct TextCase {
  int vAlign, hAlign, width, height, textWidth;
  bool underline;
  int x, y;  // where the text lands, relative to the window
};

class DrawTextTest : public K5FaceTest, public ::testing::WithParamInterface<TextCase> {};

SHARES_A_PROCESS(DrawTextTest);

TEST_P(DrawTextTest, AlignsTheLineInTheWindow) {
  const TextCase& c = GetParam();
  const K5_RECT rect = {0, 0, c.width, c.height};
  CWndObject::DrawText("ab", m_pos, rect, rect, m_org, c.vAlign, c.hAlign, 0, 0, false, 0xFF0000, 12, c.textWidth,
                       c.underline, false);
  const Calls calls = m_r.Take();
  ASSERT_GE(calls.size(), 3u);
  // The flag after the two offsets is false here, so no size or face is chosen for the text. Where
  // it is true, the tests below expect both.
  EXPECT_EQ(calls[1], "text 'ab' at " + std::to_string(100 + c.x) + "," + std::to_string(200 + c.y) +
                          " colour FF0000 size 0 face -");
}

// Spare space is halved rounding up: (101 - 12) / 2 gives 45. Vertical centring then moves up by
// 2. Alignment 2 puts the text against the far edge, which for text wider than the window gives a
// negative start: 100 - 130 = -30. Underlined text at the bottom sits 2 higher, at 16 instead of
// 18.
INSTANTIATE_TEST_SUITE_P(Alignments, DrawTextTest,
                         ::testing::Values(TextCase{0, 0, 100, 30, 12, false, 0, 0},
                                           TextCase{1, 1, 100, 30, 12, false, 44, 7},   // d 18: 9 - 2
                                           TextCase{1, 1, 101, 31, 12, false, 45, 8},   // d 19: 10 - 2
                                           TextCase{2, 2, 100, 30, 12, false, 88, 18},  //
                                           TextCase{2, 2, 100, 30, 130, false, -30, 18},  // wider than the window
                                           TextCase{2, 0, 100, 30, 12, true, 0, 16}));

TEST_F(K5FaceTest, UnderlinedTextGetsALineBelowIt) {
  const K5_RECT rect = {0, 0, 100, 20};
  CWndObject::DrawText("ab", m_pos, rect, rect, m_org, 0, 0, 3, 4, true, 0x00FF00, 12, 12, true, false);
  const Calls calls = m_r.Take();
  EXPECT_EQ(calls[1], "text 'ab' at 103,204 colour 00FF00 size 12 face fonts/simsun.ttc");
  // The offsets 3 and 4 move the text and its line together. The line is as wide as the text, 103
  // + 12, and lies 2 pixels below it: 204 + 12 + 2.
  EXPECT_EQ(calls[2], "line 103,218-115,218");
}

TEST_F(K5FaceTest, MultiLineTextIsSplitAndCentredAsABlock) {
  const K5_RECT rect = {0, 0, 40, 60};
  // 12 bytes of 6 pixels against a 40-pixel width: two lines of 6 bytes.
  CWndObject::DrawMuliText("abcdefghijkl", m_pos, rect, rect, m_org, 1, 1, 0, 0, true, 0xD2C2B2, 12, false);
  const Calls calls = m_r.Take();
  ASSERT_EQ(calls.size(), 4u);
  // Block 36 x 24 in 40 x 60: x 2, y 18 - 2.
  EXPECT_EQ(calls[1], "text 'abcdef' at 102,216 colour D2C2B2 size 12 face fonts/simsun.ttc");
  EXPECT_EQ(calls[2], "text 'ghijkl' at 102,228 colour D2C2B2 size 12 face fonts/simsun.ttc");
}

TEST_F(K5FaceTest, AWrappedLineStartsAtItsWordNotAtTheBlankItBrokeAt) {
  const K5_RECT rect = {0, 0, 40, 60};
  // Six bytes of 6 pixels fit a line: "abc defg hi" breaks before each blank.
  CWndObject::DrawMuliText("abc defg hi", m_pos, rect, rect, m_org, 0, 0, 0, 0, true, 0xD2C2B2, 12, false);
  Calls calls = m_r.Take();
  // "abc de" would fit in six bytes, but a word is not split when there is a blank to break at, so
  // "defg" moves down whole.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[1], "text 'abc' at 100,200 colour D2C2B2 size 12 face fonts/simsun.ttc");
  EXPECT_EQ(calls[2], "text 'defg' at 100,212 colour D2C2B2 size 12 face fonts/simsun.ttc");
  EXPECT_EQ(calls[3], "text 'hi' at 100,224 colour D2C2B2 size 12 face fonts/simsun.ttc");
  // A blank the writer put after a line feed is kept.
  CWndObject::DrawMuliText("ab\n cd", m_pos, rect, rect, m_org, 0, 0, 0, 0, true, 0xD2C2B2, 12, false);
  calls = m_r.Take();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[2], "text ' cd' at 100,212 colour D2C2B2 size 12 face fonts/simsun.ttc");
}

// Lines wrap short of the window by the outline drawn beside the letters,
// so that a full line keeps it inside: six bytes of 6 pixels fill 36 of 37
// pixels, too few for the outline a pixel each side.
TEST_F(K5FaceTest, MultiLineTextLeavesRoomForTheOutlineBesideItsLines) {
  m_r.inks = true;  // the letters fill their advance
  const K5_RECT rect = {0, 0, 37, 60};
  CWndObject::DrawMuliText("abcdefghijkl", m_pos, rect, rect, m_org, 0, 0, 0, 0, true, 0xD2C2B2, 12, false);
  const Calls calls = m_r.Take();
  // Five letters and the outline take 30 + 2 of the 37 pixels, while six would need 38. Only the
  // start of each text call is compared, which leaves its exact position open.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[1].rfind("text 'abcde' at ", 0), 0u) << calls[1];
  EXPECT_EQ(calls[2].rfind("text 'fghij' at ", 0), 0u) << calls[2];
  EXPECT_EQ(calls[3].rfind("text 'kl' at ", 0), 0u) << calls[3];
}

TEST_F(K5FaceTest, StringWidthOfNoTextIsZeroWideAndOneSizeHigh) {
  // The starting values are ones no measurement gives, so an output left unset is noticed.
  int w = -1, h = -1;
  CWndObject::GetStringWidth(nullptr, 14, w, h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 14);
  CWndObject::GetStringWidth("abcd", 14, w, h);
  // A letter is half the font size wide: 4 * 7.
  EXPECT_EQ(w, 28);
  int iw, ih;
  // Both sizes have to be set to 0 even for an unknown image, since the caller's variables start
  // without a value.
  CWndObject::GetImageSize("missing", 0, iw, ih);
  EXPECT_EQ(iw + ih, 0);
}

TEST_F(K5FaceTest, AStaticCaptionWiderThanItsWindowStartsAtTheClipEdgeWhenCentred) {
  CCtrlStatic label;
  label.m_nHerAlign = 1;
  label.m_nVerAlign = 0;
  label.SetTemplateID(1);
  label.Create({0, 0, 40, 20}, 0, nullptr);
  label.SetWindowText("abcdefghijkl");  // 72 pixels at size 12
  ASSERT_EQ(label.m_nTextWidth, 84);     // the font settings' size 14
  // Each letter is 7 wide and the first starts at 1 within the window. The tenth starts at 64,
  // inside the limit of 40 + 28 = 68, and the eleventh at 71 is beyond it, so the text ends at
  // "j".
  label.Paint(m_pos, {0, 0, 1024, 768});
  const Calls calls = m_r.Take();
  ASSERT_EQ(calls.size(), 3u);
  // Taken as 38 wide: (40 - 38) / 2 = 1. The letters that start more than
  // two letters' size (28 pixels) past the box's right are not drawn.
  EXPECT_EQ(calls[1], "text 'abcdefghij' at 101,200 colour D2C2B2 size 14 face fonts/simsun.ttc");
}

// Records just the ShowEx calls. The other overrides are there to complete the interface, and
// since the sizes they report are 0, a correct drawn size can only come from the part or the
// window passed in.
class FakeImageObj : public IImageObj {
 public:
  void Show(int, int, int, unsigned) override {}
  void ShowEx(int x, int y, tagRECT* s, unsigned w, unsigned h, int, unsigned, int) override {
    calls.push_back(std::to_string(x) + "," + std::to_string(y) + " src " + std::to_string(s->left) + "," +
                    std::to_string(s->top) + "," + std::to_string(s->right) + "," + std::to_string(s->bottom) +
                    " size " + std::to_string(w) + "," + std::to_string(h));
  }
  void ShowBlendEx(int, int, tagRECT*, unsigned, unsigned, int, int) override {}
  void ShowToWorld(int, int) override {}
  void GetSize(int& w, int& h) override { w = h = 0; }
  int GetSize() override { return 0; }
  int GetWidth() override { return 0; }
  int GetHeight() override { return 0; }
  void SetColor(unsigned char, unsigned char, unsigned char, unsigned char) override {}
  Calls calls;
};

TEST_F(K5FaceTest, ImageObjectsDrawTheirPartAtSourceSizeOrStretched) {
  FakeImageObj image;
  const K5_RECT rect = {0, 0, 30, 30};
  // The part is 58 - 8 by 28 - 8, that is 50x20. Unstretched it is passed on at that size although
  // the window is 30 wide, and the cutting is left to the clip.
  CWndObject::DrawImgWithImageInterface(&image, {8, 8, 58, 28}, m_pos, rect, rect, m_org, false);
  CWndObject::DrawImgWithImageInterface(&image, {8, 8, 58, 28}, m_pos, rect, rect, m_org, true);
  EXPECT_EQ(image.calls, (Calls{"100,200 src 8,8,58,28 size 50,20", "100,200 src 8,8,58,28 size 30,30"}));
  // Unstretched, the part is clipped to the window: 30 x 20 visible;
  // stretched, it fills the whole window.
  std::vector<std::string> clips;
  // The image draws itself, so the renderer holds only clip calls for it. The search is anchored
  // at the start and includes the blank, which leaves "endclip" out.
  for (const std::string& call : m_r.Take()) {
    if (call.rfind("clip ", 0) == 0) clips.push_back(call);
  }
  EXPECT_EQ(clips, (std::vector<std::string>{"clip 100,200,130,220", "clip 100,200,130,230"}));
}

}  // namespace k5face_test
