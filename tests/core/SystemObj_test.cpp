/*
 * Checks that the system object reports the engine's screen with its sides exchanged, shows what
 * is drawn between PreShow and the presented frame, and gives way to a fake for as long as that
 * fake lives.
 */
#include "core/SystemObj.h"

#include <gtest/gtest.h>

#include "EngineDevice.h"
#include "FakeSystemObj.h"
#include "SharedProcess.h"

namespace systemobj_test {

SHARES_A_PROCESS(SystemObj);

TEST(SystemObj, ReportsTheEngineScreenExchangedAndBracketsFrames) {
  ASSERT_TRUE(testsupport::StartEngineDevice(1024, 768));
  ISystemObj* system = GetSystemObject();
  EXPECT_EQ(system->GetScreenWidth(), 768);
  EXPECT_EQ(system->GetScreenHeight(), 1024);

  ASSERT_TRUE(system->PreShow());
  ShowBlock(10, 10, 20, 20, 0xFFFF0000);
  ShowRect(100, 100, 110, 110, 0xFF00FF00);
  ShowLine(200, 300, 260, 300, 0xFF0000FF);
  const testsupport::Frame frame = testsupport::PresentFrame();
  // Right and bottom are exclusive: 10 to 20 both ways gives 10 x 10 pixels.
  EXPECT_EQ(frame.Count(0xFF0000), 100);
  EXPECT_GT(frame.Count(0x00FF00), 30);
  EXPECT_GE(frame.Count(0x0000FF), 60);

  // A replacement stands in until removed.
  {
    testsupport::FakeSystemObj phone(480, 320);
    EXPECT_EQ(GetSystemObject()->GetScreenWidth(), 320);
  }
  EXPECT_EQ(GetSystemObject(), system);
}

}  // namespace systemobj_test
