// The bundle step that joins and checks the layout fragments: each fault
// the game's reader would forgive silently stops the build with its place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "SharedProcess.h"
#include "TestRoot.h"

namespace layoutscript_test {

namespace fs = std::filesystem;

struct ScriptCase {
  const char* name;
  const char* fragment;
  const char* message;  // "" for a fragment that passes
};

class LayoutScriptTest : public ::testing::Test {
 protected:
  // Runs the step over one fragment; the exit status, stderr in err.
  int Run(const std::string& fragment, std::string& err) {
    const fs::path root = fs::path(testsupport::RootDir()) / "script";
    const fs::path assets = root / "assets";
    const fs::path out = root / "out";
    testsupport::WriteFile((assets / "layout" / "test" / "dlg.ini").string(), fragment);
    // What the step reads of the bundle: the images and the language files.
    std::vector<std::string> files = {"ani/ui.ani", "ini/languagelst.ini"};
    std::istringstream listing(testsupport::ReadFile(testsupport::AppDir() + "/ini/languagelst.ini"));
    const std::string key = "iniFileName=";
    for (std::string line; std::getline(listing, line);) {
      if (line.rfind(key, 0) == 0) files.push_back("ini/" + line.substr(key.size()));
    }
    for (const std::string& file : files) {
      testsupport::WriteFile((out / file).string(), testsupport::ReadFile(testsupport::AppDir() + "/" + file));
    }
    const fs::path log = root / "err.txt";
    const std::string command = testsupport::Python() + " " + testsupport::SourceDir() + "/tools/gen_60_layout.py --assets " +
                                assets.string() + " --out " + out.string() + " --tools-bin " +
                                testsupport::BinaryDir() + " 2> " + log.string();
    const int status = std::system(command.c_str());
    err = testsupport::ReadFile(log.string());
    m_out = out;
    return status;
  }
  fs::path m_out;
};

const ScriptCase kCases[] = {
    {"Good", "[0-900]\nw=100\nh=50\nlayerani=panel\n[900-1]\nx=1 ; left\ntext=10010002\n", ""},
    {"RepeatedSection", "[0-900]\nw=1\n[0-900]\nh=1\n", "again"},
    {"IndentedKey", "[0-900]\n  w=1\n", "indented"},
    {"NotAnInteger", "[0-900]\nw=wide\n", "integer"},
    {"UnknownImage", "[0-900]\nAni=nosuchimage\n", "ani/ui.ani"},
    {"UnknownText", "[900-1]\ntext=99999999\n", "language text 99999999"},
    // Numbers the game's reader would clamp, with their line.
    {"ColumnWidthOverflow", "[900-7]\nColAmount=2\nColWidth=1210010001\n",
     "dlg.ini:3: colwidth=1210010001 is outside 0..1024"},
    {"NegativeSize", "[0-900]\nw=-5\n", "dlg.ini:2: w=-5 is outside 0..1024"},
    {"AboveTheScreen", "[0-900]\nw=10\nh=5000\n", "dlg.ini:3: h=5000 is outside 0..768"},
    {"NearIntMax", "[900-1]\nx=2147483647\n", "dlg.ini:2: x=2147483647 is outside 0..1024"},
    {"TooManyColumns", "[900-7]\nColAmount=256\n", "dlg.ini:2: colamount=256 is outside 0..255"},
};

SHARES_A_PROCESS(LayoutScriptTest);

// One process for the whole table: each case is one run of the script.
TEST_F(LayoutScriptTest, ChecksEachFragment) {
  for (const ScriptCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string err;
    const int status = Run(c.fragment, err);
    if (!*c.message) {
      EXPECT_EQ(status, 0) << err;
      EXPECT_TRUE(fs::exists(m_out / "ini" / "gui.ini"));
      EXPECT_TRUE(fs::exists(m_out / "ini" / "gui_hd.ini"));
      continue;
    }
    EXPECT_NE(status, 0);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_NE(err.find("dlg.ini:"), std::string::npos) << err;
  }
}

}  // namespace layoutscript_test
