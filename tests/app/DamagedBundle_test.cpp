// A bundle with a file missing, cut short, damaged or a folder in its place:
// the program does not start, exits 1 and says in one line on standard error
// which file and what is wrong with it, as the bundle's file list finds it
// (it once started whole with a damaged package, lost the world map's
// cities or the nation banners without a word, named the package list for a
// missing picture, or hung on a count of 2147483647). With the list told of
// the planted file, each file the client cannot work without is still named
// by the code that reads it, as before the list: the program does not start
// (it once ran with no captions, no text, no account box, no pictures or a
// black screen, or named another file, or printed the file's own bytes); a
// file first loaded later, on the road into the game (a picture of the world
// map, the guide's script, a sound), is named when it is loaded, and the run
// goes on.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "ScriptedServer.h"
#include "TestRoot.h"
#include "platform/FileList.h"

namespace damaged_bundle_test {

enum Damage {
  kMissing,
  kEmptied,
  kTruncated,
  kCutAtALineEnd,
  kLastByteCut,
  kDamaged,
  kOverwritten,
  kFolder,
  kHugeCount,    // the table's count of entries made 2147483647
  kHugePicture,  // a PNG whose head says 11779 x 8195, its check sums whole
};

// When the code that reads the damaged file finds it, with the list told of
// it: as the program starts (status 1), when the road into the game first
// loads it (status 0), or not at all, so that only the list names it (the
// program starts and says nothing).
enum When { kAtStart, kOnTheRoad, kUnnoticed };

struct Case {
  const char* file;  // below App
  Damage damage;
  const char* screen;
  When when = kAtStart;
  // What the reader's line says beyond the file's name, where that matters.
  const char* says = "";
  // The file the reader's line names, when not the damaged one.
  const char* names = nullptr;
};

const char* DamageName(Damage d) {
  switch (d) {
    case kMissing: return "Missing";
    case kEmptied: return "Emptied";
    case kTruncated: return "Truncated";
    case kCutAtALineEnd: return "CutAtALineEnd";
    case kLastByteCut: return "LastByteCut";
    case kDamaged: return "Damaged";
    case kOverwritten: return "Overwritten";
    case kFolder: return "Folder";
    case kHugeCount: return "HugeCount";
    case kHugePicture: return "HugePicture";
  }
  return "";
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.file << " " << DamageName(c.damage); }

bool IsText(const std::string& file) {
  for (const char* binary : {".wdf", ".ttc", ".zpd", ".zpi", ".png", ".wdb"})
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

// 64 bytes about the middle overwritten, as a bad sector or a copy gone
// wrong leaves them: each XORed with a byte that changes with its place in
// the file (in an .ani file some come out as text, which once named a
// picture in the overwritten bytes).
std::string Overwritten(std::string bytes) {
  const size_t at = bytes.size() > 64 ? bytes.size() / 2 - 32 : 0;
  for (size_t i = at; i < at + 64 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ (0xA5 + i));
  return bytes;
}

// The count key of the tables a row makes claim 2147483647 entries.
std::string HugeCount(const std::string& file, std::string bytes) {
  const std::string key = file == "ini/guide.ini" ? "\nStepCount=" : "\ncount=";
  const size_t at = bytes.find(key);
  if (at == std::string::npos) return "";
  const size_t value = at + key.size();
  return bytes.replace(value, bytes.find_first_of("\r\n", value) - value, "2147483647");
}

// The PNG's head says 11779 x 8195 (its IHDR check sum made to hold), the
// size a 22-byte TGA once decoded to.
std::string HugePicture(std::string bytes) {
  if (bytes.size() < 33) return "";
  const uint8_t size[8] = {0, 0, 0x2E, 0x03, 0, 0, 0x20, 0x03};
  std::copy(size, size + 8, bytes.begin() + 16);
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17);
  for (int k = 0; k < 4; ++k) bytes[29 + k] = static_cast<char>(crc >> (24 - 8 * k));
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
    // The pictures of the account box, which it lost without a word.
    {"data/ui/panel.png", kEmptied, kLarge, kAtStart, "empty"},
    {"data/ui/panel.png", kTruncated, kLarge, kAtStart, "cut short"},
    {"data/ui/panel.png", kOverwritten, kLarge, kAtStart, "fails its check sum"},
    {"data/ui/login_title.png", kEmptied, kLarge, kAtStart, "empty"},
    {"data/ui/login_title.png", kTruncated, kLarge, kAtStart, "cut short"},
    {"data/ui/login_title.png", kOverwritten, kLarge, kAtStart, "fails its check sum"},
    {"data/ui/field.png", kEmptied, kLarge, kAtStart, "empty"},
    {"data/ui/field.png", kTruncated, kLarge, kAtStart, "cut short"},
    {"data/ui/field.png", kOverwritten, kLarge, kAtStart, "fails its check sum"},
    {"data/ui/check.png", kEmptied, kLarge, kAtStart, "empty"},
    {"data/ui/check.png", kTruncated, kLarge, kAtStart, "cut short"},
    {"data/ui/check.png", kOverwritten, kLarge, kAtStart, "fails its check sum"},
    {"data/ui/sized/bar_520x4.png", kEmptied, kLarge, kAtStart, "empty"},
    {"data/ui/sized/bar_520x4.png", kTruncated, kLarge, kAtStart, "cut short"},
    {"data/ui/sized/bar_520x4.png", kOverwritten, kLarge, kAtStart, "fails its check sum"},
    {"data/ui/sized/button_160x64.png", kEmptied, kLarge, kAtStart, "empty"},
    {"data/ui/sized/button_160x64.png", kTruncated, kLarge, kAtStart, "cut short"},
    {"data/ui/sized/button_160x64.png", kOverwritten, kLarge, kAtStart, "fails its check sum"},
    {"data/ui/sized/button_200x64.png", kEmptied, kLarge, kAtStart, "empty"},
    {"data/ui/sized/button_200x64.png", kTruncated, kLarge, kAtStart, "cut short"},
    {"data/ui/sized/button_200x64.png", kOverwritten, kLarge, kAtStart, "fails its check sum"},
    {"data/ui/sized/dropbutton_44x52.png", kEmptied, kLarge, kAtStart, "empty"},
    {"data/ui/sized/dropbutton_44x52.png", kTruncated, kLarge, kAtStart, "cut short"},
    {"data/ui/sized/dropbutton_44x52.png", kOverwritten, kLarge, kAtStart, "fails its check sum"},
    {"data/ui/sized/field_312x52.png", kEmptied, kLarge, kAtStart, "empty"},
    {"data/ui/sized/field_312x52.png", kTruncated, kLarge, kAtStart, "cut short"},
    {"data/ui/sized/field_312x52.png", kOverwritten, kLarge, kAtStart, "fails its check sum"},
    {"data/ui/sized/bar_244x2.png", kEmptied, kSmall, kAtStart, "empty"},
    {"data/ui/sized/bar_244x2.png", kTruncated, kSmall, kAtStart, "cut short"},
    {"data/ui/sized/bar_244x2.png", kOverwritten, kSmall, kAtStart, "fails its check sum"},
    {"data/ui/sized/button_75x27.png", kEmptied, kSmall, kAtStart, "empty"},
    {"data/ui/sized/button_75x27.png", kTruncated, kSmall, kAtStart, "cut short"},
    {"data/ui/sized/button_75x27.png", kOverwritten, kSmall, kAtStart, "fails its check sum"},
    {"data/ui/sized/button_94x27.png", kEmptied, kSmall, kAtStart, "empty"},
    {"data/ui/sized/button_94x27.png", kTruncated, kSmall, kAtStart, "cut short"},
    {"data/ui/sized/button_94x27.png", kOverwritten, kSmall, kAtStart, "fails its check sum"},
    {"data/ui/sized/dropbutton_21x19.png", kEmptied, kSmall, kAtStart, "empty"},
    {"data/ui/sized/dropbutton_21x19.png", kTruncated, kSmall, kAtStart, "cut short"},
    {"data/ui/sized/dropbutton_21x19.png", kOverwritten, kSmall, kAtStart, "fails its check sum"},
    {"data/ui/sized/field_144x19.png", kEmptied, kSmall, kAtStart, "empty"},
    {"data/ui/sized/field_144x19.png", kTruncated, kSmall, kAtStart, "cut short"},
    {"data/ui/sized/field_144x19.png", kOverwritten, kSmall, kAtStart, "fails its check sum"},
    // The backdrop: its animation file and its picture.
    {"ani/login.ani", kMissing, kLarge},
    {"ani/login.ani", kEmptied, kLarge},
    {"ani/login.ani", kTruncated, kLarge},
    {"ani/login.ani", kCutAtALineEnd, kLarge},
    {"ani/login.ani", kOverwritten, kLarge},
    {"ani/login.ani", kFolder, kLarge},
    {"ani/login.ani", kMissing, kSmall},
    {"data/login/background.png", kEmptied, kLarge, kAtStart, "empty"},
    {"data/login/background.png", kTruncated, kLarge, kAtStart, "cut short"},
    {"data/login/background.png", kOverwritten, kLarge, kAtStart, "fails its check sum"},
    {"data/login/background.png", kTruncated, kSmall, kAtStart, "cut short"},
    // The font list (every caption) and the version line's face.
    {"ini/font.ini", kMissing, kLarge},
    {"ini/font.ini", kEmptied, kLarge},
    {"ini/font.ini", kTruncated, kLarge},
    {"ini/font.ini", kOverwritten, kLarge},
    {"ini/font.ini", kFolder, kLarge},
    {"ini/font.ini", kMissing, kSmall},
    {"fonts/simhei.ttc", kMissing, kLarge},
    {"fonts/simhei.ttc", kEmptied, kLarge},
    {"fonts/simhei.ttc", kTruncated, kLarge},
    {"fonts/simhei.ttc", kOverwritten, kLarge},
    {"fonts/simhei.ttc", kFolder, kLarge},
    {"fonts/simhei.ttc", kTruncated, kSmall},
    // Settings cut at a line end read as whole text and lost their keys.
    {"ini/client.ini", kCutAtALineEnd, kLarge, kAtStart, "no [net] HttpTimeoutMs"},
    {"ini/client.ini", kCutAtALineEnd, kSmall, kAtStart, "no [net] HttpTimeoutMs"},
    // The resource table pack, once blamed on the package list.
    {"ini/k5.wdb", kMissing, kLarge},
    {"ini/k5.wdb", kEmptied, kLarge},
    {"ini/k5.wdb", kTruncated, kLarge},
    {"ini/k5.wdb", kDamaged, kLarge},
    {"ini/k5.wdb", kFolder, kLarge},
    // Animation files the first screen does not draw: their line once
    // printed their bytes, or blamed the package list.
    {"ani/ui_mail.ani", kOverwritten, kLarge},
    {"ani/manor.ani", kOverwritten, kLarge},
    {"ani/ui_army.ani", kTruncated, kLarge},
    // Overwritten bytes that are all ASCII, control bytes among them.
    {"ani/ui_heroes.ani", kOverwritten, kLarge},
    // Files first loaded on the road into the game.
    {"ini/guide.ini", kTruncated, kLarge, kOnTheRoad},
    {"ini/guide.ini", kCutAtALineEnd, kLarge, kOnTheRoad},
    {"data/world/map.png", kOverwritten, kLarge, kOnTheRoad},
    {"data/world/city.png", kEmptied, kLarge, kOnTheRoad},
    // Animation files and tables no reader looks at as the program starts,
    // which the world map, the banners or the guide's arrow went without.
    {"ani/whole.ani", kMissing, kLarge, kUnnoticed},
    {"ani/whole.ani", kCutAtALineEnd, kLarge, kUnnoticed},
    {"ani/ui_city.ani", kMissing, kLarge, kUnnoticed},
    {"ini/spriteatlas.ini", kMissing, kLarge, kUnnoticed},
    {"ini/spriteatlas.ini", kDamaged, kLarge, kUnnoticed},
    {"ini/actiontransition.ini", kDamaged, kLarge, kUnnoticed},
    {"ini/buffermotion.ini", kTruncated, kLarge, kUnnoticed},
    {"ini/codepage.ini", kMissing, kLarge, kUnnoticed},
    {"ini/graphic.ini", kCutAtALineEnd, kLarge, kUnnoticed},
    {"ini/immediate.ini", kOverwritten, kLarge, kUnnoticed},
    {"ini/meshlod.ini", kDamaged, kLarge, kUnnoticed},
    // 64 bytes overwritten inside a package or the table pack, whose heads
    // and directories stay whole.
    {"ini/k5.wdb", kOverwritten, kLarge, kUnnoticed},
    {"data.wdf", kOverwritten, kLarge, kUnnoticed},
    {"emotion.wdf", kOverwritten, kLarge, kUnnoticed},
    {"sample.zpd", kOverwritten, kLarge, kUnnoticed},
    // A picture an animation file names: gone, its reader can tell no more
    // than that nothing holds it; a folder in its place is the picture's.
    {"data/ui/panel.png", kMissing, kLarge, kAtStart, "holds data/ui/panel.png, which ani/ui.ani [panel] names",
     "ini/package.ini"},
    {"data/ui/panel.png", kFolder, kLarge, kAtStart, "(ani/ui.ani [panel] names it)"},
    // Sounds: one cut short plays its first half, a damaged track skips.
    {"sound/click.wav", kTruncated, kLarge, kUnnoticed},
    {"sound/main.mp3", kDamaged, kLarge, kUnnoticed},
    {"sound/click.wav", kEmptied, kLarge, kOnTheRoad, "empty"},
    // Counts past what the file holds read what it holds: the guide names
    // the step it lacks, the atlases (which leave numbers out) start whole.
    {"ini/guide.ini", kHugeCount, kLarge, kOnTheRoad, "cut short or damaged (no step 3 of its 2147483647)"},
    {"ini/spriteatlas.ini", kHugeCount, kLarge, kUnnoticed},
    // A picture's size is bounded before it is decoded.
    {"data/login/background.png", kHugePicture, kLarge, kAtStart, "11779 x 8195 texels, past the 4096 a side"},
};

// The road of a new account to the world map, on the demo server.
const char kRoad[] =
    "1 wait 134 1011\n1 click 134 1004\n1 text damaged files\n2 click 134 1005\n2 text pw\n3 click 134 1011\n"
    "4 wait 259 1030\n4 click 259 1030\n5 wait 136 1003\n5 click 136 1003\n6 click 136 1017\n"
    "7 wait 135 1018\n7 click 135 1007\n8 text Lord of the damage\n9 click 135 1018\n10 wait scene 5\n"
    "11 wait scene 1\n";
// A few frames on the world map, which loads its ground and its cities.
constexpr int kRoadFrames = 14;

bool IsPlainText(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char ch) { return (ch >= 0x20 && ch < 0x7F) || ch == '\n'; });
}

