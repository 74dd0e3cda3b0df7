#pragma once
// CAlphaMask: a picture's 1-bit hit mask from a .MSK file. The file has no
// header: exactly ceil(width * height / 8) bytes, pixel n = x + y * width
// at bit n % 8 (least significant first) of byte n / 8; 1 is touchable.
// Width and height are the picture's frame size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/K5Types.h"

class CAlphaMask {
 public:
  // Reads the file through the engine's data files (loose files, then
  // packages). False, with nothing kept, when it is missing or its length
  // is not the one the size asks for.
  bool Load(K5_SIZE size, const char* file);
  bool LoadFromMemory(K5_SIZE size, const uint8_t* data, size_t length);

  // Points outside the mask are transparent.
  bool IsTransparent(K5_POS point) const;

  int Width() const { return m_width; }
  int Height() const { return m_height; }

  static size_t ExpectedBytes(K5_SIZE size);

 private:
  std::vector<uint8_t> m_bits;
  int m_width = 0;
  int m_height = 0;
};
