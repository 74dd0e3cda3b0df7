// The text input boxes: the text back to the caller dialog or to a
// callback, a callback that keeps the box open, the city search seam, the
// explanatory text, and the city work result text.
#include <gtest/gtest.h>

#include <json/json.h>

#include <cstdint>
#include <string>

#include "HudTestSupport.h"
#include "SharedProcess.h"
#include "hud/DlgEditInput.h"
#include "hud/DlgEditInput2.h"

namespace editinput_test {

// Drives the two text input boxes by calling the confirm button's handler, then checks who
// received the text and whether the box is still visible. The fixture makes and shows one box; a
// test picks a receiver through SetParam or SetInputCallBack and puts in a text before confirming.
// The recorder below implements the callback interfaces of both boxes, so one class serves either,
// and the value it returns decides whether the box closes. The last test uses no box: it builds a
// city work reply and checks the text made from it.
class Callback : public IInPutContent, public IEditInput {
 public:
  bool OnInPutEnd(const char* text) override {
    texts.push_back(text);
    return close;
  }
  bool OnInputFinished(const char* text) override {
    texts.push_back(text);
    return close;
  }
  std::vector<std::string> texts;
  bool close = true;
};

class EditInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a null box.
    box = hudtest::Make<CDlgEditInput>(CDlgEditInput::IDD);
    ASSERT_NE(box, nullptr);
    box->SetShow(true);
  }
  hudtest::Screen screen;
  CDlgEditInput* box = nullptr;
};

SHARES_A_PROCESS(EditInputTest);

TEST_F(EditInputTest, TheCallerGetsTheTextEvenWhenEmpty) {
  testsupport::ScopedTestDialog<hudtest::RecordingDlg> caller(424242);
  const int handle = GetUI()->CreateDialog(424242, 0);
  // The handle is a number, not an address: it travels in the pointer's own bits, widened through
  // intptr_t first.
  box->SetParam(0, reinterpret_cast<void*>(static_cast<intptr_t>(handle)));
  box->SetParam(1, const_cast<char*>(""));
  box->m_btnConfirm.m_OnClick();
  ASSERT_EQ(caller.Get()->calls.size(), 1u);
  EXPECT_EQ(caller.Get()->calls[0].first, CDlgEditInput::kCodeText);
  EXPECT_EQ(caller.Get()->calls[0].second, "");
}

TEST_F(EditInputTest, ACallbackSetLaterIsTheOnlyReceiverAndMayKeepTheBoxOpen) {
  testsupport::ScopedTestDialog<hudtest::RecordingDlg> caller(424242);
  const int handle = GetUI()->CreateDialog(424242, 0);
  box->SetParam(0, reinterpret_cast<void*>(static_cast<intptr_t>(handle)));
  Callback callback;
  callback.close = false;
  // Comes after the caller's handle, so the empty call list below shows that the callback replaces
  // the caller instead of joining it.
  box->SetInputCallBack(&callback);
  box->SetEditContent("abc");
  box->m_btnConfirm.m_OnClick();
  EXPECT_TRUE(caller.Get()->calls.empty());
  ASSERT_EQ(callback.texts.size(), 1u);
  EXPECT_EQ(callback.texts[0], "abc");
  EXPECT_TRUE(box->IsVisible());
  callback.close = true;
  box->m_btnConfirm.m_OnClick();
  EXPECT_FALSE(box->IsVisible());
}

TEST_F(EditInputTest, ACitySearchWithoutAMatchStaysOpen) {
  std::string asked;
  // The search function is static and outlives the test, while this lambda refers to a local; it
  // must be cleared before the test returns.
  CDlgEditInput::s_citySearch = [&](const char* name) {
    asked = name;
    return asked == "Capital";
  };
  box->SetParam(10, nullptr);
  box->SetParam(1, const_cast<char*>("Nowhere"));
  box->m_btnConfirm.m_OnClick();
  EXPECT_EQ(asked, "Nowhere");
  EXPECT_TRUE(box->IsVisible());
  box->SetParam(1, const_cast<char*>("Capital"));
  box->m_btnConfirm.m_OnClick();
  EXPECT_FALSE(box->IsVisible());
  CDlgEditInput::s_citySearch = nullptr;
}

TEST_F(EditInputTest, TheSecondBoxShowsItsExplanationAndAnswersItsCallback) {
  CDlgEditInput2* second = hudtest::Make<CDlgEditInput2>(CDlgEditInput2::IDD);
  ASSERT_NE(second, nullptr);
  second->SetIntroContent("Join us");
  EXPECT_EQ(second->m_editIntro.GetText(), "Join us");
  EXPECT_TRUE(second->m_editIntro.IsReadOnly());
  second->SetShow(true);
  second->m_btnConfirm.m_OnClick();  // no callback: nothing
  EXPECT_TRUE(second->IsVisible());
  Callback callback;
  second->SetInputCallBack(&callback);
  second->m_editInput.SetWindowText("hello");
  second->m_btnConfirm.m_OnClick();
  ASSERT_EQ(callback.texts.size(), 1u);
  EXPECT_EQ(callback.texts[0], "hello");
  EXPECT_FALSE(second->IsVisible());
}

TEST_F(EditInputTest, TheCityWorkResultListsItsValuesAndItems) {
  Json::Value reply;
  reply["values"].append(5);
  reply["values"].append(6);
  reply["values"].append(7);
  const std::string none = CityWorkResultText(1, reply, "Hero");
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  // The values 5, 6 and 7 fill the line in reply order.
  EXPECT_EQ(none.rfind("Hero repaired the city wall.\r\n\r\nDefence +5 Experience +6 Merit +7\r\n", 0), 0u) << none;
  EXPECT_EQ(none.substr(none.size() - std::string("Found: nothing").size()), "Found: nothing");
  Json::Value item;
  item["itemID"] = 99;  // an id the language files name no item by
  item["num"] = 3;
  reply["items"].append(item);
  // append stored a copy, so the first entry keeps its count of 3.
  item["num"] = 4;
  reply["items"].append(item);
  const std::string two = CityWorkResultText(1, reply, "Hero");
  // Unnamed items: the header "%s " with an empty name, then " x<count> ".
  const std::string tail = "Found:   x3   x4 ";
  EXPECT_EQ(two.substr(two.size() - tail.size()), tail);
}

}  // namespace editinput_test
