// The client's command line and its input scripts: what each option and
// each script line becomes, and the one-line errors for bad ones.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include "SharedProcess.h"
#include "TestRoot.h"
#include "app/AppOptions.h"
#include "app/InputScript.h"

namespace commandline_test {

using app::AppOptions;
using app::ScriptEvent;

// One row of the option table. The name becomes the end of the test's name, and args leaves out
// the program name, which the test puts in front. What check means depends on ok: the whole
// Summary string when parsing succeeds, only the beginning of the error when it fails.
struct OptionCase {
  const char* name;
  std::vector<const char*> args;
  bool ok;
  std::string check;  // a summary of the options, or the error's start
};

// Folds the options into one string, so a single comparison covers every field printed here. Root,
// size, frames and step are always written, while the other parts appear only when set. A row that
// expects just "R 1024x768 frames=0 step=33" thus also proves that no input, screenshot, dialog or
// help was switched on. The order of the parts is fixed, and the expected strings in the table
// depend on it.
std::string Summary(const AppOptions& o) {
  std::string s = o.root + " " + std::to_string(o.screenWidth) + "x" + std::to_string(o.screenHeight) +
                  (o.headless ? " headless" : "") + " frames=" + std::to_string(o.frames) +
                  " step=" + std::to_string(o.stepMs);
  if (!o.input.empty()) s += " input=" + o.input;
  if (!o.screenshot.empty()) s += " shot=" + o.screenshot;
  // Written in stored order, so the table also pins that repeated options add up: "3:a.png" and
  // "7:dir/b:c.png" give " at3=a.png at7=dir/b:c.png". The second path keeps its own colon, so
  // only the first colon parts frame from file.
  for (const auto& at : o.screenshotsAt) s += " at" + std::to_string(at.frame) + "=" + at.path;
  if (o.dialogId) s += " dialog=" + std::to_string(o.dialogId);
  if (o.help) s += " help";
  return s;
}

class CommandLine : public ::testing::TestWithParam<OptionCase> {};

SHARES_A_PROCESS(CommandLine);

TEST_P(CommandLine, Parses) {
  const OptionCase& c = GetParam();
  // The first entry holds the program name's place and must not be read as an option. No null
  // pointer ends this array, unlike the one main receives, so the parser has to go by the count.
  std::vector<const char*> argv = {"k5client"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  AppOptions options;
  // Set before parsing to tell a kept root from a replaced one: "R" survives in the Defaults row,
  // while "--root /x" turns it into "/x".
  options.root = "R";
  std::string error;
  const bool ok = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error);
  // Stops here on a mismatch, since check could otherwise be compared with the wrong kind of
  // string.
  ASSERT_EQ(ok, c.ok) << error;
  if (ok) {
    EXPECT_EQ(Summary(options), c.check);
  } else {
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix and leaves the rest of the message free.
    EXPECT_EQ(error.rfind(c.check, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

// Row names must be unique and made of letters, digits or underscores, because GoogleTest builds
// test names from them. 99999999999 is there because it doesn't fit a 32-bit int: it must be
// refused, not cut down to some other count.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLine,
    ::testing::Values(
        OptionCase{"Defaults", {}, true, "R 1024x768 frames=0 step=33"},
        OptionCase{"EverySizeAndCount", {"--root", "/x", "--screen", "480x320", "--headless", "--frames", "12", "--step-ms", "50"},
                   true, "/x 480x320 headless frames=12 step=50"},
        OptionCase{"FilesAndDialog", {"--input", "in.txt", "--screenshot", "end.png", "--screenshot-at", "3:a.png",
                    "--screenshot-at", "7:dir/b:c.png", "--dialog", "1001"},
                   true, "R 1024x768 frames=0 step=33 input=in.txt shot=end.png at3=a.png at7=dir/b:c.png dialog=1001"},
        OptionCase{"Help", {"--help"}, true, "R 1024x768 frames=0 step=33 help"},
        OptionCase{"UnknownScreen", {"--screen", "800x600"}, false, "unknown screen size 800x600"},
        OptionCase{"ZeroFrames", {"--frames", "0"}, false, "--frames takes a positive number"},
        OptionCase{"FramesWithLetters", {"--frames", "5x"}, false, "--frames takes a positive number"},
        OptionCase{"FramesTooLarge", {"--frames", "99999999999"}, false, "--frames takes a positive number"},
        OptionCase{"NegativeStep", {"--step-ms", "-3"}, false, "--step-ms takes milliseconds"},
        OptionCase{"ShotWithoutFrame", {"--screenshot-at", "a.png"}, false, "--screenshot-at takes FRAME:FILE"},
        OptionCase{"ShotAtFrameZero", {"--screenshot-at", "0:a.png"}, false, "--screenshot-at takes FRAME:FILE"},
        OptionCase{"ShotWithoutFile", {"--screenshot-at", "4:"}, false, "--screenshot-at takes FRAME:FILE"},
        OptionCase{"DialogNotANumber", {"--dialog", "abc"}, false, "--dialog takes a dialog id"},
        OptionCase{"RootMissing", {"--root"}, false, "--root needs a value"},
        OptionCase{"RootEmpty", {"--root", ""}, false, "--root needs a folder"},
        OptionCase{"UnknownOption", {"--fullscreen"}, false, "unknown option --fullscreen"}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

SHARES_A_PROCESS(InputScript);

// The lines are out of order on purpose: frames 2, 3 and 4 come after 6, and 7 after 9. The events
// must come out sorted by frame, with lines of the same frame in their written order, so the three
// of frame 6 stay text, return, clear.
TEST(InputScript, EveryEventKindInFrameOrder) {
  std::istringstream in(
      "# a login by script\n"
      "\n"
      "5 tap 300 200   # the account field\n"
      "6 text player one #1\n"
      "6 key return\n"
      "6 key clear\n"
      "2 down 10 20\n"
      "3 move 15 25\r\n"
      "4 up 15 25\n"
      "8 pinch +1\n"
      "9 pinch -1\n"
      "  7 text 名字\n"
      "10 click 134 1011 # enter\n"
      "10 wait 259\n"
      "10 wait 259 1032\n"
      "11 wait scene 5\n"
      "12 signal INT\n"
      "12 close\n"
      "13 signal TERM # a logout\n"
      "14 wait guide\n"
      "15 click 280:2 1005\n"
      "16 wait 153 1009 shows Hello <b>all</b>, [1#who#] trades?\r\n"
      "17 wait 153 1009 # no text to find\n");
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(app::ParseInputScript(in, "", events, error)) << error;
  std::vector<std::string> got;
  for (const ScriptEvent& e : events) {
    // The kind is written as its number, so the expected list pins the enumerators' values too: a
    // tap is 0, a click 7, a wait 8. Renumbering them breaks this test.
    got.push_back(std::to_string(e.frame) + ":" + std::to_string(e.kind) + ":" + std::to_string(e.x) + "," +
                  std::to_string(e.y) + ":" + std::to_string(e.pinch) + ":" + e.text);
  }
  EXPECT_EQ(got, (std::vector<std::string>{
                     "2:1:10,20:0:", "3:2:15,25:0:", "4:3:15,25:0:", "5:0:300,200:0:",
                     "6:5:0,0:0:player one #1",  // text keeps everything after one blank
                     "6:6:0,0:0:", "6:10:0,0:0:", "7:5:0,0:0:名字", "8:4:0,0:1:", "9:4:0,0:-1:", "10:7:0,0:0:", "10:8:0,0:0:",
                     "10:8:0,0:0:", "11:9:0,0:0:", "12:12:0,0:0:", "12:11:0,0:0:", "13:12:0,0:0:", "14:13:0,0:0:",
                     "15:7:0,0:0:",
                     "16:8:0,0:0:Hello <b>all</b>, [1#who#] trades?",  // the rest of the line, "#" and all
                     "17:8:0,0:0:"}));
  // Clicks and waits name a dialog, a control (0: none) or a scene.
  std::vector<std::string> targets;
  for (const ScriptEvent& e : events) {
    // This range test needs the click and wait kinds to be neighbours, here 7 to 9. The guide wait
    // is 13 and falls outside, so it adds no target.
    if (e.kind >= ScriptEvent::kClick && e.kind <= ScriptEvent::kWaitScene)
      targets.push_back(std::to_string(e.dialog) + ":" + std::to_string(e.instance) + "/" + std::to_string(e.control) +
                        "/" + std::to_string(e.scene));
  }
  // Each entry reads dialog:instance/control/scene. "280:2 1005" gives "280:2/1005/0", and a
  // dialog written without an instance gets 0.
  EXPECT_EQ(targets,
            (std::vector<std::string>{"134:0/1011/0", "259:0/0/0", "259:0/1032/0", "0:0/0/5", "280:2/1005/0",
                                      "153:0/1009/0", "153:0/1009/0"}));
  std::vector<int> signals;
  for (const ScriptEvent& e : events) {
    if (e.kind == ScriptEvent::kSignal) signals.push_back(e.signal);
  }
  EXPECT_EQ(signals, (std::vector<int>{SIGINT, SIGTERM}));
}

// A road in a file of its own, which includes a step of its own folder's
// sub folder.
std::string WriteSharedRoad() {
  const std::string folder = testsupport::DocDir() + "/scripts";
  // EXPECT, not ASSERT, because ASSERT's bare return doesn't compile in a function that returns a
  // value. The road's frames run 1, 3, 2, 2, so an included script has to be sorted as well.
  EXPECT_TRUE(testsupport::WriteFile(folder + "/shared/road.input",
                                     "1 wait 134 1011\n"
                                     "3 click 134 1011   # enter\n"
                                     "2 include steps/enter.input\n"
                                     "2 text a\n"));
  EXPECT_TRUE(testsupport::WriteFile(folder + "/shared/steps/enter.input", "1 key return\n"));
  return folder;
}

// An included script's frame 1 lies at its include line's frame, its other
// frames as far on; a frame shared with the including script keeps the order
// of the lines, the included ones where the include line stands.
TEST(InputScript, AnIncludedScriptCountsFromItsLinesFrame) {
  const std::string folder = WriteSharedRoad();
  ASSERT_TRUE(testsupport::WriteFile(folder + "/walk.input",
                                     "1 tap 1 1\n"
                                     "5 click 9 9\n"
                                     "5 include shared/road.input # the road\n"
                                     "6 close\n"));
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(app::ReadInputScript(folder + "/walk.input", events, error)) << error;
  std::vector<std::string> got;
  for (const ScriptEvent& e : events)
    got.push_back(std::to_string(e.frame) + ":" + std::to_string(e.kind) + ":" + std::to_string(e.dialog) + e.text);
  // The road is included at frame 5, so its frames move on by 4: 1, 2 and 3 become 5, 6 and 7. The
  // nested step's frame 1 lies at the road's frame 2, hence also at 6. There the return key comes
  // first, then the text "a", and the close last, as its line follows the include.
  EXPECT_EQ(got, (std::vector<std::string>{"1:0:0", "5:7:9", "5:8:134", "6:6:0", "6:5:0a", "6:11:0", "7:7:134"}));
}

TEST(InputScript, BadLinesNameTheirNumber) {
  const std::string folder = WriteSharedRoad();
  // These two scripts include each other, so reading either must end in an error instead of going
  // round forever.
  ASSERT_TRUE(testsupport::WriteFile(folder + "/loop.input", "1 tap 1 1\n2 include again.input\n"));
  ASSERT_TRUE(testsupport::WriteFile(folder + "/again.input", "1 include loop.input\n"));
  ASSERT_TRUE(testsupport::WriteFile(folder + "/bad.input", "1 tap 1 2\n2 swipe 1 2\n"));
  // Each level of inclusion puts its own line number and the file's path in front, so the message
  // leads from the outer script down to the faulty line.
  const std::string loop = "line 1: " + folder + "/loop.input: line 2: " + folder + "/again.input: line 1: " +
                           folder + "/loop.input includes itself";
  const std::string bad = "line 3: " + folder + "/bad.input: line 2: unknown event swipe";
  // Each pair holds a script and the start of its error. In the last one the include stands at the
  // largest 32-bit int: the road's frame 1 would just fit, but its frame 2 would already be
  // 2147483648.
  const std::pair<std::string, std::string> cases[] = {
      {"tap 1 2", "line 1: a frame number"},
      {"0 tap 1 2", "line 1: a frame number"},
      {"# ok\n3", "line 2: an event follows"},
      {"3 tap 1", "line 1: tap needs X and Y"},
      {"3 tap 1 2 3", "line 1: unexpected text"},
      {"3 pinch 2", "line 1: pinch takes +1 or -1"},
      {"3 key escape", "line 1: key takes return"},
      {"3 text", "line 1: text needs the text"},
      {"1 tap 1 2\n2 swipe 1 2", "line 2: unknown event swipe"},
      {"3 click 134", "line 1: click needs a dialog id and a control id"},
      {"3 click x 1", "line 1: click needs a dialog id"},
      {"3 click 280:0 1", "line 1: click needs a dialog id"},
      {"3 wait 280: 1", "line 1: wait needs a dialog id"},
      {"3 wait 134 ok", "line 1: wait takes a control id"},
      {"3 wait 134 1 2", "line 1: unexpected text after wait"},
      {"3 wait 134 1 shows", "line 1: wait shows needs the text"},
      {"3 wait 134 1 shows \r", "line 1: wait shows needs the text"},
      {"3 wait 134 shows x", "line 1: wait takes a control id"},
      {"3 click 134 1 shows x", "line 1: unexpected text after click"},
      {"3 wait scene", "line 1: wait scene needs a scene id"},
      {"3 signal HUP", "line 1: signal takes INT or TERM"},
      {"3 close now", "line 1: unexpected text after close"},
      {"3 include", "line 1: include needs a file"},
      {"3 include # the road", "line 1: include needs a file"},
      {"3 include shared/road.input now", "line 1: unexpected text after include FILE"},
      {"1 tap 1 1\n3 include shared/missing.input", "line 2: cannot read the input script " + folder +
                                                         "/shared/missing.input"},
      {"3 include loop.input", loop},
      {"1 tap 1 1\n\n3 include bad.input", bad},
      {"2147483647 include shared/road.input", "line 1: " + folder + "/shared/road.input runs past frame 2147483647"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.first);
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(app::ParseInputScript(in, folder, events, error)) << c.first;
    EXPECT_EQ(error.rfind(c.second, 0), 0u) << c.first << " -> " << error;
    // Holds even when good lines came before the bad one, as with the tap ahead of "swipe": a
    // failed parse hands over no events at all.
    EXPECT_TRUE(events.empty());
  }
}

}  // namespace commandline_test
