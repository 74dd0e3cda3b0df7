/*
 * Checks how entry names of an update archive are normalised or refused, and that unpacking either
 * installs the whole archive or leaves the target as it was. UnpackTest seeds the documents folder
 * with two files; its tests write a zip, unpack it and compare snapshots from Files().
 * HostileArchiveTest does the same with one refused entry at a time. The list of installed files
 * is kept out of the snapshots and checked apart, along with the start-up check.
 */
#include "core/UpdateArchive.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "SharedProcess.h"
#include "TestRoot.h"
#include "ZipFixture.h"
#include "platform/FileList.h"

namespace updatearchive_test {

using namespace testsupport;
using ziptest::ZipEntry;
namespace fs = std::filesystem;

SHARES_A_PROCESS(ArchiveEntryNameTest);

TEST(ArchiveEntryNameTest, NamesAreNormalisedOrRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"Data/Pic.PNG", "data/pic.png"},
      {"ini\\Version.ini", "ini/version.ini"},
      {"./a//b/./c.txt", "a/b/c.txt"},
      {"Folder/", "folder/"},
      {"a..b/c", "a..b/c"},
      // refused: an empty text stands for the refusal
      {"", ""},
      {"/etc/passwd", ""},
      {"\\abs.txt", ""},
      {"../evil.txt", ""},
      {"a/../../evil.txt", ""},
      {"a\\..\\b.txt", ""},
      {"./", ""},
      {std::string("a\0b", 3), ""},
  };
  for (const auto& [raw, expected] : cases) {
    // Starts non-empty, so a refusal that leaves the output untouched fails the test: the text has
    // to be emptied.
    std::string out = "stale";
    EXPECT_EQ(NormalizeArchiveEntryName(raw, &out), !expected.empty()) << raw;
    EXPECT_EQ(out, expected) << raw;
  }
  // A player's file counts as such only at the top: client.ini is refused there, as the
  // PlayerSettings case below shows, but not under ini/.
  EXPECT_TRUE(IsPlayerOwnFile("guidestepinfo.ini"));
  EXPECT_FALSE(IsPlayerOwnFile("ini/client.ini"));
}

class UnpackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_target = DocDir();
    // The archive stays outside the target, or it would turn up in Files().
    m_archive = RootDir() + "/update.zip";
    ASSERT_TRUE(WriteFile(m_target + "/data/old.txt", "old"));
    ASSERT_TRUE(WriteFile(m_target + "/client.ini", "[net]\nkept=1\n"));
    // What an earlier test installed is no update of this one.
    fs::remove(m_target + "/" + platform::kUpdateFileList);
  }
  // Every file below the target, as relative name -> content; the list of
  // what updates installed is the program's own record, read on its own.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    // Symbolic links are taken in as well, since a dangling one is no regular file and would go
    // unseen. Folders are not recorded, so a test has to look for those itself.
    for (const auto& e : fs::recursive_directory_iterator(m_target))
      if ((e.is_regular_file() || e.is_symlink()) && e.path().filename() != platform::kUpdateFileList)
        files[fs::relative(e.path(), m_target).string()] = ReadFile(e.path().string());
    return files;
  }
  std::string m_target;
  std::string m_archive;
};

SHARES_A_PROCESS(UnpackTest);

