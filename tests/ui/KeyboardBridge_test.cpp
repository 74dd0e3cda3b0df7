// The native keyboard bridge between edits and the platform's text field:
// the messages and their order (the edit's font size and margin among them), typed text coming back as GB18030, the
// maximum length, closing with and without text, the return key and turning
// the device.
#include "ui/KeyboardBridge.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SharedProcess.h"
#include "UITestSupport.h"
#include "platform/EditViewImpl.h"
#include "ui/CtrlEdit.h"

namespace keyboardbridge_test {

using namespace uitest;

// The platform messages the toolkit sends, as "message:p1" (8: the text).
std::vector<std::string>* g_sent = nullptr;
PFN_UINotifyPlat g_forward = nullptr;

int RecordingNotify(void* object, unsigned message, unsigned p1, unsigned p2) {
  if (g_sent) {
    g_sent->push_back(message == enKBMSG_TEXT ? "8:" + std::string(static_cast<const char*>(object))
                                              : std::to_string(message) + ":" + std::to_string(p1));
  }
  return g_forward(object, message, p1, p2);
}

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dlg.m_log = &m_log;
    Place(m_dlg, 1, {0, 0, 600, 400}, nullptr);
    Place(m_edit, 2, {100, 50, 300, 80}, &m_dlg);
    Place(m_other, 3, {100, 200, 300, 230}, &m_dlg);
    AttachTextField(&m_view);
    g_forward = g_UINotifyPlatCB;
    g_UINotifyPlatCB = RecordingNotify;
    g_sent = &m_sent;
  }
  void TearDown() override {
    g_sent = nullptr;
    AttachTextField(nullptr);
  }
  void Tap(int x, int y) {
    Down(x, y);
    Up(x, y);
  }
  bool Logged(const std::string& entry) const {
    return std::find(m_log.begin(), m_log.end(), entry) != m_log.end();
  }

  testsupport::RecordingUIRenderer m_r;
  platform::EditViewImpl m_view{1024, 768};
  Log m_log;
  std::vector<std::string> m_sent;
  LoggingDlg m_dlg;
  CCtrlEdit m_edit;
  CCtrlEdit m_other;
};

SHARES_A_PROCESS(BridgeTest);

TEST_F(BridgeTest, OpeningConfiguresTheFieldInOrderAndHidesTheEdit) {
  m_edit.SetWindowText("ab");
  m_edit.m_nKeyboardType = 4;
  m_edit.SetMaxLen(12);
  Tap(150, 60);
  const std::vector<std::string> expected = {"0:4", "3:1", "4:9", "10:12", "7:0", "8:ab",
                                             std::to_string(enKBMSG_FRAME) + ":" + std::to_string(100 | (50 << 16)),
                                             std::to_string(enKBMSG_FONT) + ":" + std::to_string(m_edit.GetFontSize()),
                                             "5:0"};
  EXPECT_EQ(m_sent, expected);
  // The field writes in the edit's size, at the edit's margin.
  EXPECT_EQ(m_view.FontSize(), m_edit.GetFontSize());
  EXPECT_EQ(m_view.Margin(), m_edit.TextInset().x);
  EXPECT_GT(m_view.Margin(), 0);
  EXPECT_FALSE(m_edit.IsVisible());
  EXPECT_TRUE(m_view.IsOpen());
  EXPECT_EQ(m_view.Text(), "ab");
  EXPECT_EQ(m_view.FrameX(), 100);
  EXPECT_EQ(m_view.FrameWidth(), 200);
  // The keyboard comes up on the next frame and the edit says so.
  EXPECT_FALSE(Logged("ref8:2"));
  m_view.Pump();
  EXPECT_TRUE(Logged("ref8:2"));
}

TEST_F(BridgeTest, SecureEntryFollowsEachEdit) {
  m_edit.m_bPassword = true;
  Tap(150, 60);
  EXPECT_TRUE(m_view.IsSecure());
  Tap(150, 210);
  EXPECT_FALSE(m_view.IsSecure());
  EXPECT_NE(std::find(m_sent.begin(), m_sent.end(), "7:1"), m_sent.end());
  EXPECT_EQ(m_sent.back(), "5:0");
  EXPECT_EQ(*(m_sent.end() - 5), "7:0");
}

