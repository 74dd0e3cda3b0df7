/*
 * Checks the free helper functions for diamonds and triangles, text ids, digits and page ranges,
 * mostly at the edges of their input. The helpers are called directly with literal values, so no
 * setup is needed and the tests can run in any order.
 */
#include "ui/GeoHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "SharedProcess.h"

namespace geohelpers_test {

SHARES_A_PROCESS(GeoHelpers);

TEST(GeoHelpers, RectToDiamondAndHitTest) {
  tag_diamond d{};
  RectToDiamond(tagRECT{0, 0, 100, 60}, &d, 20);
  // The apex lies 20 below the rectangle's top, and the side corners are halfway between apex and
  // bottom: (20 + 60) / 2 = 40. The upper triangle's three points come first, then the lower
  // one's.
  const tagPOINT expected[6] = {{50, 20}, {0, 40}, {100, 40}, {50, 60}, {0, 40}, {100, 40}};
  const tagPOINT* got = &d.upper[0];
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(got[i].x, expected[i].x) << i;
    EXPECT_EQ(got[i].y, expected[i].y) << i;
  }
  // Points on an edge count as inside: (25,30) is midway between (0,40) and (50,20). The point
  // (5,25) is within the rectangle but outside the diamond.
  const std::pair<tagPOINT, bool> points[] = {
      {{50, 40}, true},  {{5, 25}, false}, {{50, 20}, true},  // the apex
      {{25, 30}, true},                                        // on the upper left edge
      {{75, 50}, true},                                        // on the lower right edge
      {{50, 61}, false}, {{101, 40}, false}, {{50, 19}, false},
  };
  for (const auto& p : points) EXPECT_EQ(IsInDiamond(d, p.first), p.second) << p.first.x << "," << p.first.y;
}

TEST(GeoHelpers, TriangleAreaHoldsForExtremeCoordinates) {
  EXPECT_FLOAT_EQ(GetTriangleSquar({0, 0}, {10, 0}, {0, 10}), 50.0f);
  // Differences of these coordinates leave the 32-bit range.
  const tagPOINT a{INT_MIN, INT_MIN}, b{INT_MAX, INT_MIN}, c{INT_MIN, INT_MAX};
  // INT_MAX - INT_MIN is 2^32 - 1, so the subtraction has to be done in a wider type than int.
  const double side = 4294967295.0;
  EXPECT_FLOAT_EQ(GetTriangleSquar(a, b, c), static_cast<float>(side * side) * 0.5f);
  EXPECT_TRUE(IsInTriangle(a, b, c, a));
  EXPECT_FALSE(IsInTriangle({0, 0}, {10, 0}, {0, 10}, {6, 6}));
}

TEST(GeoHelpers, ConvertLangIdComposesWithoutOverflow) {
  // The parts are weighted 1000000, 100 and 1: 57000000 + 4000 + 61. The third case passes the int
  // range, which is why the result is a double.
  EXPECT_EQ(ConvertLangID(57, 40, 61), 57004061.0);
  EXPECT_EQ(ConvertLangID(27, 3, 2), 27000302.0);
  EXPECT_EQ(ConvertLangID(3000, 1, 2), 3000000102.0);
}

// Ids worked out from a reply's numbers: one past the int range has no text.
TEST(GeoHelpers, LangTextIdOfAReplysNumberStaysInTheIntRange) {
  EXPECT_EQ(LangTextID(5000001 + 100 * int64_t{7}), 5000701);
  EXPECT_EQ(LangTextID(INT_MAX), INT_MAX);
  EXPECT_EQ(LangTextID(5000001 + 100 * int64_t{INT_MAX}), 0);
  EXPECT_EQ(LangTextID(int64_t{INT_MIN} - 1), 0);
}

TEST(GeoHelpers, NumberSplitAppendsDigits) {
  std::vector<int> v{9};
  // The sign is dropped, and the result counts the whole vector, including the 9 that was there
  // before.
  EXPECT_EQ(NumberSplit(-305, v), 4);
  EXPECT_EQ(v, (std::vector<int>{9, 3, 0, 5}));

  // INT_MIN has no positive counterpart in an int, so its last digit 8 shows that the digits are
  // taken without negating it there.
  const std::pair<int, std::vector<int>> cases[] = {
      {0, {0}}, {7, {7}}, {INT_MAX, {2, 1, 4, 7, 4, 8, 3, 6, 4, 7}}, {INT_MIN, {2, 1, 4, 7, 4, 8, 3, 6, 4, 8}}};
  for (const auto& c : cases) {
    std::vector<int> digits;
    EXPECT_EQ(NumberSplit(c.first, digits), static_cast<int>(c.second.size()));
    EXPECT_EQ(digits, c.second) << c.first;
  }
}

struct PageCase {
  int pageSize;
  int total;
  std::vector<std::pair<int, int>> pages;
};

TEST(GeoHelpers, SplitPagesCutsIntoInclusiveRanges) {
  const PageCase cases[] = {
      {10, 25, {{0, 9}, {10, 19}, {20, 24}}},
      {10, 20, {{0, 9}, {10, 19}}},
      {10, 7, {{0, 6}}},
      {3, 1, {{0, 0}}},
      {0, 5, {}},
      {10, 0, {}},
      {-1, 5, {}},
  };
  for (const PageCase& c : cases) {
    // The entry put in beforehand must be gone afterwards, even when the page size or total is not
    // positive and no page results.
    std::vector<tagPOINT> pages{{99, 99}};
    EXPECT_EQ(SplitPages(pages, c.pageSize, c.total), static_cast<int>(c.pages.size()));
    std::vector<std::pair<int, int>> got;
    for (const tagPOINT& p : pages) got.emplace_back(p.x, p.y);
    EXPECT_EQ(got, c.pages) << c.pageSize << " " << c.total;
  }
}

}  // namespace geohelpers_test