TEST_F(UnpackTest, AGoodArchiveIsInstalledUnderLowerCaseNames) {
  // The explicit length 5 keeps the zero byte at the end of the picture's data; a plain literal
  // would stop after 4 bytes and not show whether binary content survives.
  ASSERT_TRUE(ziptest::WriteZip(m_archive, {{"Data/Old.txt", "new"},
                                            {"Data\\Sub\\Pic.PNG", std::string("\x89PNG\0", 5)},
                                            {"Empty/", ""},
                                            {"ini/version.ini", "[version]\nVersion=2\n"}}));
  const UpdateArchiveResult result = UnpackUpdateArchive(m_archive, m_target);
  ASSERT_TRUE(result.ok) << result.message;
  // Data/Old.txt has replaced data/old.txt instead of landing beside it, the backslashes have
  // become folders, and client.ini, absent from the archive, is unchanged.
  const std::map<std::string, std::string> expected = {{"client.ini", "[net]\nkept=1\n"},
                                                       {"data/old.txt", "new"},
                                                       {"data/sub/pic.png", std::string("\x89PNG\0", 5)},
                                                       {"ini/version.ini", "[version]\nVersion=2\n"}};
  EXPECT_EQ(Files(), expected);
  EXPECT_TRUE(fs::is_directory(m_target + "/empty"));
  EXPECT_FALSE(fs::exists(m_target + "/.update-staging"));
}

// Each hostile archive starts with a good entry, to show that nothing at all
// is installed when a later one is refused.
struct HostileCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters and digits.
  const char* label;
  ZipEntry bad;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.label; }

class HostileArchiveTest : public UnpackTest, public ::testing::WithParamInterface<HostileCase> {};

SHARES_A_PROCESS(HostileArchiveTest);

TEST_P(HostileArchiveTest, InstallsNothingAndNamesTheEntry) {
  const ZipEntry& bad = GetParam().bad;
  // The bad entry comes last: an unpacker that installed while reading would by then have
  // overwritten one file and added another, and Files() would differ.
  ASSERT_TRUE(ziptest::WriteZip(m_archive, {{"data/old.txt", "overwritten"}, {"data/added.txt", "x"}, bad}));
  const auto before = Files();
  const UpdateArchiveResult result = UnpackUpdateArchive(m_archive, m_target);
  EXPECT_FALSE(result.ok);
  // The message quotes the name as the archive spells it, for example [Client.ini], not its
  // normalised form.
  EXPECT_NE(result.message.find("[" + bad.name + "]"), std::string::npos) << result.message;
  EXPECT_EQ(Files(), before);
  EXPECT_FALSE(fs::exists(m_target + "/.update-staging"));
  EXPECT_FALSE(fs::exists(RootDir() + "/evil.txt"));
}

// Client.ini and ./GuideStepInfo.ini are spelled so that a comparison with the raw name would miss
// them; they have to be normalised before they are matched.
INSTANTIATE_TEST_SUITE_P(
    Entries, HostileArchiveTest,
    ::testing::Values(HostileCase{"ParentFolder", {"../evil.txt", "x"}},
                      HostileCase{"ParentInside", {"data/../../evil.txt", "x"}},
                      HostileCase{"Backslashes", {"data\\..\\..\\evil.txt", "x"}},
                      HostileCase{"Absolute", {"/tmp/evil.txt", "x"}},
                      HostileCase{"Symlink", {"data/link", "/etc/passwd", ZipEntry::kSymlink}},
                      HostileCase{"Device", {"data/dev", "", ZipEntry::kDevice}},
                      HostileCase{"BadCrc", {"data/broken.txt", "payload", ZipEntry::kBadCrc}},
                      HostileCase{"PlayerSettings", {"Client.ini", "[net]\nkept=0\n"}},
                      HostileCase{"PlayerGuide", {"./GuideStepInfo.ini", "x"}},
                      HostileCase{"UpdateList", {"Update.lst", "end 0 00000000\n"}}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.label); });

TEST_F(UnpackTest, AFileAndAFolderCannotTakeEachOthersPlace) {
  // In order: a file named like an existing folder, a path that runs through an existing file, and
  // a folder named like an existing file. The harmless entry in front would show up in Files() if
  // the clash were noticed too late.
  const std::vector<ZipEntry> clashes[] = {
      {{"fresh.txt", "x"}, {"data", "file over folder"}},
      {{"fresh.txt", "x"}, {"data/old.txt/inner.txt", "folder over file"}},
      {{"fresh.txt", "x"}, {"client.ini/", ""}},
  };
  const auto before = Files();
  for (const auto& entries : clashes) {
    ASSERT_TRUE(ziptest::WriteZip(m_archive, entries));
    EXPECT_FALSE(UnpackUpdateArchive(m_archive, m_target).ok) << entries.back().name;
    EXPECT_EQ(Files(), before) << entries.back().name;
  }
}