class DamagedBundle : public ::testing::TestWithParam<Case> {
 protected:
  // Plants the row's damage in the root's bundle; the bytes it had and, for
  // a file left in its place, the bytes it has now.
  void Plant() {
    const Case& c = GetParam();
    const std::string path = testsupport::AppDir() + "/" + c.file;
    original = testsupport::ReadFile(path);
    ASSERT_FALSE(original.empty()) << "the sample bundle has no " << c.file;
    // The link goes first: the new file never writes into the built bundle.
    ASSERT_TRUE(std::filesystem::remove(path));
    switch (c.damage) {
      case kMissing: return;
      case kFolder: ASSERT_TRUE(std::filesystem::create_directories(path + "/inside")); return;
      case kEmptied: planted = ""; break;
      case kTruncated: planted = Truncated(original, IsText(c.file)); break;
      case kCutAtALineEnd: planted = CutAtALineEnd(original); break;
      case kLastByteCut: planted = original.substr(0, original.size() - 1); break;
      case kDamaged: planted = Damaged(c.file, original); break;
      case kOverwritten: planted = Overwritten(original); break;
      case kHugeCount: planted = HugeCount(c.file, original); break;
      case kHugePicture: planted = HugePicture(original); break;
    }
    ASSERT_NE(planted, original) << "the damage changed nothing";
    ASSERT_TRUE(c.damage == kEmptied || !planted.empty()) << "no such damage for " << c.file;
    ASSERT_TRUE(testsupport::WriteFile(path, planted));
  }

