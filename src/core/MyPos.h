#pragma once
// Integer point and size of the game code, in screen or world pixels.
#include <cstdint>

struct CMyPos {
  int32_t x = 0;
  int32_t y = 0;
};

struct CMySize {
  int32_t width = 0;
  int32_t height = 0;
};
