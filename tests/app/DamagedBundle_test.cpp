// A bundle with a file the client cannot work without missing, cut short or
// damaged: the program does not start, exits 1 and says in one line on
// standard error which file and what is wrong with it (it once started and
// ran with no captions, no text, no account box or a black screen).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>

#include "TestRoot.h"

namespace damaged_bundle_test {

enum Damage { kMissing, kTruncated, kDamaged };

struct Case {
  const char* file;  // below App
  Damage damage;
  const char* screen;
};

const char* DamageName(Damage d) { return d == kMissing ? "Missing" : d == kTruncated ? "Truncated" : "Damaged"; }

void PrintTo(const Case& c, std::ostream* out) { *out << c.file << " " << DamageName(c.damage); }

bool IsText(const std::string& file) { return file.find(".wdf") == std::string::npos && file.find(".ttc") == std::string::npos; }

// Cut to half its bytes, inside a line for a text file (as a copy or a
// download that stopped part way leaves it).
std::string Truncated(const std::string& bytes, bool text) {
  size_t cut = bytes.size() / 2;
  while (text && cut > 1 && (bytes[cut - 1] == '\n' || bytes[cut] == '\n')) --cut;
  return bytes.substr(0, cut);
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
    {"ini/client.ini", kDamaged, kLarge},      {"ini/languagelst.ini", kMissing, kLarge},
    {"ini/languagelst.ini", kTruncated, kLarge}, {"ini/languagelst.ini", kDamaged, kLarge},
    {"ini/lang_en.txt", kMissing, kLarge},     {"ini/lang_en.txt", kTruncated, kLarge},
    {"ini/lang_en.txt", kDamaged, kLarge},     {"fonts/simsun.ttc", kMissing, kLarge},
    {"fonts/simsun.ttc", kTruncated, kLarge},  {"fonts/simsun.ttc", kDamaged, kLarge},
    {"ini/gui_hd.ini", kMissing, kLarge},      {"ini/gui_hd.ini", kTruncated, kLarge},
    {"ini/gui_hd.ini", kDamaged, kLarge},      {"ini/gui.ini", kMissing, kSmall},
    {"ini/gui.ini", kTruncated, kSmall},       {"ini/gui.ini", kDamaged, kSmall},
    {"ani/ui.ani", kMissing, kLarge},          {"ani/ui.ani", kTruncated, kLarge},
    {"ani/ui.ani", kDamaged, kLarge},          {"ini/package.ini", kMissing, kLarge},
    {"ini/package.ini", kTruncated, kLarge},   {"ini/package.ini", kDamaged, kLarge},
    {"data.wdf", kMissing, kLarge},            {"data.wdf", kTruncated, kLarge},
    {"data.wdf", kDamaged, kLarge},
};

class DamagedBundle : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedBundle, EndsTheStartWithOneLineNamingTheFile) {
  const Case& c = GetParam();
  const std::string path = testsupport::AppDir() + "/" + c.file;
  const std::string bytes = testsupport::ReadFile(path);
  ASSERT_FALSE(bytes.empty()) << "the sample bundle has no " << c.file;
  // The link goes first: the new file never writes into the built bundle.
  ASSERT_TRUE(std::filesystem::remove(path));
  if (c.damage == kTruncated) {
    ASSERT_TRUE(testsupport::WriteFile(path, Truncated(bytes, IsText(c.file))));
  } else if (c.damage == kDamaged) {
    ASSERT_TRUE(testsupport::WriteFile(path, Damaged(c.file, bytes)));
  }

  const std::string command = testsupport::BinaryDir() + "/k5client --headless --frames 2 --screen " + c.screen +
                              " --root " + testsupport::RootDir() + " 2>&1 >/dev/null";
  const testsupport::CommandOutcome run = testsupport::RunCommand(command);
  const std::string& said = run.said;
  EXPECT_EQ(run.status, 1) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(said.rfind(std::string("k5client: ") + c.file + ": ", 0), 0u) << said;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.file;
  std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
  return name + "_" + DamageName(info.param.damage);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedBundle, ::testing::ValuesIn(kCases), CaseName);

}  // namespace damaged_bundle_test
