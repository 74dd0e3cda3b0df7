// The beginner guide: reading its script, the rules by which operations
// close steps, what it draws where, the bob, the progress file per player,
// the gift box, and what it tells the server.
#include "SharedProcess.h"
#include "core/GameGuide.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "FakeSystemObj.h"
#include "RecordingNetHooks.h"
#include "RecordingUIRenderer.h"
#include "ScriptedLogin.h"
#include "TestRoot.h"
#include "core/GameAppHooks.h"
#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "core/NetDataCenter.h"
#include "core/SysEvents.h"
#include "engine/FileFault.h"
#include "engine/MyBitmap.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"
#include "platform/Paths.h"
#include "platform/CIniFile.h"
#include "ui/UI.h"
#include "ui/UserActionRecorder.h"

namespace gameguide_test {

// Steps for the operation rules: a city tap on the world map, a control of
// dialog 100, and any tap (shown in the city scene).
const char* kRulesScript =
    "[total]\nStepCount=3\n"
    "[Step_0]\nSceneId=1\nCloseConditionClass=0\nCloseConditionId=101\n"
    "[Step_1]\nSceneId=1\nDlgId=100\nCloseConditionClass=1\nCloseConditionId=3,7\n"
    "[Step_2]\nSceneId=4\nCloseConditionClass=0\nCloseConditionId=-1\n";

// The screen size is fixed when the fixture is built, so a subclass picks another screen by
// passing it to this constructor. The nickname and the clock are global state and are set again
// for each test.
class GuideTest : public ::testing::Test {
 protected:
  explicit GuideTest(int screenW = 1024, int screenH = 768) : system(screenW, screenH) {}
  void SetUp() override {
    Vela_GLOBAL_DATA::s_CurUser.strNickname = "Lord";
    // From here time moves only by ClockAdvanceMs, which lets the bob tests count exact steps.
    // TearDown goes back to the real clock, as tests that share a process would otherwise inherit
    // a stopped one.
    platform::ClockUseManual(1000, 0);
  }
  void TearDown() override { platform::ClockUseReal(); }

  // The guide with a script of the test's own.
  CGameGuide& Guide(const std::string& script) {
    const std::string path = testsupport::DocDir() + "/guide_fixture.ini";
    EXPECT_TRUE(testsupport::WriteFile(path, script));
    // The guide is one object for the whole process, the same one that the user action recorder
    // reaches. init replaces its steps, so each test starts from its own script.
    CGameGuide& guide = *getCGameGuide();
    EXPECT_TRUE(guide.init(path));
    return guide;
  }

  // Sets the step the way the server does, with an op 2104 packet. Step 0 makes the guide run and
  // -1 turns it off; a guide that is off closes no step.
  static void SetStep(CGameGuide& guide, int step) {
    Json::Value packet;
    packet["op"] = 2104;
    packet["guideStep"] = step;
    guide.newNetPackage(&packet);
  }

  // Reads the progress from disk and not from the guide, so it proves what was really saved. The
  // two marker strings keep a file that was never written apart from a section or key that is not
  // there.
  static std::string SavedStepInfo(const std::string& section) {
    CIniFile ini;
    if (!ini.ReadFile(testsupport::DocDir() + "/GuideStepInfo.ini")) return "<no file>";
    const CIniFile::Value* value = ini.FindValue(section, "StepInfo");
    return value ? value->value : "<no value>";
  }

