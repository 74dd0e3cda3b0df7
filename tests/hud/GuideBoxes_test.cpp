// The guide boxes: the prompt's buttons and message box answer against the
// guide, its parameter codes, and the passive box's codes, with the
// portrait atlas missing.
#include <gtest/gtest.h>

#include <json/json.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "HudTestSupport.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/GameGuide.h"
#include "core/SysResManager.h"
#include "hud/DlgGameGuide.h"
#include "hud/DlgGameGuideTip.h"
#include "hud/DlgGuide.h"

namespace guideboxes_test {

// Drives the guide's dialogs by button clicks, message box answers and SetParam codes, then reads
// the guide's current step or the dialogs' controls. The table test first feeds the guide a packet
// naming step 0, so the step read afterwards tells whether the action ended the guide, seen as -1,
// or left it where it was. The other tests send no packet and look only at the controls. SetParam
// takes a pointer for every code, so the helper below packs a number into one, while texts go as
// real char pointers.
void* IntParam(intptr_t value) { return reinterpret_cast<void*>(value); }

// Hands the packet straight to the guide, with no server between. The table's cases share a
// process, so each one sets the step afresh.
void RunGuide() {
  Json::Value packet;
  packet["op"] = 2104;
  packet["guideStep"] = 0;
  getCGameGuide()->newNetPackage(&packet);
}

struct PromptCase {
  const char* name;
  std::function<void(CDlgGuide&)> act;
  int stepAfter;
};

// gtest finds this by argument lookup, so it has to stay in PromptCase's namespace.
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

class GuidePromptTest : public ::testing::TestWithParam<PromptCase> {
 protected:
  hudtest::Screen screen;
};

SHARES_A_PROCESS(GuidePromptTest);

TEST_P(GuidePromptTest, ButtonsAndAnswersActOnTheGuide) {
  CDlgGuide* prompt = hudtest::Make<CDlgGuide>(CDlgGuide::IDD);
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(getCGameGuide()->GuideDlgHandle(), prompt->GetHandle()) << "the guide keeps the one prompt";
  RunGuide();
  GetParam().act(*prompt);
  EXPECT_EQ(getCGameGuide()->CurrentStep(), GetParam().stepAfter);
}

// Both box rows pass 7 and differ only in the second argument, so that one decides: 1 ends the
// guide as Exit does, 0 keeps step 0. The names become test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Table, GuidePromptTest,
    ::testing::Values(PromptCase{"Exit", [](CDlgGuide& d) { hudtest::Click(d.m_btnExit); }, -1},
                      PromptCase{"Continue", [](CDlgGuide& d) { hudtest::Click(d.m_btnContinue); }, 0},
                      PromptCase{"ConfirmedBox", [](CDlgGuide& d) { d.MessageBoxCallBack(7, 1); }, -1},
                      PromptCase{"CancelledBox", [](CDlgGuide& d) { d.MessageBoxCallBack(7, 0); }, 0}),
    [](const ::testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

SHARES_A_PROCESS(GuidePrompt);

TEST(GuidePrompt, MadeHiddenAndDrivenByItsCodes) {
  hudtest::Screen screen;
  getCGameGuide();
  CDlgGuide* prompt = hudtest::Make<CDlgGuide>(CDlgGuide::IDD);
  ASSERT_NE(prompt, nullptr);
  EXPECT_FALSE(prompt->IsVisible());

  prompt->SetParam(CDlgGuide::PARAM_MESSAGE, IntParam(35200001));
  EXPECT_STREQ(prompt->m_stMsg.GetWindowText(), prompt->m_stTitle.GetWindowText()) << "the title's text id";
  // Without this, two empty texts would pass the comparison above.
  EXPECT_STRNE(prompt->m_stMsg.GetWindowText(), "");

  // Each non-zero value follows a 0, so the button has to change from hidden to shown every time.
  const struct {
    intptr_t value;
    bool shown;
  } cases[] = {{0, false}, {1, true}, {0, false}, {-1, true}, {0, false}, {352, true}};
  for (const auto& c : cases) {
    prompt->SetParam(CDlgGuide::PARAM_CONTINUE, IntParam(c.value));
    EXPECT_EQ(prompt->m_btnContinue.IsVisible(), c.shown) << c.value;
  }
  // The loop left the button shown, and 0 would hide it if code 2 were taken for PARAM_CONTINUE.
  prompt->SetParam(2, IntParam(0));
  prompt->SetParam(-1, nullptr);
  EXPECT_TRUE(prompt->m_btnContinue.IsVisible()) << "other codes change nothing";
}

SHARES_A_PROCESS(GameGuideBox);

TEST(GameGuideBox, TextsAndAPortraitThatIsNotThere) {
  // A table without the portrait atlas: the picture keeps what it showed.
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/spriteatlas.ini",
                                     "[total]\ncount=7\n[00001]\nframewidth=32\nframeheight=32\nframecount=10\n"
                                     "srcfile=data/atlas/digits.png\n"));
  hudtest::Screen screen;
  CDlgGameGuide* box = hudtest::Make<CDlgGameGuide>(CDlgGameGuide::IDD);
  ASSERT_NE(box, nullptr);
  IImageObj* before = box->m_imgPicture.m_pImage;
  // A copy, so a change to the control's own rectangle would show in the comparison.
  const tagRECT rect = box->m_imgPicture.m_rcSrc;
  for (intptr_t frame : {0, 1, 8, -3}) {
    box->SetParam(CDlgGameGuide::PARAM_PICTURE, IntParam(frame));
    EXPECT_EQ(box->m_imgPicture.m_pImage, before);
    EXPECT_EQ(box->m_imgPicture.m_rcSrc.right, rect.right);
  }

  box->SetParam(CDlgGameGuide::PARAM_TEXT1, const_cast<char*>("\xE6\x96\xB0\xE6\x89\x8B"));
  box->SetParam(CDlgGameGuide::PARAM_TEXT2, const_cast<char*>("second"));
  EXPECT_STREQ(box->m_stText1.GetWindowText(), "\xD0\xC2\xCA\xD6") << "shown in GB18030";
  EXPECT_STREQ(box->m_stText2.GetWindowText(), "second");
  // A null text empties its line instead of leaving "second" there.
  box->SetParam(CDlgGameGuide::PARAM_TEXT2, nullptr);
  box->SetParam(3, const_cast<char*>("ignored"));
  EXPECT_STREQ(box->m_stText1.GetWindowText(), "\xD0\xC2\xCA\xD6");
  EXPECT_STREQ(box->m_stText2.GetWindowText(), "");

  CDlgGameGuideTip* tip = hudtest::Make<CDlgGameGuideTip>(CDlgGameGuideTip::IDD);
  ASSERT_NE(tip, nullptr);
  EXPECT_STRNE(tip->m_stText.GetWindowText(), "") << "the tip's text comes from the layout";
}

}  // namespace guideboxes_test
