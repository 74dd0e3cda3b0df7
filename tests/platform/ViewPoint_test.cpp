#include "platform/ViewPoint.h"

#include <gtest/gtest.h>

#include "SharedProcess.h"

namespace viewpoint_test {

// The game's own conversion of a view point into landscape screen pixels.
void ToScreen(platform::ViewPoint p, int orientation, int w, int h, int& x, int& y) {
  if (orientation == 3) {
    x = static_cast<int>(p.y);
    y = h - static_cast<int>(p.x);
  } else {
    x = w - static_cast<int>(p.y);
    y = static_cast<int>(p.x);
  }
}

SHARES_A_PROCESS(ViewPoint);

TEST(ViewPoint, TheGameTurnsViewPointsBackIntoTheClickedPixel) {
  const platform::ViewPoint p = platform::ScreenToViewPoint(200, 668, 3, 1024, 768);
  EXPECT_EQ(p.x, 100);  // view point (100, 200) in orientation 3 is (200, 768 - 100)
  EXPECT_EQ(p.y, 200);
  for (int orientation : {3, 4}) {
    for (auto [sx, sy] : {std::pair{0, 0}, {1023, 767}, {480, 10}, {5, 700}}) {
      int x, y;
      ToScreen(platform::ScreenToViewPoint(sx, sy, orientation, 1024, 768), orientation, 1024, 768, x, y);
      EXPECT_EQ(x, sx);
      EXPECT_EQ(y, sy);
    }
  }
}

}  // namespace viewpoint_test
