// The nearest place for a box clear of taken boxes and inside its bounds:
// where it stays, which way it moves, and when there is none.
#include "core/FrontWindow.h"

#include <gtest/gtest.h>

#include <vector>

#include "SharedProcess.h"

namespace frontwindow_test {

SHARES_A_PROCESS(NearestClearPlace);

struct PlaceCase {
  const char* name;
  K5_RECT box;
  std::vector<K5_RECT> taken;
  bool found;
  K5_POS offset;
};

TEST(NearestClearPlace, MovesTheBoxTheLeastItMustWithinItsBounds) {
  const K5_RECT bounds = {0, 0, 1024, 768};
  const PlaceCase cases[] = {
      {"already clear", {100, 100, 300, 200}, {{400, 0, 600, 768}}, true, {0, 0}},
      // A tall panel over its right end: out to its left edge, the nearest.
      {"panel at the right", {300, 300, 700, 400}, {{544, 176, 1024, 600}}, true, {-156, 0}},
      // A shorter one: down past its bottom is nearer.
      {"short panel", {300, 300, 700, 400}, {{544, 176, 1024, 431}}, true, {0, 131}},
      // A bar under its bottom: up to the bar's top edge.
      {"bar below", {300, 300, 700, 400}, {{0, 380, 1024, 420}}, true, {0, -20}},
      // Below it a block on the left: below the panel and right of the block.
      {"panel and block",
       {300, 300, 700, 400},
       {{544, 176, 1024, 431}, {0, 240, 400, 480}},
       true,
       {100, 131}},
      // Inside a larger box: four places equally near; the one below it
      // (its own column kept, the first edge listed) is taken.
      {"equally near", {400, 300, 500, 400}, {{350, 250, 550, 450}}, true, {0, 150}},
      // Touching edges do not meet.
      {"edge to edge", {0, 0, 100, 100}, {{100, 0, 200, 100}}, true, {0, 0}},
      // Partly off the screen: back inside it.
      {"off the right edge", {950, 10, 1050, 50}, {}, true, {-26, 0}},
      {"nowhere clear", {300, 300, 700, 400}, {{0, 0, 1024, 768}}, false, {0, 0}},
      {"larger than the screen", {0, 0, 1100, 100}, {}, false, {0, 0}},
  };
  for (const PlaceCase& c : cases) {
    K5_POS offset{0, 0};
    EXPECT_EQ(NearestClearPlace(c.box, c.taken, bounds, offset), c.found) << c.name;
    if (!c.found) continue;
    EXPECT_EQ(offset.x, c.offset.x) << c.name;
    EXPECT_EQ(offset.y, c.offset.y) << c.name;
  }
}

}  // namespace frontwindow_test