  testsupport::RecordingUIRenderer renderer;
  testsupport::FakeSystemObj system;
};

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class GuideFreshTest : public GuideTest {};

SHARES_A_PROCESS(GuideTest);

TEST_F(GuideTest, ScriptKeysAndTheirDefaults) {
  CGameGuide& guide = Guide(
      "[total]\nStepCount=3\n"
      "[Step_0]\nMsg=60000025\nMsgPosX=10\nMsgPosY=20\nSmallMsgPosX=5\nSmallMsgPosY=6\nArrowDirect=2\n"
      "ArrowPosX=30\nArrowPosY=40\nSceneId=4\nDlgId=352\nCloseConditionClass=1\nCloseConditionId=1,5,9\nPriorStep=2\n"
      "[Step_1]\n"
      "[Step_3]\nSceneId=9\n");
  const std::vector<GUIDE_ITEM>& steps = guide.Steps();
  // StepCount alone sets the number of steps: Step_2 has no section and still counts, while Step_3
  // lies past the count and is not read as a step.
  ASSERT_EQ(steps.size(), 3u);
  const GUIDE_ITEM& full = steps[0];
  EXPECT_FALSE(full.bDone);
  EXPECT_EQ(full.iMsgID, 60000025);
  EXPECT_EQ(full.iMsgX, 10);
  EXPECT_EQ(full.iMsgY, 20);
  EXPECT_EQ(full.iSmallMsgX, 5);
  EXPECT_EQ(full.iSmallMsgY, 6);
  EXPECT_EQ(full.iArrowDirect, 2);
  EXPECT_EQ(full.iArrowX, 30);
  EXPECT_EQ(full.iArrowY, 40);
  EXPECT_EQ(full.iSceneID, 4);
  EXPECT_EQ(full.iDlgID, 352);
  EXPECT_EQ(full.iCloseClass, 1);
  EXPECT_EQ(full.closeIds, (std::set<int>{1, 5, 9}));
  EXPECT_EQ(full.iPriorStep, 2);
  // An empty section, and a missing one (Step_2), keep every reset value.
  for (size_t i : {1u, 2u}) {
    const GUIDE_ITEM& empty = steps[i];
    EXPECT_FALSE(empty.bDone);
    EXPECT_EQ(empty.iMsgID, -1);
    EXPECT_TRUE(empty.strMsg.empty());
    EXPECT_EQ(empty.iSmallMsgX, -1);
    EXPECT_EQ(empty.iSmallMsgY, -1);
    EXPECT_EQ(empty.iArrowDirect, -1);
    // The scene resets to 0, not to -1 like its neighbours. A scene of -1 has a meaning of its
    // own, a step that is tied to no scene.
    EXPECT_EQ(empty.iSceneID, 0);
    EXPECT_EQ(empty.iDlgID, -1);
    EXPECT_EQ(empty.iCloseClass, -1);
    EXPECT_TRUE(empty.closeIds.empty());
    EXPECT_EQ(empty.iPriorStep, -1);
  }
  // One character per step in script order, 0 for open and 1 for done. The saved progress has the
  // same form.
  EXPECT_EQ(guide.StepInfo(), "000");

  // A file that can't be read makes init fail and also empties the list, so the steps of the
  // script before it do not linger.
  EXPECT_FALSE(guide.init(testsupport::DocDir() + "/missing.ini"));
  EXPECT_TRUE(guide.Steps().empty());
}

// The bundle's script cut short reads without a word, and its guide never
// shows: the file is named (once), and what is there is still read.
TEST_F(GuideTest, ADamagedScriptIsNamed) {
  const std::string path = platform::BundleDir() + "/ini/guide.ini";
  // The cut at 40 characters falls one letter into CloseConditionClass: 20 for [total] and its
  // count, 9 for [Step_0], 10 for SceneId=1, each with its line end. The last line is then a lone
  // C without an end.
  const struct {
    const char* name;
    std::string script;
    const char* line;  // empty: none
  } cases[] = {
      {"sound", kRulesScript, ""},
      {"cut inside a line", std::string(kRulesScript).substr(0, 40),
       "ini/guide.ini: cut short (its last line has no end)"},
      {"cut at a line end", "[total]\nStepCount=3\n[Step_0]\nSceneId=1\n",
       "ini/guide.ini: cut short or damaged (no step 1 of its 3)"},
      {"bytes no text has", std::string(kRulesScript) + "; \xff\n",
       "ini/guide.ini: damaged (bytes that are no text)"},
      // A count is no promise: it once cost a loop turn and a step per
      // number (std::bad_alloc, or minutes and gigabytes).
      {"a count past its steps", "[total]\nStepCount=2147483647\n[Step_0]\nSceneId=1\n[Step_1]\nSceneId=2\n",
       "ini/guide.ini: cut short or damaged (no step 2 of its 2147483647)"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines;
    // The sink keeps a reference to this turn's vector, so it is set anew in each turn before the
    // script is written and read.
    SetFileFaultSink([&lines](const std::string& line, FaultScope) { lines.push_back(line); });
    ASSERT_TRUE(testsupport::WriteFile(path, c.script));
    CGameGuide& guide = *getCGameGuide();
    EXPECT_TRUE(guide.init(path)) << c.name;
    // The second reading meets the same damage again, and the list compared below must still hold
    // one line at most.
    guide.init(path);
    EXPECT_EQ(lines, std::string(c.line).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line})
        << c.name;
    EXPECT_LE(guide.Steps().size(), 3u) << c.name;
  }
  // The vector of the last turn is gone by now. Without this reset, a later report in the same
  // process would write into it.
  SetFileFaultSink(nullptr);
}

// An empty piece and a piece that is no number both read as 0, and the set merges them: "3,,x"
// gives 3, 0, 0 and so {3, 0}. An empty text is one empty piece, hence {0}, whereas a script
// without the key leaves the set empty.
TEST_F(GuideTest, CloseIdListsSplitAtCommas) {
  const struct {
    const char* text;
    std::set<int> ids;
  } cases[] = {
      {"1,5,9", {1, 5, 9}}, {"-1", {-1}}, {"", {0}}, {"7", {7}}, {"3,,x", {3, 0}}, {"2,", {2, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(CGameGuide::String2Set(c.text), c.ids) << c.text;
}

struct OprCase {
  const char* name;
  bool running;
  bool dialog;  // a dialog operation, else a scene operation
  int id;       // scene or dialog id
  int object;   // object or control id
  // What Add_SceneOpr returned. Rows for dialog operations hold false here, because the test gets
  // no result from Add_DialogOpr.
  bool took;
  // The expected StepInfo, and also the expected content of the progress file. "000" means that
  // nothing was closed and that no file was written.
  const char* doneAfter;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in place of the
// raw bytes of the struct.
void PrintTo(const OprCase& c, std::ostream* os) { *os << c.name; }

class GuideOprTest : public GuideTest, public ::testing::WithParamInterface<OprCase> {};

// Sends one operation per row against kRulesScript. The current step does not limit what can
// close: with step 0 set, an operation may still close step 1 or step 2.
TEST_P(GuideOprTest, OperationsCloseTheStepsTheyPointAt) {
  const OprCase& c = GetParam();
  CGameGuide& guide = Guide(kRulesScript);
  if (c.running) SetStep(guide, 0);
  // Through the recorder, the way scenes and dialogs report.
  bool took = false;
  if (c.dialog) {
    getUserActionRecorder()->Add_DialogOpr(c.id, c.object);
  } else {
    took = getUserActionRecorder()->Add_SceneOpr(c.id, c.object);
  }
  EXPECT_EQ(took, c.took);
  EXPECT_EQ(guide.StepInfo(), c.doneAfter);
  const bool changed = std::string(c.doneAfter) != "000";
  // Progress is written only when a step closes. The rows that change nothing therefore need a
  // folder in which no earlier test has left a progress file.
  EXPECT_EQ(SavedStepInfo("Lord"), changed ? c.doneAfter : "<no file>");
}

// An id of -1 is matched literally: the city tap 101 leaves step 2 open, though that step closes
// on any tap. A tap reported as -1 closes it from scene 1 as well, while a city id counts only in
// the step's own scene, so 101 in scene 2 closes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, GuideOprTest,
    ::testing::Values(OprCase{"CityOnWorldMap", true, false, 1, 101, true, "100"},
                      OprCase{"OtherCity", true, false, 1, 102, false, "000"},
                      OprCase{"CityInOtherScene", true, false, 2, 101, false, "000"},
                      OprCase{"AnyTapInItsScene", true, false, 4, -1, true, "001"},
                      OprCase{"AnyTapElsewhere", true, false, 1, -1, true, "001"},
                      OprCase{"ListedControl", true, true, 100, 7, false, "010"},
                      OprCase{"OtherControl", true, true, 100, 5, false, "000"},
                      OprCase{"ControlOfOtherDialog", true, true, 101, 7, false, "000"},
                      OprCase{"SceneOprOffIsIgnored", false, false, 1, 101, false, "000"},
                      OprCase{"AnyTapOffIsIgnored", false, false, 4, -1, false, "000"},
                      OprCase{"DialogOprOffIsIgnored", false, true, 100, 7, false, "000"}),
    [](const ::testing::TestParamInfo<OprCase>& info) { return std::string(info.param.name); });

TEST_F(GuideFreshTest, OnlyABeganTouchOfARunningGuideIsTaken) {
  CGameGuide& guide = Guide(kRulesScript);
  TOUCH_EVENT_INFO touch;
  touch.iTouchCount = 1;
  touch.vecTouchPos.resize(1);
  touch.iState = TOUCH_BEGAN;
  EXPECT_FALSE(guide.Process(touch)) << "a guide that is off takes no touch";
  EXPECT_EQ(guide.StepInfo(), "000");

  SetStep(guide, 0);
  // The moved and ended touches come while step 2 is still open, so they are refused for their
  // state and not for want of a step to close.
  touch.iState = TOUCH_MOVED;
  EXPECT_FALSE(guide.Process(touch));
  touch.iState = TOUCH_ENDED;
  EXPECT_FALSE(guide.Process(touch));
  touch.iState = TOUCH_BEGAN;
  EXPECT_TRUE(guide.Process(touch));
  EXPECT_EQ(guide.StepInfo(), "001");
  // Steps 0 and 1 are still open and the guide still runs, but neither of them lists -1, which is
  // how a plain touch counts.
  EXPECT_FALSE(guide.Process(touch)) << "no step left that any tap closes";
}

// Brackets, the equals sign, CR and LF would end or split a section line, so each becomes one
// underscore. In the longest case the run of ], LF and [ gives three of them, and the ] and LF
// after the word give two.
TEST_F(GuideTest, ProgressIsKeptPerNicknameWhateverItHolds) {
  const struct {
    const char* nickname;
    const char* section;
  } cases[] = {
      {"Lord", "Lord"},
      {"[x]", "_x_"},
      {"a=b", "a_b"},
      {"a\r\nb", "a__b"},
      {"x]\n[evil]\nStepInfo=111", "x___evil__StepInfo_111"},
      {"\xE5\x90\x9B\xE4\xB8\xBB", "\xE5\x90\x9B\xE4\xB8\xBB"},  // UTF-8 passes unchanged
  };
  CGameGuide& guide = Guide(kRulesScript);
  std::vector<std::string> sections;
  for (const auto& c : cases) {
    EXPECT_EQ(CGameGuide::SectionName(c.nickname), c.section);
    Vela_GLOBAL_DATA::s_CurUser.strNickname = c.nickname;
    // Reading the script again under the new nickname opens the steps. Without it step 0 would
    // still be done from the turn before, and the tap would have nothing to close or save.
    guide.init(testsupport::DocDir() + "/guide_fixture.ini");
    SetStep(guide, 0);
    getUserActionRecorder()->Add_SceneOpr(1, 101);
    EXPECT_EQ(SavedStepInfo(c.section), "100") << c.section;
    sections.push_back(c.section);
  }
  CIniFile ini;
  ASSERT_TRUE(ini.ReadFile(testsupport::DocDir() + "/GuideStepInfo.ini"));
  std::vector<std::string> written;
  for (const CIniFile::Section& section : ini.GetSections()) written.push_back(section.name);
  // The comparison covers the whole file in order: one section for each nickname, added after the
  // earlier ones, and none besides.
  EXPECT_EQ(written, sections) << "no nickname adds or breaks a section";
}

// Each 20 ms moves the offset by 2, upwards until 16, then down to -2, then up again. The test
// needs a guide whose Bob has not run yet in this process, because only the very first call starts
// the clock.
TEST_F(GuideFreshTest, TheBobSwingsByTheClock) {
  CGameGuide& guide = Guide(kRulesScript);
  guide.Bob();  // the first call only starts the clock
  EXPECT_EQ(guide.BobOffset(), 0);
  platform::ClockAdvanceMs(19);
  guide.Bob();
  EXPECT_EQ(guide.BobOffset(), 0) << "19 ms is not yet a step";
  std::vector<int> offsets;
  // The 22 turns pass both ends of the swing: 16 comes at the 8th step, -2 at the 17th, and the
  // last five show it rising again.
  for (int i = 0; i < 22; ++i) {
    platform::ClockAdvanceMs(20);
    guide.Bob();
    offsets.push_back(guide.BobOffset());
  }
  EXPECT_EQ(offsets, (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 14, 12, 10, 8, 6, 4, 2, 0, -2, 0, 2, 4, 6, 8}));
}

TEST_F(GuideTest, ShownStepsFollowSceneDialogAndPriorStep) {
  CGameGuide& guide = Guide(
      "[total]\nStepCount=5\n"
      "[Step_0]\nSceneId=1\nCloseConditionClass=0\nCloseConditionId=-1\n"
      "[Step_1]\nSceneId=-1\nDlgId=352\n"
      "[Step_2]\nSceneId=1\nPriorStep=0\n"
      "[Step_3]\nSceneId=1\nPriorStep=99\n"
      "[Step_4]\nSceneId=4\n");
  auto shown = [&](int scene) {
    std::vector<int> steps;
    for (const GUIDE_DRAW& draw : guide.Layout(scene)) steps.push_back(draw.iStep);
    return steps;
  };
  // Step 2 is held back until step 0 is done. Step 3 waits for a step that does not exist, and
  // that counts as waiting for none. Step 1 is missing because its dialog is hidden.
  EXPECT_EQ(shown(1), (std::vector<int>{0, 3}));
  EXPECT_EQ(shown(4), (std::vector<int>{4}));
  // The guide's own box is made hidden; shown, the step that waits for it
  // appears in every scene.
  ASSERT_GT(guide.GuideDlgHandle(), 0);
  EXPECT_FALSE(GetUI()->isVisible(guide.GuideDlgHandle()));
  GetUI()->SetShow(guide.GuideDlgHandle(), true, false);
  EXPECT_EQ(shown(1), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(shown(2), (std::vector<int>{1}));
  // Closing a step needs a running guide, whereas Layout lists steps for a guide that is off too.
  SetStep(guide, 0);
  guide.Recv_SceneOpr(1, -1);
  EXPECT_EQ(shown(1), (std::vector<int>{1, 2, 3})) << "done steps go, the one waiting for step 0 comes";
}

// Looks the language up by its file name, since SetCurLangID takes a position in the list.
// Starting at -1 tells a list without that file from one that has it at position 0.
void UseEnglish() {
  int english = -1;
  const std::vector<LANG_SETTING>& langs = getIMultLangController()->GetLanguages();
  for (size_t i = 0; i < langs.size(); ++i) {
    if (langs[i].iniFileName == "lang_en.txt") english = static_cast<int>(i);
  }
  ASSERT_GE(english, 0);
  getIMultLangController()->SetCurLangID(english);
}

TEST_F(GuideFreshTest, ArrowsBobTheirWayAndHintsKeepTwoLinesOf16) {
  UseEnglish();
  const std::string text = getIMultLangController()->get_SysResStringByID(60000025);
  // Two lines of 16 characters hold 32, so only a longer text shows that the rest is left out.
  ASSERT_GT(text.size(), 32u) << "a long hint text of the bundle";
  std::string script = "[total]\nStepCount=6\n";
  const int kinds[] = {0, 1, 2, 3, 7, -1};
  for (int i = 0; i < 6; ++i) {
    script += "[Step_" + std::to_string(i) + "]\nSceneId=1\nMsgPosX=100\nMsgPosY=200\nArrowPosX=300\nArrowPosY=400\n" +
              "ArrowDirect=" + std::to_string(kinds[i]) + "\n";
  }
  // Both section names occur a second time here. The reader has to merge them with the first ones,
  // as the checks below expect the text together with the places given above.
  script += "[Step_0]\nMsg=60000025\n[Step_1]\nMsg=35300001\n";
  CGameGuide& guide = Guide(script);
  // This first call only starts the clock; the three steps after it bring the offset to 3 * 2 = 6.
  guide.Bob();
  for (int i = 0; i < 3; ++i) {
    platform::ClockAdvanceMs(20);
    guide.Bob();
  }
  ASSERT_EQ(guide.BobOffset(), 6);
  const std::vector<GUIDE_DRAW> draws = guide.Layout(1);
  ASSERT_EQ(draws.size(), 6u);
  // With the offset at 6, kind 0 moves down to 406, kind 1 up to 394, kind 2 right to 306 and kind
  // 3 left to 294. Kinds 7 and -1 have no arrow; frame -1 says so, and their places are not
  // checked.
  const struct {
    int frame, x, y;
  } arrows[] = {{8, 300, 406}, {5, 300, 394}, {11, 306, 400}, {2, 294, 400}, {-1, 300, 400}, {-1, 300, 400}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(draws[i].iArrowFrame, arrows[i].frame) << "kind " << kinds[i];
    if (arrows[i].frame < 0) continue;
    EXPECT_EQ(draws[i].iArrowX, arrows[i].x) << "kind " << kinds[i];
    EXPECT_EQ(draws[i].iArrowY, arrows[i].y) << "kind " << kinds[i];
  }
  // The panel starts 5 left of and 5 above the script's place of 100, 200. The text starts 50 to
  // the right of that place and 5 below it.
  EXPECT_EQ(draws[0].iBackX, 95);
  EXPECT_EQ(draws[0].iBackY, 195);
  EXPECT_EQ(draws[0].iTextX, 150);
  EXPECT_EQ(draws[0].iTextY, 205);
  // Words stay whole: each line ends at its last space within 16.
  EXPECT_EQ(draws[0].lines, (std::vector<std::wstring>{L"Tip: guard your", L"capital: losing"})) << text;
  EXPECT_EQ(draws[1].lines, (std::vector<std::wstring>{L"Notice"}));
  EXPECT_TRUE(draws[2].lines.empty());
}

// The small screen takes the script's places scaled, and the hint's panel
// with them (the large screen's picture covered half of a window there), yet
// never smaller than the hint's lines, which keep their size and offsets.
class GuideSmallScreenTest : public GuideTest {
 protected:
  GuideSmallScreenTest() : GuideTest(480, 320) {}
};

TEST_F(GuideSmallScreenTest, TheHintPanelScalesWithTheScreenAndHoldsItsLines) {
  UseEnglish();
  CGameGuide& guide = Guide("[total]\nStepCount=3\n"
                            "[Step_0]\nSceneId=1\nMsg=60000025\nMsgPosX=362\nMsgPosY=250\n"
                            "[Step_1]\nSceneId=1\nMsg=35300001\nMsgPosX=0\nMsgPosY=0\n"
                            "[Step_2]\nSceneId=1\nMsgPosX=1024\nMsgPosY=768\n");
  const std::vector<GUIDE_DRAW> draws = guide.Layout(1, {300, 50});
  ASSERT_EQ(draws.size(), 3u);
  // The product comes first, because 480 / 1024 alone is 0 in whole numbers: 362 * 480 / 1024 is
  // 169, so the panel starts at 164 and the text at 219.
  EXPECT_EQ(draws[0].iBackX, 362 * 480 / 1024 - 5);
  EXPECT_EQ(draws[0].iTextX - draws[0].iBackX, 55) << "the text keeps its offset";
  for (const GUIDE_DRAW& draw : draws) {
    int widest = 0;
    for (const std::wstring& line : draw.lines) {
      // Measures each line in the font at size 12, so the panel is held against the real width of
      // the words and not against a count of characters.
      widest = std::max(widest, CMyBitmap::CalcuTextExtentW(line.c_str(), "fonts/simsun.ttc", 12, nullptr, 0).width);
    }
    const int lines = static_cast<int>(draw.lines.size());
    EXPECT_GE(draw.iBackX + draw.iBackW, draw.iTextX + widest) << "step " << draw.iStep;
    // Lines stand 16 apart and the last one is 12 high. Step 2 has no lines, so the bound falls to
    // 4 above the text's place and asks nothing of the panel.
    EXPECT_GE(draw.iBackY + draw.iBackH, draw.iTextY + 16 * (lines - 1) + 12) << "step " << draw.iStep;
    EXPECT_GE(draw.iBackW, 300 * 480 / 1024) << "step " << draw.iStep;
    EXPECT_GE(draw.iBackH, 50 * 320 / 768) << "step " << draw.iStep;
  }
  EXPECT_LT(draws[0].iBackW, 300) << "narrower than the large screen's picture";
  // The 10 is the gap from the panel's top to the text, 16 the way to the second line, 12 that
  // line's height and 5 the margin: 43 in all, more than the scaled picture's 20.
  EXPECT_EQ(draws[0].iBackH, 10 + 16 + 12 + 5) << "two lines and a margin";
  EXPECT_EQ(draws[2].iBackW, 300 * 480 / 1024) << "a step without text keeps the scaled picture";
  EXPECT_EQ(draws[2].iBackH, 50 * 320 / 768);
}

// A step's own small-screen place stands as it is there; the large screen
// keeps the script's place.
TEST_F(GuideSmallScreenTest, ASmallScreensOwnPlaceIsTakenUnscaled) {
  CGameGuide& guide = Guide("[total]\nStepCount=2\n"
                            "[Step_0]\nSceneId=1\nMsgPosX=362\nMsgPosY=250\nSmallMsgPosX=335\nSmallMsgPosY=135\n"
                            "[Step_1]\nSceneId=1\nMsgPosX=362\nMsgPosY=250\nSmallMsgPosX=335\n");
  const std::vector<GUIDE_DRAW> draws = guide.Layout(1, {300, 50});
  ASSERT_EQ(draws.size(), 2u);
  // The own place gets the same offsets as a scaled one: 335 - 5 = 330 for the panel and 335 + 50
  // = 385 for the text.
  EXPECT_EQ(draws[0].iBackX, 330);
  EXPECT_EQ(draws[0].iBackY, 130);
  EXPECT_EQ(draws[0].iTextX, 385);
  // Step 1 gives only the x of an own place, so both coordinates fall back to the scaled script
  // place, 164 and 99.
  EXPECT_EQ(draws[1].iBackX, 362 * 480 / 1024 - 5) << "half a place is no place";
  EXPECT_EQ(draws[1].iBackY, 250 * 320 / 768 - 5);
}

TEST_F(GuideFreshTest, TheLargeScreenDrawsThePanelAtThePicturesOwnSize) {
  CGameGuide& guide = Guide(
      "[total]\nStepCount=1\n[Step_0]\nSceneId=1\nMsg=60000025\nMsgPosX=362\nMsgPosY=250\nSmallMsgPosX=9\nSmallMsgPosY=9\n");
  const std::vector<GUIDE_DRAW> draws = guide.Layout(1, {300, 50});
  ASSERT_EQ(draws.size(), 1u);
  // A size of 0 stands for the picture's own size. The small-screen place of 9, 9 has no effect
  // here: the panel starts at 362 - 5 = 357.
  EXPECT_EQ(draws[0].iBackW, 0);
  EXPECT_EQ(draws[0].iBackH, 0);
  EXPECT_EQ(draws[0].iBackX, 357);
}

// Stands in for the game's message box while it lives. It registers itself on construction and
// clears the hook on destruction, so it must outlive the packets that may open a box.
class RecordingBoxHooks : public IGameAppHooks {
 public:
  RecordingBoxHooks() { SetGameAppHooks(this); }
  ~RecordingBoxHooks() override { SetGameAppHooks(nullptr); }
  int SysMessageBox(const char* text, int mode, IMessageBoxDelegate* delegate, const char*, const char*) override {
    boxes.push_back(text);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(delegate, nullptr);
    return 1;
  }
  std::vector<std::string> boxes;
};

TEST_F(GuideTest, PacketsSetTheStepAndTheAcknowledgementPointsToTheGift) {
  // The player's language is simplified Chinese: the notice keeps the words
  // the game has always shown, from that language's file.
  for (size_t i = 0; i < getIMultLangController()->GetLanguages().size(); ++i) {
    if (getIMultLangController()->GetLanguages()[i].iniFileName == "lang_zh_cn.txt")
      getIMultLangController()->SetCurLangID(static_cast<int>(i));
  }
  RecordingBoxHooks hooks;
  CGameGuide& guide = Guide(kRulesScript);
  auto deliver = [&](const char* json) {
    Json::Value packet;
    ASSERT_TRUE(jsonget::Parse(json, std::strlen(json), packet)) << json;
    guide.newNetPackage(&packet);
  };
  deliver(R"({"op":2104,"guideStep":3})");
  EXPECT_EQ(guide.CurrentStep(), 3);
  deliver(R"({"op":2104})");
  EXPECT_EQ(guide.CurrentStep(), 3) << "no step, no change";
  deliver(R"({"op":104,"ret":0,"c_op":2101})");
  EXPECT_TRUE(hooks.boxes.empty()) << "a running guide shows no gift";

  // The guide has to be off first. While it runs no gift box is shown, and the packets below would
  // pass without testing anything.
  deliver(R"({"op":2104,"guideStep":-1})");
  // Each packet misses one condition: a ret other than 0, another c_op, no ret, no c_op, no op, or
  // no object at all. An absent ret is thus not read as success.
  const char* noBox[] = {R"({"op":104,"ret":1,"c_op":2101})", R"({"op":104,"ret":0,"c_op":2103})",
                         R"({"op":104,"c_op":2101})",         R"({"op":104,"ret":0})",
                         R"({"ret":0,"c_op":2101})",          R"([1,2])",
                         R"("text")"};
  for (const char* json : noBox) deliver(json);
  EXPECT_TRUE(hooks.boxes.empty());
  deliver(R"({"op":104,"ret":0,"c_op":2101})");
  EXPECT_EQ(hooks.boxes, (std::vector<std::string>{"请到邮箱中领取您的新手大礼包：）"}));
  guide.newNetPackage(nullptr);
}

// What the guide tells the server, read from the scripted server's record.
class GuideWireTest : public GuideTest {
 protected:
  GuideWireTest() : hooks(false) {}
  void SetUp() override {
    GuideTest::SetUp();
    // The base SetUp has just stopped the clock, so this must follow it: the login and the waits
    // run against a live server and need time that passes.
    platform::ClockUseReal();
    ASSERT_TRUE(server.Start("{}"));
    ASSERT_TRUE(testsupport::LogInToScriptedServer(server));
  }
  // Closes the connection while the server and the hooks still exist, since members are destroyed
  // only after TearDown. The base version is not called; it would only restore the real clock,
  // which is already in use.
  void TearDown() override { Center().Shutdown(); }
  CNetDataCenter& Center() { return *static_cast<CNetDataCenter*>(getNetDataCenter()); }

  // The bodies of op 2101 the server received before a marker request.
  std::vector<std::string> GuideReports() {
    // The marker goes out after the guide's own messages. Once the server has recorded it, an
    // empty list means that no report was sent, not that one is still on its way.
    Center().SendOP(9999, "{}");
    EXPECT_TRUE(server.WaitForEvent("frame", 9999, 10000));
    std::vector<std::string> bodies;
    for (const Json::Value& event : server.Events()) {
      if (jsonget::String(event, "event") == "frame" && jsonget::Int(event, "op") == 2101) {
        bodies.push_back(event["fields"][0].asString());
      }
    }
    return bodies;
  }

  testsupport::RecordingNetHooks hooks;
  testsupport::ScriptedServer server;
};

SHARES_A_PROCESS(GuideWireTest);

TEST_F(GuideWireTest, StartReportsAtOnceAndEndOnlyOnce) {
  CGameGuide& guide = Guide(kRulesScript);
  guide.NoGuide();
  guide.EndGuide();
  EXPECT_TRUE(GuideReports().empty()) << "a guide that is off ends silently";

  guide.StartGuide(5);
  // StartGuide sends its report but does not make the guide run; the step comes later by packet.
  // EndGuide therefore finds the guide off and adds no second report.
  EXPECT_EQ(guide.CurrentStep(), -1);
  guide.EndGuide();
  EXPECT_EQ(GuideReports(), (std::vector<std::string>{R"({"guideStep":1,"jump":1})"}));
}

TEST_F(GuideWireTest, TheLastClosedStepReportsTheEnd) {
  CGameGuide& guide = Guide(kRulesScript);
  SetStep(guide, 0);
  getUserActionRecorder()->Add_SceneOpr(1, 101);
  getUserActionRecorder()->Add_DialogOpr(100, 3);
  EXPECT_TRUE(GuideReports().empty());
  // Closing steps does not advance the current step. It stays at the 0 that the packet set until
  // the last open step closes, and then it goes to -1.
  EXPECT_EQ(guide.CurrentStep(), 0);
  getUserActionRecorder()->Add_SceneOpr(4, -1);
  EXPECT_EQ(guide.CurrentStep(), -1);
  // The guide is off after its last step, so one more tap must not send the report again.
  getUserActionRecorder()->Add_SceneOpr(4, -1);
  EXPECT_EQ(GuideReports(), (std::vector<std::string>{R"({"guideStep":1,"jump":1})"}));
}

}  // namespace gameguide_test
