// The list of a folder's files that start-up checks the bundle and the
// updated copies against: the bundle step's list holds every file of the
// built bundle as it is; a listed file missing, cut short, grown, changed or
// with a folder or a pipe in its place is named with what is wrong, and so is
// the list's own damage, without reading a byte more than the list names.
#include "platform/FileList.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SharedProcess.h"
#include "TestRoot.h"

namespace filelist_test {

namespace fs = std::filesystem;

SHARES_A_PROCESS(FileList);

// The list the bundle step writes (its own CRC-32 of each file) is the one
// the program reads, and names every file of the bundle.
TEST(FileList, TheBuiltBundleIsAsItsListSays) {
  const std::string app = testsupport::AppDir();
  EXPECT_EQ(platform::CheckListedFiles(app, platform::kBundleFileList, "", true), "");
  std::vector<platform::ListedFile> files;
  ASSERT_EQ(platform::ParseFileList(testsupport::ReadFile(app + "/" + platform::kBundleFileList), files), "");
  size_t onDisk = 0;
  for (const auto& entry : fs::recursive_directory_iterator(app))
    if (entry.is_regular_file() && entry.path().filename() != platform::kBundleFileList) ++onDisk;
  EXPECT_EQ(files.size(), onDisk);
  EXPECT_GT(files.size(), 1000u);
}

// A fixture folder with two files and its list.
class ListedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testsupport::DocDir() + "/listed";
    ASSERT_TRUE(testsupport::WriteFile(folder + "/ani/a.ani", "[a]\nFrameAmount=0\n"));
    ASSERT_TRUE(testsupport::WriteFile(folder + "/data/b.png", std::string(300, 'b')));
    std::string error;
    ASSERT_TRUE(platform::UpdateFileList(folder, "files.lst", {"ani/a.ani", "data/b.png"}, false, error)) << error;
    list = testsupport::ReadFile(folder + "/files.lst");
  }
  std::string Check() { return platform::CheckListedFiles(folder, "files.lst", "", true); }
  std::string folder;
  std::string list;
};

SHARES_A_PROCESS(ListedFolder);

TEST_F(ListedFolder, EachWayAFileIsDamagedIsNamed) {
  EXPECT_EQ(Check(), "");
  struct Damage {
    const char* what;
    std::string bytes;  // the new b.png; "<missing>", "<folder>" or "<pipe>"
    const char* says;
  };
  const Damage damages[] = {
      {"missing", "<missing>", "data/b.png: missing"},
      {"folder", "<folder>", "data/b.png: a folder stands where the file should be"},
      // A pipe is never read: a read would wait for a writer.
      {"pipe", "<pipe>", "data/b.png: damaged (not a plain file)"},
      {"emptied", "", "data/b.png: cut short (0 of its 300 bytes)"},
      {"cut short", std::string(150, 'b'), "data/b.png: cut short (150 of its 300 bytes)"},
      {"grown", std::string(301, 'b'), "data/b.png: damaged (301 of its 300 bytes)"},
      {"one byte changed", std::string(150, 'b') + "c" + std::string(149, 'b'),
       "data/b.png: damaged (its bytes fail their check sum)"},
  };
  const std::string path = folder + "/data/b.png";
  for (const Damage& d : damages) {
    fs::remove_all(path);
    if (d.bytes == "<folder>") {
      fs::create_directories(path + "/inside");
    } else if (d.bytes == "<pipe>") {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else if (d.bytes != "<missing>") {
      ASSERT_TRUE(testsupport::WriteFile(path, d.bytes));
    }
    EXPECT_EQ(Check(), d.says) << d.what;
  }
  // Told of the file as it now is, the list passes it again.
  std::string error;
  ASSERT_TRUE(platform::UpdateFileList(folder, "files.lst", {"data/b.png"}, false, error)) << error;
  EXPECT_EQ(Check(), "");
}

TEST_F(ListedFolder, TheListsOwnDamageIsNamed) {
  const size_t end = list.rfind("end ");
  const size_t b = list.find("data/b.png");
  struct Case {
    const char* what;
    std::string text;  // "<missing>" or "<folder>": no file
    const char* says;
  };
  std::string renamed = list;
  renamed[b] = 'D';
  std::string outside = list;
  outside.replace(b, 4, "../x");
  const Case cases[] = {
      {"missing", "<missing>", "files.lst: missing"},
      {"folder", "<folder>", "files.lst: a folder stands where the file should be"},
      {"empty", "", "files.lst: empty"},
      {"cut at a line end", list.substr(0, end), "files.lst: cut short (no closing line)"},
      {"cut inside a line", list.substr(0, end - 5), "files.lst: cut short (its last line has no end)"},
      {"a name changed", renamed, "files.lst: damaged (line 4: the list's lines fail their check sum)"},
      {"a line more", list + "00000000 1 c\n", "files.lst: damaged (line 5: a line after the closing one)"},
      {"a name outside", outside, "files.lst: damaged (line 3: not a plain name within the folder)"},
      {"no size", list.substr(0, b - 4) + "x " + list.substr(b),
       "files.lst: damaged (line 3: not a check sum, a size and a name)"},
      {"another count", list.substr(0, end) + "end 3" + list.substr(end + 5),
       "files.lst: damaged (line 4: it closes 3 files, the list holds 2)"},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder + "/files.lst");
    if (c.text == "<folder>") {
      fs::create_directories(folder + "/files.lst");
    } else if (c.text != "<missing>") {
      ASSERT_TRUE(testsupport::WriteFile(folder + "/files.lst", c.text));
    }
    EXPECT_EQ(Check(), c.says) << c.what;
  }
  // The documents folder's list is optional: none means no update yet.
  fs::remove_all(folder + "/files.lst");
  EXPECT_EQ(platform::CheckListedFiles(folder, "files.lst", "Documents/", false), "");
}

}  // namespace filelist_test
