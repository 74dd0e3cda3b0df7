#pragma once
// Number helpers of the map code: truncation toward zero that stays defined
// for values beyond the int range (a scale of 0 or a huge offset), and the
// screen extents the map code works with.
#include <cmath>
#include <cstdint>
#include <limits>

namespace mapmath {

inline int32_t Trunc(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// Rounds down (toward minus infinity), also below zero.
inline int32_t FloorDiv(int32_t v, int32_t d) {
  int32_t q = v / d;
  if ((v % d != 0) && ((v < 0) != (d < 0))) --q;
  return q;
}

// The landscape screen's horizontal (SW) and vertical (SH) extents as the
// system object reports them: its height and its width.
int32_t ScreenExtentX();
int32_t ScreenExtentY();

}  // namespace mapmath
