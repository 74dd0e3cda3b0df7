// The sample dialog drawn by the engine from the bundle's layout and art:
// Add shows rows in the list, Clear takes them away.
#include <gtest/gtest.h>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "SkipOrFailInCI.h"
#include "engine/GameDataSet.h"
#include "platform/Paths.h"
#include "ui/EngineUIRenderer.h"
#include "ui/Example.h"
#include "ui/UI.h"

namespace examplepixels_test {

constexpr uint32_t kCellFill = 0x2E3446;  // the middle of the "cell" picture

class ExamplePixelsTest : public ::testing::Test {
 protected:
  // Each step needs what came before it: without a graphics context nothing can be drawn, so the
  // test is skipped or failed before the data set is opened. CreateDialog answers 0 when it fails,
  // and the ASSERT on the handle stops the test before m_dlg is taken from it.
  void SetUp() override {
    if (!testsupport::StartEngineDevice()) SKIP_OR_FAIL_IN_CI("no headless OpenGL ES context");
    ASSERT_TRUE(GameDataSetQuery()->Init(platform::BundleDir().c_str()));
    SetUIRenderer(&EngineUIRenderer());
    m_handle = GetUI()->CreateDialog(CExample::IDD, 0);
    ASSERT_NE(m_handle, 0);
    GetUI()->SetShow(m_handle, true, true);
    m_dlg = static_cast<CExample*>(static_cast<CUI*>(GetUI())->GetDlg(m_handle));
  }
  // The UI must not keep drawing through this renderer once the test ends.
  void TearDown() override { SetUIRenderer(nullptr); }
  testsupport::Frame Draw() {
    testsupport::BeginFrame();
    GetUI()->Render();
    return testsupport::PresentFrame();
  }
  // The centre is worked out in the control's own coordinates, and ToScreen then changes it in
  // place, since Process expects screen positions.
  void Tap(CWndObject& control) {
    K5_POS at = {control.GetWidth() / 2, control.GetHeight() / 2};
    ToScreen(&control, at);
    GetUI()->Process(1, at.x, at.y);
    GetUI()->Process(3, at.x, at.y);
  }

  int m_handle = 0;
  CExample* m_dlg = nullptr;
};

SHARES_A_PROCESS(ExamplePixelsTest);

TEST_F(ExamplePixelsTest, RowsAppearAndGo) {
  const K5_RECT list = CWndObject::RectToScreen(&m_dlg->m_list, {0, 0, m_dlg->m_list.GetWidth(),
                                                                  m_dlg->m_list.GetHeight()});
  // With no row yet the fill colour must be absent, otherwise the later counts would not measure
  // cells.
  EXPECT_EQ(Draw().Count(kCellFill), 0);
  Tap(m_dlg->m_btnAdd);
  const testsupport::Frame filled = Draw();
  const testsupport::Frame::Box cells = filled.BoxOf(kCellFill);
  ASSERT_GT(filled.Count(kCellFill), 1000);
  EXPECT_GE(cells.left, list.left);
  EXPECT_LE(cells.right, list.right);
  EXPECT_LE(cells.bottom, list.bottom);
  Tap(m_dlg->m_btnClear);
  EXPECT_EQ(Draw().Count(kCellFill), 0);
}

}  // namespace examplepixels_test