TEST_F(UnpackTest, WhatIsNoArchiveFailsCleanly) {
  // Begins with the signature of a zip local header, so a look at the first four bytes alone would
  // accept it.
  ASSERT_TRUE(WriteFile(m_archive, "PK\x03\x04 not really"));
  const auto before = Files();
  EXPECT_FALSE(UnpackUpdateArchive(m_archive, m_target).ok);
  EXPECT_FALSE(UnpackUpdateArchive(RootDir() + "/missing.zip", m_target).ok);
  EXPECT_EQ(Files(), before);
}

TEST_F(UnpackTest, PlayerFilesMayComeIntoOtherFolders) {
  const std::string other = RootDir() + "/packs";
  // The name refused for the documents folder is allowed here: the rule for player files depends
  // on the target, and so does the list, which is not written for this folder.
  ASSERT_TRUE(ziptest::WriteZip(m_archive, {{"client.ini", "pack's own"}}));
  ASSERT_TRUE(UnpackUpdateArchive(m_archive, other).ok);
  EXPECT_EQ(ReadFile(other + "/client.ini"), "pack's own");
  EXPECT_FALSE(fs::exists(other + "/" + platform::kUpdateFileList));
}

// The copies an update puts in the documents folder take the bundle's
// place: each is listed with its size and check sum as installed, so that
// start-up names one damaged later, and a later update lists its own.
TEST_F(UnpackTest, TheInstalledFilesAreListedForStartUp) {
  // Reads the list back as name to size. The check inside is an EXPECT because a fatal ASSERT can
  // only be used in a function returning void.
  const auto listed = [&] {
    std::vector<platform::ListedFile> files;
    EXPECT_EQ(platform::ParseFileList(ReadFile(m_target + "/" + platform::kUpdateFileList), files), "");
    std::map<std::string, uint64_t> sizes;
    for (const platform::ListedFile& file : files) sizes[file.name] = file.size;
    return sizes;
  };
  ASSERT_TRUE(ziptest::WriteZip(m_archive, {{"Ani/Whole.ani", "[map]\nFrameAmount=0\n"}, {"Empty/", ""}}));
  ASSERT_TRUE(UnpackUpdateArchive(m_archive, m_target).ok);
  // The two lines are 6 and 14 bytes long, which makes 20; the folder entry is not listed.
  EXPECT_EQ(listed(), (std::map<std::string, uint64_t>{{"ani/whole.ani", 20}}));
  EXPECT_EQ(platform::CheckInstalledFiles(), "");

  // Still 20 bytes with one digit changed, so the size cannot give the damage away and only the
  // check sum can.
  ASSERT_TRUE(WriteFile(m_target + "/ani/whole.ani", "[map]\nFrameAmount=9\n"));
  EXPECT_EQ(platform::CheckInstalledFiles(), "Documents/ani/whole.ani: damaged (its bytes fail their check sum)");
  ASSERT_TRUE(fs::remove(m_target + "/ani/whole.ani"));
  EXPECT_EQ(platform::CheckInstalledFiles(), "Documents/ani/whole.ani: missing");

  // A second update replaces it and adds a file: both listed as they are.
  ASSERT_TRUE(ziptest::WriteZip(m_archive, {{"ani/whole.ani", "[map]\n"}, {"data/new.png", "png"}}));
  ASSERT_TRUE(UnpackUpdateArchive(m_archive, m_target).ok);
  EXPECT_EQ(listed(), (std::map<std::string, uint64_t>{{"ani/whole.ani", 6}, {"data/new.png", 3}}));
  EXPECT_EQ(platform::CheckInstalledFiles(), "");
}

}  // namespace updatearchive_test
