// The sample dialog on both screen sizes, through the dialog manager: Add
// fills the list, Delete removes row 11, Clear empties it.
#include "ui/Example.h"

#include <gtest/gtest.h>

#include "FakeSystemObj.h"
#include "UITestSupport.h"
#include "ui/UI.h"

namespace example_test {

struct Size {
  int width;
  int height;
};

class ExampleTest : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    m_r.screenWidth = GetParam().width;
    m_r.screenHeight = GetParam().height;
    m_handle = GetUI()->CreateDialog(CExample::IDD, 0);
    ASSERT_NE(m_handle, 0);
    GetUI()->SetShow(m_handle, true, true);
    m_dlg = static_cast<CExample*>(static_cast<CUI*>(GetUI())->GetDlg(m_handle));
  }
  // A tap in the middle of a control, as the frame loop hands it on.
  void Tap(CWndObject& control) {
    K5_POS at = {control.GetWidth() / 2, control.GetHeight() / 2};
    ToScreen(&control, at);
    GetUI()->Process(1, at.x, at.y);
    GetUI()->Process(3, at.x, at.y);
  }

  testsupport::RecordingUIRenderer m_r;
  testsupport::FakeSystemObj m_system{GetParam().width, GetParam().height};
  int m_handle = 0;
  CExample* m_dlg = nullptr;
};

TEST_P(ExampleTest, RowsCanBeAddedDeletedAndCleared) {
  CMyListCtrl& list = m_dlg->m_list;
  ASSERT_EQ(list.GetColCount(), 3);
  Tap(m_dlg->m_btnAdd);
  ASSERT_EQ(list.GetRowCount(), 50);
  EXPECT_STREQ(list.GetItemText(0, 2), "Alpha Beta Gamma");
  EXPECT_STREQ(list.GetItemText(49, 0), "49");
  Tap(m_dlg->m_btnDelete);
  EXPECT_EQ(list.GetRowCount(), 49);
  EXPECT_STREQ(list.GetItemText(10, 0), "11");
  Tap(m_dlg->m_btnClear);
  EXPECT_EQ(list.GetRowCount(), 0);
  Tap(m_dlg->m_btnDelete);  // nothing to delete
  EXPECT_EQ(list.GetRowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ExampleTest, ::testing::Values(Size{1024, 768}, Size{480, 320}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace example_test
