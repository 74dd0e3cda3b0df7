// The shared message box: message ids, the delegate of the box shown last,
// the answer of each button, the alignment rule, re-entry from a callback,
// and the connection box.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "SharedProcess.h"
#include "hud/DlgMsgBox.h"
#include "hud/DlgSysMessageBox.h"
#include "ui/CtrlEdit.h"

namespace sysmessagebox_test {

struct Answer {
  int msgId;
  int button;
};

class RecordingDelegate : public IMessageBoxDelegate {
 public:
  void MessageBoxCallBack(int msgId, int button) override {
    // Recorded before onAnswer runs, because that callback may open another box and the answer
    // should already be in the list by then.
    answers.push_back({msgId, button});
    // Calling an empty std::function throws, and most tests set no callback.
    if (onAnswer) onAnswer();
  }
  std::vector<Answer> answers;
  std::function<void()> onAnswer;
};

class MessageBoxTest : public ::testing::Test {
 protected:
  // Fetches the dialog anew at each call; the tests rely on getting the same box that
  // SysMessageBox() filled.
  CDlgSysMessageBox* Box() { return hudtest::Make<CDlgSysMessageBox>(CDlgSysMessageBox::IDD); }
  hudtest::Screen screen;
};

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class MessageBoxFreshTest : public MessageBoxTest {};

SHARES_A_PROCESS(MessageBoxTest);

// The ids 1 and 2 are checked as absolute values, which holds only while no box has been shown in
// the process before.
TEST_F(MessageBoxFreshTest, IdsCountUpAndOnlyTheLastDelegateHearsTheAnswer) {
  RecordingDelegate first;
  RecordingDelegate second;
  EXPECT_EQ(SysMessageBox("one", 1, &first), 1);
  CDlgSysMessageBox* box = Box();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsVisible());
  EXPECT_EQ(static_cast<CUI*>(GetUI())->GetModalDlg(), box->GetHandle());
  // Shown while the first box is still unanswered. The one dialog is reused: the new text and
  // delegate replace the old, and the first delegate will not be called. Mode 0 shows the single
  // m_btnConfirm, here captioned "Yes".
  EXPECT_EQ(SysMessageBox("two", 0, &second, "Yes", nullptr), 2);
  EXPECT_STREQ(box->m_stMsg.GetWindowText(), "two");
  EXPECT_STREQ(box->m_btnConfirm.GetWindowText(), "Yes");
  EXPECT_TRUE(box->m_btnConfirm.IsVisible());
  EXPECT_FALSE(box->m_btnConfirm1.IsVisible());
  EXPECT_FALSE(box->m_btnCancel.IsVisible());

  box->m_btnConfirm.m_OnClick();
  EXPECT_TRUE(first.answers.empty());
  ASSERT_EQ(second.answers.size(), 1u);
  EXPECT_EQ(second.answers[0].msgId, 2);
  EXPECT_EQ(second.answers[0].button, 1);
  EXPECT_FALSE(box->IsVisible());
  // The delegate is dropped on closing, so the box keeps no pointer to an object that may go away.
  EXPECT_EQ(box->GetDelegate(), nullptr);
}

struct ButtonCase {
  const char* name;
  int mode;
  int control;
  int button;
};

class MessageBoxButtonTest : public MessageBoxTest, public ::testing::WithParamInterface<ButtonCase> {};

SHARES_A_PROCESS(MessageBoxButtonTest);

TEST_P(MessageBoxButtonTest, EachButtonAnswersAsItShould) {
  RecordingDelegate delegate;
  // The suite shares a process and the ids keep counting, so the expected id is the one returned
  // here and not a fixed number.
  const int id = SysMessageBox("question", GetParam().mode, &delegate);
  CDlgSysMessageBox* box = Box();
  box->GetDlgItem(GetParam().control)->m_OnClick();
  ASSERT_EQ(delegate.answers.size(), 1u);
  EXPECT_EQ(delegate.answers[0].msgId, id);
  EXPECT_EQ(delegate.answers[0].button, GetParam().button);
  EXPECT_FALSE(box->IsVisible());
}

