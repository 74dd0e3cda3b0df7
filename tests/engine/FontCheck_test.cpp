// A font file is read whole when a face of it is first wanted: the bundle's
// font passes, scrambled or plain; one missing, emptied, cut or with bytes
// overwritten inside a table is refused with what is wrong, and the face it
// was asked for is named once as a file fault instead of drawing nothing.
#include "engine/FontCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/FileFault.h"
#include "engine/FontEngine.h"
#include "engine/FontStream.h"

namespace fontcheck_test {

std::string Font() { return testsupport::ReadFile(testsupport::AppDir() + "/fonts/simhei.ttc"); }

// 64 bytes overwritten in the middle of the file (inside the glyph outlines).
std::string Overwritten(std::string bytes) {
  for (size_t i = 0; i < 64; ++i) bytes[bytes.size() / 2 + i] = static_cast<char>(bytes[bytes.size() / 2 + i] ^ 0xA5);
  return bytes;
}

SHARES_A_PROCESS(FontCheck);

TEST(FontCheck, DamageOfEachKindIsSaid) {
  const std::string font = Font();
  ASSERT_GT(font.size(), 1000000u);
  std::string head = font;
  head[0] = 'x';  // no collection, and no face header either
  const struct {
    const char* name;
    std::string bytes;
    const char* fault;  // how it starts
  } cases[] = {
      {"sound", font, ""},
      {"emptied", "", "empty"},
      {"only a head", font.substr(0, 8), "cut short (no font header)"},
      {"cut by half", font.substr(0, font.size() / 2), "cut short (a table lies beyond its end)"},
      {"cut by one byte", font.substr(0, font.size() - 1), "cut short (a table lies beyond its end)"},
      {"64 bytes overwritten", Overwritten(font), "damaged (table glyf fails its check sum)"},
      {"no font header", head, "damaged (a face's header is no font header)"},
  };
  for (const auto& c : cases) {
    const std::string fault = FontBytesFault(c.bytes);
    EXPECT_EQ(fault.substr(0, std::string(c.fault).size()), c.fault) << c.name << ": " << fault;
    EXPECT_EQ(fault.empty(), std::string(c.fault).empty()) << c.name;
  }
}

TEST(FontCheck, FilesAreReadAsTheEngineReadsThem) {
  const std::string docs = testsupport::DocDir();
  std::string scrambled = Font();
  FontScramble(scrambled, FontScrambleByte());
  ASSERT_TRUE(testsupport::WriteFile(docs + "/fonts/face.tzy", scrambled));
  EXPECT_EQ(FontFileFault(docs + "/fonts/face.tzy"), "") << "a scrambled head is read unscrambled";
  ASSERT_TRUE(testsupport::WriteFile(docs + "/fonts/plain.ttc", scrambled));
  EXPECT_EQ(FontFileFault(docs + "/fonts/plain.ttc"), "damaged (a face's header is no font header)");
  EXPECT_EQ(FontFileFault(docs + "/fonts/none.ttc"), "missing or unreadable");
  EXPECT_EQ(FontFileFault(docs + "/fonts"), "a folder stands where the file should be");
}

TEST(FontCheck, AFaceOfADamagedFileIsRefusedAndItsFileNamedOnce) {
  std::vector<std::string> lines;
  SetFileFaultSink([&lines](const std::string& line, FaultScope) { lines.push_back(line); });
  const std::string cut = testsupport::DocDir() + "/cut.ttc";
  const std::string font = Font();
  ASSERT_TRUE(testsupport::WriteFile(cut, font.substr(0, font.size() / 2)));
  for (int size : {12, 14}) {
    K5Font* face = nullptr;
    EXPECT_FALSE(Font_Create(&face, cut.c_str(), size, false)) << size;
    EXPECT_EQ(face, nullptr);
  }
  EXPECT_EQ(lines, std::vector<std::string>{cut + ": cut short (a table lies beyond its end)"});
  SetFileFaultSink(nullptr);
}

}  // namespace fontcheck_test
