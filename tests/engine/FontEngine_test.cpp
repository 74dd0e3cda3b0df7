/*
 * Drives the glyph engine through its public calls and judges it by its counters, return values
 * and stored glyph records, not by pixels. The fixture starts the device and the font system and
 * sets the size levels; fonts made with Make are kept in a vector and released after each test.
 * Drawing or measuring a character brings its glyph into a texture, where Font_FindChar then finds
 * it, and drawing also queues vertices until Font_DrawCommit. Tests that share a process share the
 * counters too, so most checks compare with a value read just before the calls.
 */
#include "engine/FontEngine.h"

#include <gtest/gtest.h>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/BaseFunc.h"

namespace fontengine_test {

constexpr const char* kFace = "fonts/simsun.ttc";

class FontEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogFolderPath(testsupport::DocDir());
    ASSERT_TRUE(testsupport::StartEngineDevice());
    ASSERT_TRUE(Font_InitSys());
    // The levels outlive a test: the one on glyphs taller than their level leaves only 16 behind.
    // Clearing first gives each test the same four.
    Font_ClearFontSizeLevels();
    for (int level : {16, 32, 64, 128}) Font_AddFontSizeLevel(level);
  }
  void TearDown() override {
    // Font_Release gets the address of the vector's own slot. A test that releases a font early
    // must go through that slot too, or the slot would still hold the released pointer here.
    for (K5Font*& font : fonts) Font_Release(&font);
  }
  K5Font* Make(int size, bool antialias, const char* face = kFace) {
    K5Font* font = nullptr;
    EXPECT_TRUE(Font_Create(&font, face, size, antialias));
    fonts.push_back(font);
    return font;
  }
  std::vector<K5Font*> fonts;
};

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class FontEngineFreshTest : public FontEngineTest {};

SHARES_A_PROCESS(FontEngineTest);

TEST_F(FontEngineTest, ACharacterIsRenderedOnceThenOnlyQueued) {
  K5Font* font = Make(16, true);
  const uint32_t rendered = Font_GetStats().glyphsRendered;
  const uint32_t queued = Font_GetStats().queuedVertices;
  const int advance = Font_DrawW(font, 0, 0, 0xFFFFFFFF, L'A', TEXT_STYLE_PLAIN, 0, 0, 0);
  EXPECT_GT(advance, 0);
  EXPECT_EQ(Font_GetStats().glyphsRendered, rendered + 1);
  EXPECT_EQ(Font_DrawW(font, 20, 0, 0xFFFFFFFF, L'A', TEXT_STYLE_PLAIN, 0, 0, 0), advance);
  EXPECT_EQ(Font_GetStats().glyphsRendered, rendered + 1);
  // Each draw queues one quad of two triangles, six vertices, so two draws add 12 although only
  // the first rendered the glyph.
  EXPECT_EQ(Font_GetStats().queuedVertices, queued + 12);
  // A space advances without a quad.
  EXPECT_GT(Font_DrawW(font, 0, 0, 0xFFFFFFFF, L' ', TEXT_STYLE_PLAIN, 0, 0, 0), 0);
  EXPECT_EQ(Font_GetStats().queuedVertices, queued + 12);
  Font_DrawCommit(0, 0);
  EXPECT_EQ(Font_GetStats().queuedVertices, 0u);
}

TEST_F(FontEngineTest, AMissingCharacterFailsEveryTime) {
  K5Font* font = Make(16, true);
  // The second round asks again for characters already looked up in vain: a miss must not come
  // back as a blank glyph or an advance of 0.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Font_DrawW(font, 0, 0, 0xFFFFFFFF, 0xE000, TEXT_STYLE_PLAIN, 0, 0, 0), kFontNoGlyph);
    EXPECT_EQ(Font_DrawW(font, 0, 0, 0xFFFFFFFF, 0x1F600, TEXT_STYLE_PLAIN, 0, 0, 0), kFontNoGlyph);
  }
  EXPECT_EQ(Font_FindChar(font, 0xE000), nullptr);
  // FF counts as a lead byte, so the two bytes are taken as one pair, but GBK has no such
  // character.
  EXPECT_EQ(Font_Draw(font, 0, 0, 0xFFFFFFFF, "\xFF\xFF", true, TEXT_STYLE_PLAIN, 0, 0, 0), kFontNoGlyph);
}

TEST_F(FontEngineTest, GbkAndWideTextShareGlyphsByCodePointAndNeverCollide) {
  K5Font* font = Make(16, true);
  // 中 is D6 D0 in GBK and U+4E2D.
  ASSERT_GT(Font_Draw(font, 0, 0, 0xFFFFFFFF, "\xD6\xD0", true, TEXT_STYLE_PLAIN, 0, 0, 0), 0);
  EXPECT_NE(Font_FindChar(font, 0x4E2D), nullptr);
  // The pair read as a number, D6D0, must not be a key, or the wide character U+D6D0 would find
  // the glyph of U+4E2D.
  EXPECT_EQ(Font_FindChar(font, 0xD6D0), nullptr);
  // GBK 81 40 is U+4E02; the wide character U+8140 is another glyph.
  ASSERT_GT(Font_Draw(font, 0, 0, 0xFFFFFFFF, "\x81\x40", true, TEXT_STYLE_PLAIN, 0, 0, 0), 0);
  ASSERT_GT(Font_DrawW(font, 0, 0, 0xFFFFFFFF, 0x8140, TEXT_STYLE_PLAIN, 0, 0, 0), 0);
  // Were glyphs kept by raw bytes, the pair 81 40 and the wide character U+8140 would land on the
  // same entry.
  EXPECT_NE(Font_FindChar(font, 0x4E02), Font_FindChar(font, 0x8140));
  Font_DrawCommit(0, 0);
}

