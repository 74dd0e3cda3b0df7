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
    std::vector<std::string> files = {"ani/ui.ani", "ini/languagelst.ini", "ini/font.ini"};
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
    // A control on a button's plain face says what it does: a text, or a
    // picture of its own; else the comment right above it says where the
    // dialog takes its caption from.
    {"BlankButton", "[0-900]\nw=1\n\n; digit 1\n[900-1]\nAni=button\naniStretch=1\nfontSize=30\n",
     "dlg.ini:5: [900-1] is drawn as a blank button"},
    {"BlankTab", "[900-2]\nAni=tab\n", "dlg.ini:1: [900-2] is drawn as a blank button"},
    {"BlankServerEntry", "[900-3]\nAni=serverslot\ntext=\n", "[900-3] is drawn as a blank button"},
    {"BlankAfterSwappingInAFace", "[900-4]\nAni=button\nAni1=tab\n", "[900-4] is drawn as a blank button"},
    {"ButtonWithItsText", "[900-1]\nAni=button\ntext=10010002\n", ""},
    {"ButtonWithAPictureOfItsOwn", "[900-1]\nAni=coinbutton1\n", ""},
    {"ButtonSwappingInAPictureOfItsOwn", "[900-1]\nAni=button\nAni1=slideup\n", ""},
    {"CaptionSetByTheDialog", "; a server (caption set by the dialog: the server's name)\n[900-1]\nAni=serverslot\n", ""},
    {"CaptionNoteNotRightAbove", "; caption set by the dialog: a name\n[900-0]\nw=1\n[900-1]\nAni=button\n",
     "dlg.ini:4: [900-1] is drawn as a blank button"},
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

// On the small screen a button whose caption lies on a frame picture
// stretched to it is as tall as its caption's size and the frame's rims
// (above and below 3 pixels, the innermost one the face): 16 pixels for the
// least size of 10, where the scaled 24 pixels are 10. A plain label is as
// tall as its text's size and the outline a pixel above and below the
// letters: 12 pixels. Each grows about its middle, moved up or down as
// little as keeps it off a neighbour and within its dialog; as tall as the
// room allows. A picture drawn at its own size keeps the scaled height.
struct GrowCase {
  const char* name;
  const char* fragment;  // written for the large screen
  const char* small;     // the button's place and height in the small screen's file
};

const GrowCase kGrowCases[] = {
    {"about_its_middle", "[0-900]\nw=480\nh=240\n[900-1]\nx=0\ny=96\nw=200\nh=24\nAni=button\naniStretch=1\ntext=10010002\nfontSize=16\n",
     "y=37\nw=94\nh=16\n"},
    {"up_from_a_neighbour_below",
     "[0-900]\nw=480\nh=240\n[900-1]\nx=0\ny=96\nw=200\nh=24\nAni=button\naniStretch=1\ntext=10010002\nfontSize=16\n"
     "[900-2]\nx=0\ny=120\nw=200\nh=24\n",
     "y=34\nw=94\nh=16\n"},
    {"as_far_as_its_dialog_allows", "[0-900]\nw=480\nh=31\n[900-1]\nx=0\ny=4\nw=200\nh=24\nAni=button\naniStretch=1\ntext=10010002\nfontSize=16\n",
     "y=0\nw=94\nh=13\n"},
    {"plain_label", "[0-900]\nw=480\nh=240\n[900-1]\nx=0\ny=96\nw=200\nh=24\nfontSize=16\n", "y=39\nw=94\nh=12\n"},
    // Rows of numbers 10 pixels high, one under the other: the first grows
    // up off the second, as far as the dialog's top allows.
    {"plain_label_above_a_neighbour",
     "[0-900]\nw=480\nh=240\n[900-1]\nx=0\ny=2\nw=200\nh=24\nfontColor=0xFFFFFF\n"
     "[900-2]\nx=0\ny=26\nw=200\nh=24\nfontColor=0xFFFFFF\n",
     "y=0\nw=94\nh=11\n"},
    {"picture_not_stretched", "[0-900]\nw=480\nh=240\n[900-1]\nx=0\ny=96\nw=200\nh=24\nAni=button\ntext=10010002\nfontSize=16\n",
     "y=40\nw=94\nh=10\n"},
};

TEST_F(LayoutScriptTest, GrowsAFramedCaptionOnTheSmallScreen) {
  for (const GrowCase& c : kGrowCases) {
    SCOPED_TRACE(c.name);
    std::string err;
    ASSERT_EQ(Run(c.fragment, err), 0) << err;
    const std::string small = testsupport::ReadFile((m_out / "ini" / "gui.ini").string());
    const std::string large = testsupport::ReadFile((m_out / "ini" / "gui_hd.ini").string());
    const std::string head = "[900-1]\nx=0\n";
    const size_t at = small.find(head);
    ASSERT_NE(at, std::string::npos) << small;
    EXPECT_EQ(small.compare(at + head.size(), std::string(c.small).size(), c.small), 0) << small.substr(at);
    EXPECT_NE(large.find("[900-1]\nx=0\ny="), std::string::npos);
    EXPECT_NE(large.find("w=200\nh=24\n"), std::string::npos) << large;
  }
}

}  // namespace layoutscript_test
