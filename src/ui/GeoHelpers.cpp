/*
 * Tests points against triangles and diamonds by comparing areas, and does small integer
 * arithmetic for text ids, digits and pages. RectToDiamond cuts a rectangle into the two triangles
 * that IsInDiamond passes to IsInTriangle, which rests on GetTriangleSquar. No function keeps
 * state between calls.
 */
#include "ui/GeoHelpers.h"

#include <climits>

float GetTriangleSquar(tagPOINT a, tagPOINT b, tagPOINT c) {
  // Differences of int32 need 33 bits and their products 66: wide enough
  // integers keep the cross product exact for any coordinates.
  using Wide = __int128;
  // The cross product is twice the signed area; dropping its sign makes the order of the corners
  // irrelevant.
  const Wide cross = Wide{int64_t{b.x} - a.x} * (int64_t{c.y} - b.y) - Wide{int64_t{c.x} - b.x} * (int64_t{b.y} - a.y);
  const double magnitude = static_cast<double>(cross < 0 ? -cross : cross);
  return static_cast<float>(magnitude) * 0.5f;
}

bool IsInTriangle(tagPOINT a, tagPOINT b, tagPOINT c, tagPOINT p) {
  const float s = GetTriangleSquar(a, b, c);
  const float s1 = GetTriangleSquar(a, p, c);
  const float s2 = GetTriangleSquar(a, p, b);
  const float s3 = GetTriangleSquar(b, p, c);
  // The three triangles at p add up to the whole when p is inside and to more when it is outside:
  // 8 against 24 for (0,0), (4,0), (0,4) and p (4,4).
  const double diff = static_cast<float>(s - (s1 + (s2 + s3)));
  return diff > -0.0001 && diff < 0.0001;
}

void RectToDiamond(const tagRECT& r, tag_diamond* d, int offset) {
  if (!d) return;
  const int top = r.top + offset;
  const int midX = r.left + (r.right - r.left) / 2;
  // For {0, 0, 100, 60} and offset 10 the side corners lie at 10 + 50 / 2 = 35.
  const int midY = top + (r.bottom - r.top - offset) / 2;
  d->upper[0] = {midX, top};
  d->upper[1] = {r.left, midY};
  d->upper[2] = {r.right, midY};
  d->lower[0] = {midX, r.bottom};
  d->lower[1] = {r.left, midY};
  d->lower[2] = {r.right, midY};
}

bool IsInDiamond(const tag_diamond& d, const tagPOINT& p) {
  return IsInTriangle(d.upper[0], d.upper[1], d.upper[2], p) ||
         IsInTriangle(d.lower[0], d.lower[1], d.lower[2], p);
}

double ConvertLangID(int a, int b, int c) {
  // Computed in 64 bits to avoid int overflow; the sum stays below 2^53, so the double is exact.
  return static_cast<double>(int64_t{a} * 1000000 + int64_t{b} * 100 + c);
}

int LangTextID(int64_t id) {
  return id < INT_MIN || id > INT_MAX ? 0 : static_cast<int>(id);
}

int NumberSplit(int n, std::vector<int>& out) {
  // The unsigned magnitude also holds that of the smallest int.
  unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  std::vector<int> digits;
  // The body runs once even for 0, which gives the single digit 0.
  do {
    digits.push_back(static_cast<int>(magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  out.insert(out.end(), digits.rbegin(), digits.rend());
  return static_cast<int>(out.size());
}

int SplitPages(std::vector<tagPOINT>& pages, int pageSize, int total) {
  pages.clear();
  if (pageSize < 1 || total < 1) return 0;
  const int full = total / pageSize;
  const int rest = total % pageSize;
  for (int k = 0; k < full; ++k) pages.push_back({k * pageSize, k * pageSize + pageSize - 1});
  // 23 entries in pages of 10 end with the short page (20, 22).
  if (rest > 0) pages.push_back({full * pageSize, full * pageSize + rest - 1});
  return static_cast<int>(pages.size());
}