// Close and Cancel both answer 0 and either confirm button answers 1. Which confirm button applies
// depends on the mode: IDC_BTN_CONFIRM1 for mode 1 with its two choices, IDC_BTN_CONFIRM for mode
// 0.
INSTANTIATE_TEST_SUITE_P(Buttons, MessageBoxButtonTest,
                         ::testing::Values(ButtonCase{"Close", 1, CDlgSysMessageBox::IDC_BTN_CLOSE, 0},
                                           ButtonCase{"Cancel", 1, CDlgSysMessageBox::IDC_BTN_CANCEL, 0},
                                           ButtonCase{"ConfirmOfTwo", 1, CDlgSysMessageBox::IDC_BTN_CONFIRM1, 1},
                                           ButtonCase{"ConfirmOfOne", 0, CDlgSysMessageBox::IDC_BTN_CONFIRM, 1}),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, WithoutDelegateTheBoxJustCloses) {
  SysMessageBox("notice", 0, nullptr);
  Box()->m_btnConfirm.m_OnClick();
  EXPECT_FALSE(Box()->IsVisible());
}

// The limit lies between 71 and 72 characters: 71 are still centred, horizontal value 1, while 72
// go to the left, value 0. The vertical alignment stays 1 for both.
TEST_F(MessageBoxTest, LongMessagesAreLeftAlignedShortOnesCentred) {
  SysMessageBox(std::string(71, 'a').c_str(), 0, nullptr);
  EXPECT_EQ(Box()->m_stMsg.m_nHerAlign, 1);
  EXPECT_EQ(Box()->m_stMsg.m_nVerAlign, 1);
  SysMessageBox(std::string(72, 'a').c_str(), 0, nullptr);
  EXPECT_EQ(Box()->m_stMsg.m_nHerAlign, 0);
  EXPECT_EQ(Box()->m_stMsg.m_nVerAlign, 1);
}

TEST_F(MessageBoxTest, ABoxOpenedFromACallbackStaysWithItsDelegate) {
  RecordingDelegate first;
  RecordingDelegate next;
  // The second box opens while the first one's click is still being handled. If the box were
  // hidden or its delegate cleared after the callback, the new question would be lost, so that has
  // to happen before the call.
  first.onAnswer = [&] { SysMessageBox("next question", 1, &next); };
  SysMessageBox("first question", 1, &first);
  Box()->m_btnConfirm1.m_OnClick();
  EXPECT_TRUE(Box()->IsVisible());
  EXPECT_EQ(Box()->GetDelegate(), &next);
  Box()->m_btnCancel.m_OnClick();
  ASSERT_EQ(next.answers.size(), 1u);
  EXPECT_EQ(next.answers[0].button, 0);
  EXPECT_EQ(first.answers.size(), 1u);
}

TEST_F(MessageBoxTest, ShowingABoxClosesTheKeyboardAndASceneChangeHidesItSilently) {
  // Static because the hook below is a lambda without captures, which cannot reach a local
  // variable.
  static std::vector<unsigned> messages;
  CWndApp::GetApp()->SetNotifyPlat([](void*, unsigned message, int, int) {
    messages.push_back(message);
    return 0;
  });
  RecordingDelegate delegate;
  SysMessageBox("question", 1, &delegate);
  // Unhooked at once, so that later messages, also those of other tests in this process, are not
  // collected.
  CWndApp::GetApp()->SetNotifyPlat(nullptr);
  EXPECT_NE(std::find(messages.begin(), messages.end(), static_cast<unsigned>(enPLATMSG_CLOSEKEYBOARD)),
            messages.end());
  // Closing everything is not an answer: the box goes away and the delegate hears nothing.
  GetUI()->closeAllDialog();
  EXPECT_FALSE(Box()->IsVisible());
  EXPECT_TRUE(delegate.answers.empty());
}

TEST_F(MessageBoxTest, TheConnectionBoxWaitsForASuccessfulLoginReply) {
  CDlgMsgBox* box = hudtest::Make<CDlgMsgBox>(CDlgMsgBox::IDD);
  ASSERT_NE(box, nullptr);
  // SetParam takes an untyped pointer that is not const, hence the cast. Code 0 brings the text
  // and code 2 switches to the connection-lost mode.
  box->SetParam(0, const_cast<char*>("Lost"));
  box->SetParam(2, nullptr);
  EXPECT_EQ(box->GetMode(), CDlgMsgBox::MODE_CONNECTION_LOST);
  box->SetShow(true);
  Json::Value refused;
  refused["op"] = 6;
  // A login reply with a ret other than 0 is a refusal and must leave the box up; only the second
  // reply, with ret 0, closes it.
  refused["ret"] = 1;
  box->newNetPackage(&refused);
  EXPECT_TRUE(box->IsVisible());
  Json::Value accepted;
  accepted["op"] = 6;
  accepted["ret"] = 0;
  box->newNetPackage(&accepted);
  EXPECT_FALSE(box->IsVisible());
  EXPECT_STREQ(box->m_stText.GetWindowText(), "Lost");
}

}  // namespace sysmessagebox_test