// Equal batches are only certain while the shared texture has room. Glyphs left by earlier tests
// could fill it between two of these fonts, hence the fresh process.
TEST_F(FontEngineFreshTest, FontsShareGlyphTexturesBySizeLevelAndAntialiasFlag) {
  // The smallest level that is not below the size is taken, so 17 goes up to 32; a size above them
  // all, such as 500, gets the largest.
  EXPECT_EQ(QueryTextureFontSize(12), 16);
  EXPECT_EQ(QueryTextureFontSize(16), 16);
  EXPECT_EQ(QueryTextureFontSize(17), 32);
  EXPECT_EQ(QueryTextureFontSize(500), 128);
  K5Font* size12 = Make(12, true);
  K5Font* size14 = Make(14, true);
  K5Font* mono14 = Make(14, false);
  K5Font* size20 = Make(20, true);
  for (K5Font* font : {size12, size14, mono14, size20}) {
    ASSERT_GT(Font_GetStrShowLenW(font, L'B'), 0);
  }
  // Sizes 12 and 14 both fall to level 16 and share a texture. The same size without antialiasing
  // has another, and so has size 20, which falls to level 32.
  EXPECT_EQ(Font_FindChar(size12, L'B')->batch, Font_FindChar(size14, L'B')->batch);
  EXPECT_NE(Font_FindChar(size14, L'B')->batch, Font_FindChar(mono14, L'B')->batch);
  EXPECT_NE(Font_FindChar(size14, L'B')->batch, Font_FindChar(size20, L'B')->batch);
}

TEST_F(FontEngineTest, AFullGlyphTextureOpensANewOneAndEarlierGlyphsStay) {
  K5Font* font = Make(60, true);
  const uint32_t textures = Font_GetStats().texturesCreated;
  // A copy of the record, not a pointer to it, so that a later change to the stored glyph would
  // show in the comparison below.
  const K5Char first = [&] {
    Font_GetStrShowLenW(font, 0x4E00);
    return *Font_FindChar(font, 0x4E00);
  }();
  // Sixty-pixel glyphs, about four in a row and three rows in a texture.
  for (uint32_t c = 0x4E01; c < 0x4E01 + 20; ++c) ASSERT_GT(Font_GetStrShowLenW(font, c), 0);
  // The 21 glyphs are more than the dozen or so that one texture holds, so at least a second one
  // must have been opened.
  EXPECT_GE(Font_GetStats().texturesCreated, textures + 2);
  const K5Char* again = Font_FindChar(font, 0x4E00);
  EXPECT_EQ(again->batch, first.batch);
  EXPECT_EQ(again->s0, first.s0);
  EXPECT_NE(Font_FindChar(font, 0x4E01 + 19)->batch, first.batch);
}

TEST_F(FontEngineTest, GlyphsTallerThanTheirLevelStayInsideTheTexture) {
  // Every size shares the 16-pixel level: rows grow with the glyphs.
  Font_ClearFontSizeLevels();
  Font_AddFontSizeLevel(16);
  K5Font* font = Make(72, true);
  std::vector<const K5Char*> glyphs;
  for (uint32_t c = 0x6C34; c < 0x6C34 + 12; ++c) ASSERT_GT(Font_GetStrShowLenW(font, c), 0);
  // The records are looked up only after all twelve glyphs are loaded, so no glyph is added while
  // these pointers are held.
  for (uint32_t c = 0x6C34; c < 0x6C34 + 12; ++c) {
    const K5Char* glyph = Font_FindChar(font, c);
    EXPECT_LE(glyph->s1, 1.0f);
    EXPECT_LE(glyph->t1, 1.0f);
    glyphs.push_back(glyph);
  }
  // Glyphs of one texture never overlap.
  for (size_t a = 0; a < glyphs.size(); ++a) {
    for (size_t b = a + 1; b < glyphs.size(); ++b) {
      if (glyphs[a]->batch != glyphs[b]->batch) continue;
      // Two boxes are apart when one ends where the other begins or before it, on either axis;
      // sharing an edge is allowed.
      const bool apart = glyphs[a]->s1 <= glyphs[b]->s0 || glyphs[b]->s1 <= glyphs[a]->s0 ||
                         glyphs[a]->t1 <= glyphs[b]->t0 || glyphs[b]->t1 <= glyphs[a]->t0;
      EXPECT_TRUE(apart) << a << " and " << b;
    }
  }
}

