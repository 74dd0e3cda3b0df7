#pragma once
// The engine's small shared records: screen points, rectangles and sizes in
// pixels.
#include <cstdint>

struct K5_POS {
  int32_t x;
  int32_t y;
};

// Width is right - left, height bottom - top.
struct K5_RECT {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

struct K5_SIZE {
  int32_t width;
  int32_t height;
};