TEST_F(BridgeTest, TypedTextComesBackAsGb18030WhenTheReturnKeyCloses) {
  int ends = 0;
  m_edit.m_OnEditEnd.bind([&] { ++ends; });
  Tap(150, 60);
  m_view.Pump();
  m_view.InsertText("\xE4\xBD\xA0\xE5\xA5\xBD!");  // "你好!" in UTF-8
  m_log.clear();
  m_view.PressReturn();
  EXPECT_EQ(m_edit.GetText(), "\xC4\xE3\xBA\xC3!");
  EXPECT_EQ(m_edit.GetInputLength(), 3);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(m_edit.IsVisible());
  EXPECT_FALSE(m_view.IsOpen());
  EXPECT_FALSE(m_edit.HasFocus());
  EXPECT_EQ(CWndApp::GetApp()->GetFocusEdit(), nullptr);
  // The keyboard hides before the enter key reaches the dialog.
  EXPECT_EQ(m_log, (Log{"ref9:2", "ref11:2"}));
}

TEST_F(BridgeTest, TheMaximumLengthHoldsForTypingAndPasting) {
  m_edit.SetMaxLen(10);
  Tap(150, 60);
  m_view.InsertText("012345678");
  m_view.InsertText("ab");  // a paste that would end at 11
  EXPECT_TRUE(Logged("ref17:2"));
  EXPECT_EQ(m_view.Text(), "012345678");
  m_view.InsertText("9");
  m_log.clear();
  m_view.InsertText("x");
  EXPECT_EQ(m_log, (Log{"ref17:2"}));
  m_view.DeleteBackward();
  m_view.DeleteBackward();
  EXPECT_EQ(m_view.Text(), "01234567");
}

TEST_F(BridgeTest, TouchingElsewhereCopiesTheTextBackWithoutTheEnterKey) {
  m_edit.SetWindowText("old");
  Tap(150, 60);
  m_view.DeleteBackward();
  m_view.DeleteBackward();
  m_view.DeleteBackward();
  m_log.clear();
  Tap(500, 350);  // the dialog itself
  // An emptied field empties the edit.
  EXPECT_EQ(m_edit.GetText(), "");
  EXPECT_FALSE(Logged("ref11:2"));
  EXPECT_FALSE(m_view.IsOpen());
  EXPECT_EQ(m_sent.back(), "6:0");
}

TEST_F(BridgeTest, ClosingWithoutAFieldTextLeavesTheEditAlone) {
  m_edit.SetWindowText("keep");
  m_edit.m_nKeyboardType = 1004;  // no number pad: the native field opens
  Tap(150, 60);
  m_view.InsertText("x");
  // The field is closed by the platform first; then the toolkit asks.
  m_view.Skin2PlatNofify(nullptr, platform::EditViewImpl::kMsgClose, 0, 0);
  m_sent.clear();
  CWndApp::GetApp()->HideKeyBoard();
  EXPECT_EQ(m_edit.GetText(), "keep");
  EXPECT_EQ(m_sent, (std::vector<std::string>{"6:0"}));
}

TEST_F(BridgeTest, TurningTheDeviceClosesTheFieldAndReopensItForTheSameEdit) {
  Tap(150, 60);
  m_view.Pump();
  m_log.clear();
  m_sent.clear();
  m_view.SetKeyBoardOrg(4);
  EXPECT_EQ(m_log, (Log{"ref9:2", "ref10:2"}));
  EXPECT_TRUE(m_view.IsOpen());
  EXPECT_EQ(m_view.Orientation(), 4);
  EXPECT_EQ(m_sent.back(), "5:0");
  EXPECT_EQ(CWndApp::GetApp()->GetFocusEditWnd(), &m_edit);
}

TEST_F(BridgeTest, MessagesWithoutAFocusedEditAreIgnored) {
  void* out = &m_edit;
  EXPECT_EQ(Plat2Skin_CB(enSKINMSG_RETURNKEY, 0, 0, nullptr), 0);
  EXPECT_EQ(Plat2Skin_CB(enSKINMSG_FOCUSEDIT, 0, 0, &out), 0);
  EXPECT_TRUE(m_log.empty());
  LoadKeyboard(nullptr);
  EXPECT_TRUE(m_sent.empty());
}

}  // namespace keyboardbridge_test