struct ExtrudeCase {
  int dx, dy;
  std::vector<K5_POS> steps;
};

// gtest finds this by argument lookup and names a failing case by its offset.
void PrintTo(const ExtrudeCase& c, std::ostream* os) { *os << "(" << c.dx << ", " << c.dy << ")"; }

class ExtrudedShadowTest : public ::testing::TestWithParam<ExtrudeCase> {};

SHARES_A_PROCESS(ExtrudedShadowTest);

// The walk starts at the full offset and moves one axis by one pixel at a time, the longer axis
// first and then in turns, leaving out the glyph's own place. From (2, 1), x moves to give (1, 1),
// then y to give (1, 0); the next step would be (0, 0), so the list ends.
TEST_P(ExtrudedShadowTest, StepsTowardsTheGlyph) {
  const ExtrudeCase& c = GetParam();
  const std::vector<K5_POS> steps = Font_ExtrudedShadowSteps(c.dx, c.dy);
  ASSERT_EQ(steps.size(), c.steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].x, c.steps[i].x) << i;
    EXPECT_EQ(steps[i].y, c.steps[i].y) << i;
  }
}

// INT32_MIN has no positive counterpart in 32 bits, so the last case would expose an offset
// negated as a plain int.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtrudedShadowTest,
    ::testing::Values(ExtrudeCase{2, 1, {{2, 1}, {1, 1}, {1, 0}}}, ExtrudeCase{0, 0, {}},
                      ExtrudeCase{1, 2, {{1, 2}, {1, 1}, {0, 1}}}, ExtrudeCase{-2, 0, {{-2, 0}, {-1, 0}}},
                      ExtrudeCase{0, -3, {{0, -3}, {0, -2}, {0, -1}}},
                      // Only nine copies fit the scratch array.
                      ExtrudeCase{INT32_MIN, INT32_MAX,
                                  {{INT32_MIN, INT32_MAX},
                                   {-2147483647, INT32_MAX},
                                   {-2147483647, INT32_MAX - 1},
                                   {-2147483646, INT32_MAX - 1},
                                   {-2147483646, INT32_MAX - 2},
                                   {-2147483645, INT32_MAX - 2},
                                   {-2147483645, INT32_MAX - 3},
                                   {-2147483644, INT32_MAX - 3},
                                   {-2147483644, INT32_MAX - 4}}}));

TEST_F(FontEngineTest, ExtrudedShadowOfAnyOffsetQueuesAtMostTenQuads) {
  K5Font* font = Make(16, true);
  const uint32_t queued = Font_GetStats().queuedVertices;
  Font_DrawW(font, 0, 0, 0xFFFFFFFF, L'W', TEXT_STYLE_EXTRUDED, 0xFF000000, 1000, -1000);
  // The offset would take 2000 steps, but the copies stop at nine; with the glyph itself that is
  // 10 quads of 6 vertices, 60.
  EXPECT_EQ(Font_GetStats().queuedVertices, queued + 60);
  // The outline is one quad of the glyph's outline picture.
  Font_DrawW(font, 0, 0, 0xFFFFFFFF, L'W', TEXT_STYLE_OUTLINE, 0xFF000000, 0, 0);
  // The outline's quad and the glyph's own make the 12.
  EXPECT_EQ(Font_GetStats().queuedVertices, queued + 60 + 12);
  Font_DrawW(font, 0, 0, 0xFFFFFFFF, L'W', 7, 0xFF000000, 0, 0);  // unknown style: nothing
  EXPECT_EQ(Font_GetStats().queuedVertices, queued + 60 + 12);
  Font_DrawCommit(0, 0);
}

TEST_F(FontEngineTest, LeadBytesAreThoseThatCannotStandAlone) {
  EXPECT_FALSE(IsDBCSLeadByteK5(0, 'A'));
  EXPECT_FALSE(IsDBCSLeadByteK5(0, 0));
  EXPECT_TRUE(IsDBCSLeadByteK5(0, 0x81));
  EXPECT_TRUE(IsDBCSLeadByteK5(0, 0xD6));
  EXPECT_TRUE(IsDBCSLeadByteK5(0, 0xFF));
}

TEST_F(FontEngineTest, FacesAreSharedAndClosedWithTheirLastFont) {
  K5Font* a = Make(16, true);
  K5Font* b = Make(24, true, "FONTS/SIMSUN.TTC");
  // Neither the size nor the letter case of the path makes a second face.
  EXPECT_EQ(a->face, b->face);
  EXPECT_EQ(a->cellWidth, 16);  // not a fixed-width face
  K5Font* missing = nullptr;
  EXPECT_FALSE(Font_Create(&missing, "fonts/none.ttf", 16, true));
  EXPECT_EQ(missing, nullptr);
  // Drawing with one font after the other was released still works.
  Font_Release(&fonts[0]);
  // This font has not been asked for 'x' before, so the glyph has to come from the shared face,
  // which must still be open.
  EXPECT_GT(Font_GetStrShowLenW(b, L'x'), 0);
}

}  // namespace fontengine_test