  // What the bundle's list says of the planted file.
  std::string ListSays() const {
    const Case& c = GetParam();
    if (c.damage == kMissing) return "missing";
    if (c.damage == kFolder) return "a folder stands where the file should be";
    const std::string sizes =
        std::to_string(planted.size()) + " of its " + std::to_string(original.size()) + " bytes";
    if (planted.size() < original.size()) return "cut short (" + sizes + ")";
    if (planted.size() > original.size()) return "damaged (" + sizes + ")";
    return "damaged (its bytes fail their check sum)";
  }

  // The program's outcome on this root: no server unless on the road.
  testsupport::CommandOutcome Run(When when) {
    std::string args = "--headless --frames 2";
    if (when == kOnTheRoad) {
      EXPECT_TRUE(server.StartWithFiles(testsupport::DemoScriptFiles(), 600, true));
      EXPECT_TRUE(server.PointClientHere());
      const std::string road = testsupport::DocDir() + "/road.txt";
      EXPECT_TRUE(testsupport::WriteFile(road, kRoad));
      args = "--headless --frames " + std::to_string(kRoadFrames) + " --input " + road;
    }
    // No sound device says so on standard error; the tests' sounds are silent.
    return testsupport::RunCommand("ALSOFT_DRIVERS=null " + testsupport::BinaryDir() + "/k5client " + args +
                                   " --screen " + GetParam().screen + " --root " + testsupport::RootDir() +
                                   " 2>&1 >/dev/null");
  }

