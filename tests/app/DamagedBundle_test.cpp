// A bundle with a file the client cannot work without missing, cut short,
// damaged or a folder in its place: the program does not start, exits 1 and
// says in one line on standard error which file and what is wrong with it
// (it once started and ran with no captions, no text, no account box, no
// pictures or a black screen, or named another file).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>

#include "TestRoot.h"

namespace damaged_bundle_test {

enum Damage { kMissing, kTruncated, kCutAtALineEnd, kLastByteCut, kDamaged, kFolder };

struct Case {
  const char* file;  // below App
  Damage damage;
  const char* screen;
};

const char* DamageName(Damage d) {
  switch (d) {
    case kMissing: return "Missing";
    case kTruncated: return "Truncated";
    case kCutAtALineEnd: return "CutAtALineEnd";
    case kLastByteCut: return "LastByteCut";
    case kDamaged: return "Damaged";
    case kFolder: return "Folder";
  }
  return "";
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.file << " " << DamageName(c.damage); }

bool IsText(const std::string& file) {
  for (const char* binary : {".wdf", ".ttc", ".zpd", ".zpi"})
    if (file.find(binary) != std::string::npos) return false;
  return true;
}

// Cut to half its bytes, inside a line for a text file (as a copy or a
// download that stopped part way leaves it).
std::string Truncated(const std::string& bytes, bool text) {
  size_t cut = bytes.size() / 2;
  while (text && cut > 1 && (bytes[cut - 1] == '\n' || bytes[cut] == '\n')) --cut;
  return bytes.substr(0, cut);
}

// Cut at the line end nearest its middle: what is left reads as whole lines.
std::string CutAtALineEnd(const std::string& bytes) {
  const size_t before = bytes.rfind('\n', bytes.size() / 2);
  const size_t after = bytes.find('\n', bytes.size() / 2);
  const size_t end = before == std::string::npos || (after != std::string::npos && after - bytes.size() / 2 <
                                                                                     bytes.size() / 2 - before)
                         ? after
                         : before;
  return bytes.substr(0, end + 1);
}

// Bytes flipped: for a text file, ASCII bytes about the middle turn into
// bytes no text holds; for a binary file, the head that says what lies where.
std::string Damaged(const std::string& file, std::string bytes) {
  if (file == "ini/client.ini") {
    // A key of the wrong length: the settings still read, no login works.
    const size_t key = bytes.find("CryptKey=");
    if (key != std::string::npos) bytes.erase(key + 9, 3);
    return bytes;
  }
  if (!IsText(file)) {
    for (size_t i = 4; i < 12 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    return bytes;
  }
  size_t at = bytes.size() / 2;
  while (at + 1 < bytes.size() && (static_cast<unsigned char>(bytes[at]) >= 0x80 || bytes[at] == '\n')) ++at;
  bytes[at] = static_cast<char>(bytes[at] ^ 0x80);
  return bytes;
}

const char kLarge[] = "1024x768";
const char kSmall[] = "480x320";

const Case kCases[] = {
    {"ini/client.ini", kMissing, kLarge},      {"ini/client.ini", kTruncated, kLarge},
    {"ini/client.ini", kDamaged, kLarge},      {"ini/client.ini", kFolder, kLarge},
    {"ini/languagelst.ini", kMissing, kLarge}, {"ini/languagelst.ini", kTruncated, kLarge},
    {"ini/languagelst.ini", kDamaged, kLarge}, {"ini/languagelst.ini", kFolder, kLarge},
    {"ini/lang_en.txt", kMissing, kLarge},     {"ini/lang_en.txt", kTruncated, kLarge},
    {"ini/lang_en.txt", kDamaged, kLarge},     {"ini/lang_en.txt", kFolder, kLarge},
    {"fonts/simsun.ttc", kMissing, kLarge},    {"fonts/simsun.ttc", kTruncated, kLarge},
    {"fonts/simsun.ttc", kDamaged, kLarge},    {"fonts/simsun.ttc", kFolder, kLarge},
    {"ini/gui_hd.ini", kMissing, kLarge},      {"ini/gui_hd.ini", kTruncated, kLarge},
    {"ini/gui_hd.ini", kDamaged, kLarge},      {"ini/gui_hd.ini", kFolder, kLarge},
    {"ini/gui.ini", kMissing, kSmall},         {"ini/gui.ini", kTruncated, kSmall},
    {"ini/gui.ini", kDamaged, kSmall},         {"ani/ui.ani", kMissing, kLarge},
    {"ani/ui.ani", kTruncated, kLarge},        {"ani/ui.ani", kCutAtALineEnd, kLarge},
    {"ani/ui.ani", kCutAtALineEnd, kSmall},    {"ani/ui.ani", kDamaged, kLarge},
    {"ani/ui.ani", kFolder, kLarge},           {"ini/package.ini", kMissing, kLarge},
    {"ini/package.ini", kTruncated, kLarge},   {"ini/package.ini", kCutAtALineEnd, kLarge},
    {"ini/package.ini", kDamaged, kLarge},     {"ini/package.ini", kFolder, kLarge},
    {"data.wdf", kMissing, kLarge},            {"data.wdf", kTruncated, kLarge},
    {"data.wdf", kDamaged, kLarge},            {"data.wdf", kFolder, kLarge},
    {"sample.zpd", kMissing, kLarge},          {"sample.zpd", kTruncated, kLarge},
    {"sample.zpd", kLastByteCut, kLarge},      {"sample.zpd", kFolder, kLarge},
    {"sample.zpi", kMissing, kLarge},          {"sample.zpi", kTruncated, kLarge},
    {"sample.zpi", kDamaged, kLarge},          {"sample.zpi", kFolder, kLarge},
};

class DamagedBundle : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedBundle, EndsTheStartWithOneLineNamingTheFile) {
  const Case& c = GetParam();
  const std::string path = testsupport::AppDir() + "/" + c.file;
  const std::string bytes = testsupport::ReadFile(path);
  ASSERT_FALSE(bytes.empty()) << "the sample bundle has no " << c.file;
  // The link goes first: the new file never writes into the built bundle.
  ASSERT_TRUE(std::filesystem::remove(path));
  switch (c.damage) {
    case kMissing: break;
    case kTruncated: ASSERT_TRUE(testsupport::WriteFile(path, Truncated(bytes, IsText(c.file)))); break;
    case kCutAtALineEnd: ASSERT_TRUE(testsupport::WriteFile(path, CutAtALineEnd(bytes))); break;
    case kLastByteCut: ASSERT_TRUE(testsupport::WriteFile(path, bytes.substr(0, bytes.size() - 1))); break;
    case kDamaged: ASSERT_TRUE(testsupport::WriteFile(path, Damaged(c.file, bytes))); break;
    case kFolder: ASSERT_TRUE(std::filesystem::create_directories(path + "/inside")); break;
  }

  const std::string command = testsupport::BinaryDir() + "/k5client --headless --frames 2 --screen " + c.screen +
                              " --root " + testsupport::RootDir() + " 2>&1 >/dev/null";
  const testsupport::CommandOutcome run = testsupport::RunCommand(command);
  const std::string& said = run.said;
  EXPECT_EQ(run.status, 1) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(said.rfind(std::string("k5client: ") + c.file + ": ", 0), 0u) << said;
  // and says how: a folder is no empty file
  if (c.damage == kFolder) EXPECT_NE(said.find("folder"), std::string::npos) << said;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.file;
  std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
  return name + "_" + DamageName(info.param.damage) + (std::string(info.param.screen) == kSmall ? "_Small" : "");
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedBundle, ::testing::ValuesIn(kCases), CaseName);

}  // namespace damaged_bundle_test
