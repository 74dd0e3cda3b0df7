/*
 * Checks the FreeType stream that reads font files and undoes, while reading, the scrambling of
 * the first 128 bytes when the file's extension calls for it. One group of tests opens the stream
 * and calls its read and close functions directly, comparing single bytes. The others go through
 * FontFile_OpenFace, where FreeType does the reading, and look at errors and rendered glyphs.
 */
#include "engine/FontStream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "PackageFixtures.h"
#include "SharedProcess.h"
#include "TestRoot.h"

namespace fontstream_test {

const char kSystemFont[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Each byte holds its own offset, modulo 256, so in a file of 256 bytes a read from the wrong
// place gives wrong values.
std::string Stored(size_t n) {
  std::string bytes(n, '\0');
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(i);
  return bytes;
}

struct StreamCase {
  const char* file;
  bool descrambles;
};

class FontStreamReadTest : public ::testing::TestWithParam<StreamCase> {};

SHARES_A_PROCESS(FontStreamReadTest);

TEST_P(FontStreamReadTest, ReadFunctionFollowsTheExtension) {
  const std::string stored = Stored(256);
  // Paths relative to the working folder, so a path can be as short as ".tzy".
  ASSERT_EQ(chdir(testsupport::DocDir().c_str()), 0);
  const std::string path = GetParam().file;
  ASSERT_TRUE(testsupport::WriteFile(path, stored));
  FT_StreamRec stream{};
  ASSERT_EQ(FT_Stream_Open(&stream, path.c_str()), FT_Err_Ok);
  EXPECT_EQ(stream.size, 256u);
  EXPECT_EQ(stream.pos, 0u);

  // XOR with 0 changes nothing, so one expectation serves scrambled and plain files alike.
  const uint8_t key = GetParam().descrambles ? FontScrambleByte() : 0;
  unsigned char buffer[16];
  // 8 bytes inside the scrambled head, 8 after it.
  ASSERT_EQ(stream.read(&stream, 120, buffer, 16), 16u);
  for (int i = 0; i < 16; ++i) {
    // The head ends at offset 128, so in a read from 120 the bytes 0 to 7 are unscrambled and 8 to
    // 15 come as stored.
    const uint8_t expected = static_cast<uint8_t>(stored[120 + i]) ^ (i < 8 ? key : 0);
    EXPECT_EQ(buffer[i], expected) << i;
  }
  ASSERT_EQ(stream.read(&stream, 128, buffer, 16), 16u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 16), stored.substr(128, 16));
  // The tail: fewer bytes than asked.
  EXPECT_EQ(stream.read(&stream, 250, buffer, 16), 6u);
  // A count of 0 is a seek: fine inside, an error past the end.
  EXPECT_EQ(stream.read(&stream, 200, nullptr, 0), 0u);
  EXPECT_NE(stream.read(&stream, 300, nullptr, 0), 0u);
  stream.close(&stream);
  EXPECT_EQ(stream.descriptor.pointer, nullptr);
}

// Letter case does not matter and only the last extension counts. A name that is nothing but the
// extension is read as plain.
INSTANTIATE_TEST_SUITE_P(Paths, FontStreamReadTest,
                         ::testing::Values(StreamCase{"font.tzy", true}, StreamCase{"FONT.TZY", true},
                                           StreamCase{"a.tzy", true}, StreamCase{".tzy", false},
                                           StreamCase{"font.ttf", false}, StreamCase{"font.tzy.ttf", false}));

SHARES_A_PROCESS(FontStreamTest);

TEST(FontStreamTest, OpenErrors) {
  EXPECT_EQ(FT_Stream_Open(nullptr, "x.ttf"), FT_Err_Invalid_Stream_Handle);
  FT_StreamRec stream{};
  EXPECT_EQ(FT_Stream_Open(&stream, (testsupport::DocDir() + "/missing.tzy").c_str()), FT_Err_Cannot_Open_Resource);
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  EXPECT_NE(FontFile_OpenFace(library, (testsupport::DocDir() + "/missing.ttf").c_str(), 0, &face), 0);
  // Not a font: FreeType refuses it and closes our stream (no leak).
  ASSERT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/junk.tzy", std::string(300, 'j')));
  EXPECT_NE(FontFile_OpenFace(library, (testsupport::DocDir() + "/junk.tzy").c_str(), 0, &face), 0);
  FT_Done_FreeType(library);
}

TEST(FontStreamTest, ScrambledFontRendersLikeThePlainOne) {
  const std::string plain = testsupport::ReadFile(kSystemFont);
  if (plain.empty()) GTEST_SKIP() << "no system font";
  std::string scrambled = plain;
  FontScramble(scrambled, FontScrambleByte());
  // If scrambling changed nothing, the comparison of the two fonts would prove nothing; the next
  // check shows that the bytes after the head stay as they were.
  ASSERT_NE(scrambled.substr(0, 128), plain.substr(0, 128));
  ASSERT_EQ(scrambled.substr(128, 4096), plain.substr(128, 4096));
  const std::string tzy = testsupport::DocDir() + "/simsun.tzy";
  ASSERT_TRUE(testsupport::WriteFile(tzy, scrambled));

  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  std::string bitmaps[2];
  const char* paths[2] = {kSystemFont, tzy.c_str()};
  for (int i = 0; i < 2; ++i) {
    FT_Face face = nullptr;
    ASSERT_EQ(FontFile_OpenFace(library, paths[i], 0, &face), 0) << paths[i];
    // FreeType takes sizes in 64ths of a point; at 72 dpi a point is a pixel, so this is 24
    // pixels. A width of 0 means the same as the height.
    ASSERT_EQ(FT_Set_Char_Size(face, 0, 24 * 64, 72, 72), 0);
    for (FT_ULong code : {0x4E2DUL, 0x41UL}) {  // a Chinese character and "A"
      const FT_UInt glyph = FT_Get_Char_Index(face, code);
      ASSERT_NE(glyph, 0u);
      ASSERT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_RENDER), 0);
      const FT_Bitmap& bitmap = face->glyph->bitmap;
      // The pixels are copied because the next FT_Load_Glyph reuses the face's glyph slot.
      bitmaps[i].append(reinterpret_cast<const char*>(bitmap.buffer), bitmap.rows * bitmap.pitch);
    }
    FT_Done_Face(face);
  }
  // Two empty results would also be equal, so something must have been rendered.
  EXPECT_FALSE(bitmaps[0].empty());
  EXPECT_EQ(bitmaps[0], bitmaps[1]);
  FT_Done_FreeType(library);
}

}  // namespace fontstream_test
