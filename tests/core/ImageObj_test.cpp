/*
 * Checks that a picture object made from a file reports its size and draws through Show, ShowEx
 * and ShowBlendEx. The fixture starts the engine device before each test, as pictures are loaded
 * and drawn with it. A path without a picture gives a null pointer and no object.
 */
#include "core/ImageObj.h"

#include <gtest/gtest.h>

#include <memory>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "TestRoot.h"

namespace imageobj_test {

using testsupport::AppDir;

class ImageObjTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testsupport::StartEngineDevice()); }
};

SHARES_A_PROCESS(ImageObjTest);

TEST_F(ImageObjTest, MissingPictureGivesNoObject) {
  EXPECT_EQ(CreateImgObject("data/no/such.png"), nullptr);
}

TEST_F(ImageObjTest, ForwardsSizeAndDrawing) {
  ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::DocDir() + "/data/t/red.png", 20, 10,
                                        testsupport::SolidRgba(20, 10, 0xFF0000FF)));
  std::unique_ptr<IImageObj> image(CreateImgObject("data/t/red.png"));
  ASSERT_NE(image, nullptr) << testsupport::ReadTodaysLog();
  int w = 0, h = 0;
  image->GetSize(w, h);
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 10);
  EXPECT_EQ(image->GetWidth(), 20);
  EXPECT_EQ(image->GetHeight(), 10);

  testsupport::BeginFrame();
  image->Show(100, 50, 0, 0);
  tagRECT half{0, 0, 10, 10};
  image->ShowEx(300, 50, &half, 0, 0, 0, 0, 0);
  image->ShowBlendEx(500, 50, nullptr, 40, 20, 0, 0);
  const testsupport::Frame frame = testsupport::PresentFrame();
  const testsupport::Frame::Box box = frame.BoxOf(0xFF0000);
  // The box spans all three copies, from the first one's left edge at 100 to 500 + 40 = 540. They
  // do not overlap, so their pixels add up to 200 + 200 + 800 = 1200.
  EXPECT_EQ(box.left, 100);
  EXPECT_EQ(box.top, 50);
  EXPECT_EQ(box.right, 540);  // the blended copy, stretched to 40 x 20
  EXPECT_EQ(box.bottom, 70);
  // ShowEx without a size draws at the picture's own size, whatever the source.
  EXPECT_EQ(frame.Count(0xFF0000), 20 * 10 + 20 * 10 + 40 * 20);
}

}  // namespace imageobj_test