  std::string original;
  std::string planted;
  testsupport::ScriptedServer server;
};

// As built, the bundle's list names the file, whatever would read it.
TEST_P(DamagedBundle, TheListNamesTheFile) {
  ASSERT_NO_FATAL_FAILURE(Plant());
  const testsupport::CommandOutcome run = Run(kAtStart);
  EXPECT_EQ(run.status, 1) << run.said;
  EXPECT_EQ(run.said, std::string("k5client: ") + GetParam().file + ": " + ListSays() + "\n");
}

// With the list told of the planted file, the code that reads it names it
// (or the file it blames) in one line, as it did before the list.
TEST_P(DamagedBundle, ItsReaderNamesTheFile) {
  const Case& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Plant());
  ASSERT_TRUE(testsupport::ListInBundle(c.file));
  const testsupport::CommandOutcome run = Run(c.when);
  const std::string& said = run.said;
  if (c.when == kUnnoticed) {
    EXPECT_EQ(run.status, 0) << said;
    EXPECT_EQ(said, "");
    return;
  }
  EXPECT_EQ(run.status, c.when == kAtStart ? 1 : 0) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(said.rfind(std::string("k5client: ") + (c.names ? c.names : c.file) + ": ", 0), 0u) << said;
  EXPECT_TRUE(IsPlainText(said)) << "the file's own bytes: " << said;
  // and says how: a folder is no empty file
  if (c.damage == kFolder) {
    EXPECT_NE(said.find("folder"), std::string::npos) << said;
  }
  EXPECT_NE(said.find(c.says), std::string::npos) << said;
}

