#pragma once
// A sum or difference of numbers a reply gives, worked out in 64 bits and
// held within the int range: a count or limit past the range stays at its
// nearest end, as the numbers read from replies do, instead of wrapping.
#include <climits>
#include <cstdint>

inline int HeldInt(int64_t n) {
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

// A real number (a time given as one) the same way; not a number is 0.
inline int HeldIntOfReal(double d) {
  if (!(d == d)) return 0;
  if (d >= 2147483647.0) return INT_MAX;
  if (d <= -2147483648.0) return INT_MIN;
  return static_cast<int>(d);
}
