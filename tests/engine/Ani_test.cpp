/*
 * Tests the animation index from its text form to pixels on screen. Parsing tests hand text
 * straight to CAniFile, manager tests write files under the application or documents folder and
 * look sections up through the single CAniFileMgr, and drawing tests start the engine device,
 * write images and show what AniCreate returns. Results are checked through return values, the
 * day's log, a file fault sink and the pixels of a presented frame. The manager keeps what it has
 * read until ClearAniFileSet(), so each manager test uses file names of its own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/Ani.h"
#include "engine/AniFile.h"
#include "engine/AniX.h"
#include "engine/BaseFunc.h"
#include "engine/FileFault.h"
#include "engine/IMyBitmap.h"

namespace ani_test {

using testsupport::AppDir;
using testsupport::DocDir;

// The announced amount and the number of frame lines are separate so that a case can make them
// disagree: Section("s", 3, 2) promises three frames but lists only Frame0 and Frame1.
std::string Section(const std::string& name, int amount, int frames, const std::string& entry = "a.png") {
  std::string s = "[" + name + "]\nFrameAmount=" + std::to_string(amount) + "\n";
  for (int i = 0; i < frames; ++i) s += "Frame" + std::to_string(i) + "=" + entry + "\n";
  return s;
}

struct ParseCase {
  const char* name;
  std::string text;
  bool ok;
  int frames;  // of section "s" when ok
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would dump the struct's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class AniParse : public ::testing::TestWithParam<ParseCase> {};

SHARES_A_PROCESS(AniParse);

TEST_P(AniParse, Sections) {
  const ParseCase& c = GetParam();
  CAniFile file;
  EXPECT_EQ(file.Parse(c.text.data(), c.text.size(), "t.ani"), c.ok);
  // A rejected text ends here: the test asks nothing about what the file object holds after a
  // failed parse.
  if (!c.ok) return;
  const AniIndexInfo* info = file.Find("s");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(static_cast<int>(info->frames.size()), c.frames);
}

// An amount of 65 wraps to 1, so that case supplies a single frame line and still parses. The
// length limit applies to the whole entry: 251 letters plus ".png" make 255 and pass, 252 make 256
// and fail. Frames must come in number order, though blank lines may stand between them, and a
// section title may not contain a space.
INSTANTIATE_TEST_SUITE_P(
    Cases, AniParse,
    ::testing::Values(
        ParseCase{"one", Section("s", 1, 1), true, 1},
        // 64 frames stand as given; only counts above 64 wrap.
        ParseCase{"sixty_four", Section("s", 64, 64), true, 64},
        ParseCase{"sixty_five", Section("s", 65, 1), true, 1},
        ParseCase{"zero", Section("s", 0, 0), true, 0},
        ParseCase{"comments_and_blank_lines", "; art\n\n" + Section("s", 2, 2) + "\n// end\n", true, 2},
        ParseCase{"blank_line_between_frames", "[s]\nFrameAmount=2\nFrame0=a.png\n\nFrame1=b.png\n", true, 2},
        ParseCase{"later_section_replaces", Section("s", 1, 1) + Section("s", 3, 3), true, 3},
        ParseCase{"sub_rectangle_entry", Section("s", 1, 1, "a.png,0,0,32,32,m.png"), true, 1},
        ParseCase{"out_of_order", "[s]\nFrameAmount=2\nFrame1=a.png\nFrame0=a.png\n", false, 0},
        ParseCase{"too_few_frames", Section("s", 3, 2), false, 0},
        ParseCase{"space_in_title", "[my s]\nFrameAmount=0\n", false, 0},
        ParseCase{"no_closing_bracket", "[s\nFrameAmount=0\n", false, 0},
        ParseCase{"no_frame_amount", "[s]\nFrame0=a.png\n", false, 0},
        ParseCase{"amount_not_a_number", "[s]\nFrameAmount=x\n", false, 0},
        ParseCase{"entry_of_255", Section("s", 1, 1, std::string(251, 'a') + ".png"), true, 1},
        ParseCase{"entry_over_255", Section("s", 1, 1, std::string(252, 'a') + ".png"), false, 0},
        ParseCase{"trailing_junk_on_a_frame_line", "[s]\nFrameAmount=2\nFrame0=a.png junk\nFrame1=a.png\n", false,
                  0}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// The table above uses the same entry for each frame, so it can check only the count. Here each
// entry carries its number, and the last slot must hold f63.png, which also shows that 64 itself
// does not wrap to 0.
TEST(AniParse, SixtyFourFrameSectionKeepsItsEntriesInOrder) {
  std::string text = "[s]\nFrameAmount=64\n";
  for (int i = 0; i < 64; ++i) text += "Frame" + std::to_string(i) + "=f" + std::to_string(i) + ".png\n";
  CAniFile file;
  ASSERT_TRUE(file.Parse(text.data(), text.size(), "t.ani"));
  const AniIndexInfo* info = file.Find("s");
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->frames.size(), 64u);
  EXPECT_EQ(info->frames[63], "f63.png");
}

SHARES_A_PROCESS(AniFileMgr);

TEST(AniFileMgr, SharedByNameInAnyCaseAndCachedUntilCleared) {
  SetLogFolderPath(DocDir());
  ASSERT_TRUE(testsupport::WriteFile(AppDir() + "/ani/t.ani", Section("s", 1, 1)));
  CAniFileMgr& mgr = CAniFileMgr::Instance();
  const AniIndexInfo* first = mgr.GetAniIndexInfo("ani/t.ani", "s");
  ASSERT_NE(first, nullptr);
  // With the file gone from disk, the next lookup can succeed only from the cache, and the equal
  // pointer shows that both spellings share one entry.
  ASSERT_EQ(std::remove((AppDir() + "/ani/t.ani").c_str()), 0);
  EXPECT_EQ(mgr.GetAniIndexInfo("ANI/T.Ani", "s"), first);
  EXPECT_EQ(mgr.GetAniIndexInfo("ani/t.ani", "S"), nullptr);  // sections keep their case
  // Clearing forces the next lookup back to disk, where the file no longer exists. That gives the
  // "Not Found!" line for the file, as distinct from the earlier line for a section missing in a
  // file that was found.
  ClearAniFileSet();
  EXPECT_EQ(mgr.GetAniIndexInfo("ani/t.ani", "s"), nullptr);
  const std::string log = testsupport::ReadTodaysLog();
  EXPECT_NE(log.find("Ani Index [S] Not Found In [ani/t.ani]"), std::string::npos);
  EXPECT_NE(log.find("Ani File [ani/t.ani] Not Found!"), std::string::npos);
}

TEST(AniFileMgr, AFileThatCannotBeReadIsNamedOnce) {
  std::vector<std::string> lines;
  SetFileFaultSink([&lines](const std::string& line, FaultScope) { lines.push_back(line); });
  ASSERT_TRUE(testsupport::WriteFile(AppDir() + "/ani/cut.ani", "[s]\nFrameAmount=2\nFrame0=a.png\n"));
  CAniFileMgr& mgr = CAniFileMgr::Instance();
  // Both bad files are asked for twice, yet the list below expects one line for each: the lookup
  // fails again, but the report is not repeated.
  for (int twice = 0; twice < 2; ++twice) {
    EXPECT_EQ(mgr.GetAniIndexInfo("ani/cut.ani", "s"), nullptr);
    EXPECT_EQ(mgr.GetAniIndexInfo("./ani/none.ani", "s"), nullptr);
  }
  // A file that is there lacking an image asked for is not at fault.
  ASSERT_TRUE(testsupport::WriteFile(AppDir() + "/ani/sound.ani", Section("s", 1, 1)));
  EXPECT_EQ(mgr.GetAniIndexInfo("ani/sound.ani", "other"), nullptr);
  EXPECT_EQ(lines, (std::vector<std::string>{"ani/cut.ani: cut short or damaged (line 4: no frame 1 of image [s])",
                                             "ani/none.ani: missing or unreadable"}));
  // The sink holds a reference to the local vector, so it must be removed before the vector goes
  // out of scope.
  SetFileFaultSink(nullptr);
}

// The application's copy announces one frame and lists none. Its failure must not be remembered,
// or the good copy written afterwards would not be seen; the two frames found at the end can only
// come from the documents folder, since the broken copy is still in place.
TEST(AniFileMgr, FailedParseIsTriedAgainAndDocumentsWin) {
  SetLogFolderPath(DocDir());
  ASSERT_TRUE(testsupport::WriteFile(AppDir() + "/ani/u.ani", "[s]\nFrameAmount=1\n"));
  CAniFileMgr& mgr = CAniFileMgr::Instance();
  EXPECT_EQ(mgr.GetAniIndexInfo("ani/u.ani", "s"), nullptr);
  // The logged text contains the expected line pattern itself, so "%s" is searched for literally.
  EXPECT_NE(testsupport::ReadTodaysLog().find("Frame0=%s\n error in [s] of ani/u.ani"), std::string::npos);
  ASSERT_TRUE(testsupport::WriteFile(DocDir() + "/ani/u.ani", Section("s", 2, 2)));
  const AniIndexInfo* info = mgr.GetAniIndexInfo("ani/u.ani", "s");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->frames.size(), 2u);
}

// A file that fails says where, by line, and never repeats its bytes (a
// damaged title once printed them, its line end included).
TEST(AniParse, AFailedFileSaysWhereWithoutItsBytes) {
  const struct {
    const char* name;
    std::string text;
    const char* fault;
  } cases[] = {
      {"a title without its bracket", "; art\n[s\x1b\xe4\nFrameAmount=0\n",
       "damaged (line 2 is a title without its \"]\")"},
      {"a damaged title", "[a\x01\xff]\nFrame0=a.png\n",
       "cut short or damaged (line 2: no FrameAmount after the title)"},
      {"a frame list cut short", Section("s", 3, 2), "cut short or damaged (line 5: no frame 2 of image [s])"},
  };
  for (const auto& c : cases) {
    CAniFile file;
    EXPECT_FALSE(file.Parse(c.text.data(), c.text.size(), "t.ani")) << c.name;
    EXPECT_EQ(file.Fault(), c.fault) << c.name;
  }
}

// Writes the images and the index file that the drawing tests share. The device must be running
// first. The three frames are red squares of different sizes, so a count of red pixels tells which
// of them were drawn; the sheet is green and stays out of that count.
class AniDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::StartEngineDevice());
    for (int i = 0; i < 3; ++i) {
      // Sides of 4, 8 and 12 pixels for frames 0, 1 and 2.
      const int size = 4 * (i + 1);
      ASSERT_TRUE(testsupport::WriteRgbaPng(AppDir() + "/data/a/f" + std::to_string(i) + ".png", size, size,
                                            testsupport::SolidRgba(size, size, 0xFF0000FF)));
    }
    ASSERT_TRUE(testsupport::WriteRgbaPng(AppDir() + "/data/a/sheet.png", 64, 64,
                                          testsupport::SolidRgba(64, 64, 0x00FF00FF)));
    // Two sections are good and two are meant to fail: one gives a single number where a rectangle
    // is expected, the other names a second image that SetUp() does not write.
    ASSERT_TRUE(testsupport::WriteFile(AppDir() + "/ani/d.ani",
                                       "[three]\nFrameAmount=3\nFrame0=data/a/f0.png\nFrame1=data/a/f1.png\n"
                                       "Frame2=data/a/f2.png\n"
                                       "[part]\nFrameAmount=1\nFrame0=data/a/sheet.png,0,0,32,32\n"
                                       "[one_number]\nFrameAmount=1\nFrame0=data/a/sheet.png,5\n"
                                       "[bad_second]\nFrameAmount=2\nFrame0=data/a/f0.png\nFrame1=data/a/none.png\n"));
  }
};

SHARES_A_PROCESS(AniDraw);

TEST_F(AniDraw, FramesWrapAndTheLastOneIsReported) {
  CAni* ani = AniCreate("ani/d.ani", "three");
  ASSERT_NE(ani, nullptr);
  EXPECT_EQ(ani->GetFrameAmount(), 3);
  // Without a frame number, the size is the sum of the areas of the frames: 4 x 4, 8 x 8 and 12 x
  // 12, 224 in all.
  EXPECT_EQ(ani->GetSize(), 16 + 64 + 144);
  EXPECT_EQ(ani->GetSize(7).width, 8);  // frame 1
  // Negative numbers wrap as well: with three frames, -1 and -4 both land on frame 2.
  EXPECT_EQ(ani->GetFrame(-1), ani->GetFrame(2));
  EXPECT_EQ(ani->GetFrame(-4), ani->GetFrame(2));

  testsupport::BeginFrame();
  // The drawing calls return true when the frame shown is the last one after wrapping. Here 7
  // becomes 1 and 3 becomes 0, both false, while 2 and -1 are both frame 2 and true.
  EXPECT_FALSE(ani->Show(7, 100, 100, 0, 0));
  EXPECT_TRUE(ani->Show(2, 200, 100, 0, 0));
  EXPECT_TRUE(ani->Show(-1, 300, 100, 0, 0));
  EXPECT_FALSE(ani->ShowEx(3, 400, 100, nullptr, 10, 10, 0, 0));
  EXPECT_FALSE(ani->ShowLinear(0, 500, 100, 0, 0, nullptr, 0, 0));
  const testsupport::Frame f = testsupport::PresentFrame();
  // The draws stand 100 pixels apart, so their areas add up without overlap: 64 + 144 + 144 + 100
  // + 16 = 468. The 100 is the 4 x 4 frame 0 stretched to 10 x 10 by ShowEx().
  EXPECT_EQ(f.Count(0xFF0000), 8 * 8 + 12 * 12 + 12 * 12 + 10 * 10 + 4 * 4);
  ani->Release();
}

TEST_F(AniDraw, EntriesWithRectanglesAndFailures) {
  CAni* part = AniCreate("ani/d.ani", "part");
  ASSERT_NE(part, nullptr);
  // The size is that of the entry's rectangle, not of the 64 x 64 sheet it is taken from.
  EXPECT_EQ(part->GetSize(0).width, 32);
  EXPECT_EQ(part->GetSize(0).height, 32);
  part->Release();

  EXPECT_EQ(AniCreate("ani/d.ani", "one_number"), nullptr);
  // One image that cannot be loaded fails the whole animation, even though frame 0 is good.
  EXPECT_EQ(AniCreate("ani/d.ani", "bad_second"), nullptr);
  EXPECT_EQ(AniCreate("ani/d.ani", "absent"), nullptr);
  const std::string log = testsupport::ReadTodaysLog();
  EXPECT_NE(log.find("Error: data/a/sheet.png,5 load failed in CAniX::Create()."), std::string::npos);
  EXPECT_NE(log.find("AniIndexInfo Not Found absent"), std::string::npos);

  // Null names give an empty animation instead of null: it has no frames, answers null, false or
  // zero, and must still be released.
  CAni* empty = AniCreate(nullptr, nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetFrame(0), nullptr);
  EXPECT_FALSE(empty->Show(0, 0, 0, 0, 0));
  EXPECT_EQ(empty->GetSize(3).width, 0);
  empty->Release();
}

}  // namespace ani_test