// The lists' own damage ends start-up naming the list; a copy an update
// installed in the documents folder is checked as the bundle's files are,
// the player's own files not at all.
TEST(FileLists, TheirOwnDamageAndTheUpdatedCopiesAreNamed) {
  const std::string app = testsupport::AppDir();
  const std::string docs = testsupport::DocDir();
  const auto start = [] {
    return testsupport::RunCommand("ALSOFT_DRIVERS=null " + testsupport::BinaryDir() + "/k5client --headless --frames 2" +
                                   " --root " + testsupport::RootDir() + " 2>&1 >/dev/null");
  };
  const std::string list = testsupport::ReadFile(app + "/files.lst");
  ASSERT_FALSE(list.empty());
  const struct {
    const char* what;
    std::string text;  // "<missing>" or "<folder>": no file
    const char* line;
  } damages[] = {
      {"missing", "<missing>", "k5client: files.lst: missing\n"},
      {"folder", "<folder>", "k5client: files.lst: a folder stands where the file should be\n"},
      {"cut at a line end", CutAtALineEnd(list), "k5client: files.lst: cut short (no closing line)\n"},
      {"overwritten", Overwritten(list), "k5client: files.lst: damaged (line "},
  };
  for (const auto& d : damages) {
    std::filesystem::remove_all(app + "/files.lst");
    if (d.text == "<folder>") {
      std::filesystem::create_directories(app + "/files.lst");
    } else if (d.text != "<missing>") {
      ASSERT_TRUE(testsupport::WriteFile(app + "/files.lst", d.text));
    }
    const testsupport::CommandOutcome run = start();
    EXPECT_EQ(run.status, 1) << d.what;
    EXPECT_EQ(run.said.rfind(d.line, 0), 0u) << d.what << ": " << run.said;
    EXPECT_EQ(std::count(run.said.begin(), run.said.end(), '\n'), 1) << run.said;
  }
  std::filesystem::remove_all(app + "/files.lst");
  ASSERT_TRUE(testsupport::WriteFile(app + "/files.lst", list));

  // An update's copy of an animation file, listed as installed: whole, the
  // program starts; damaged later, start-up names that copy.
  const std::string whole = testsupport::ReadFile(app + "/ani/whole.ani");
  ASSERT_TRUE(testsupport::WriteFile(docs + "/ani/whole.ani", whole));
  std::string error;
  ASSERT_TRUE(platform::UpdateFileList(docs, platform::kUpdateFileList, {"ani/whole.ani"}, false, error)) << error;
  // The player's own files are no update's.
  ASSERT_TRUE(testsupport::WriteFile(docs + "/user.ini", "[user]\nname=anyone\n"));
  testsupport::CommandOutcome run = start();
  EXPECT_EQ(run.status, 0) << run.said;
  EXPECT_EQ(run.said, "");
  ASSERT_TRUE(testsupport::WriteFile(docs + "/ani/whole.ani", Overwritten(whole)));
  run = start();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.said, "k5client: Documents/ani/whole.ani: damaged (its bytes fail their check sum)\n");
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.file;
  std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
  return name + "_" + DamageName(info.param.damage) + (std::string(info.param.screen) == kSmall ? "_Small" : "");
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedBundle, ::testing::ValuesIn(kCases), CaseName);

}  // namespace damaged_bundle_test
