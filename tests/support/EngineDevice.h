#pragma once
// The engine's drawing device on a GL view (headless unless asked), started
// the way the game starts it (landscape orientation 3 on a portrait buffer),
// and small helpers to read what was drawn.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace platform {
class IGLView;
}

namespace testsupport {

// Opens the file system on the test root's bundle, creates the view (screen
// width x height, landscape; headless, or a window of SDL's video driver)
// and starts the device on it; false when no GL context can be made.
bool StartEngineDevice(int screenWidth = 1024, int screenHeight = 768, bool headless = true);
platform::IGLView* EngineView();

// A landscape frame, RGBA, top row first.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  uint32_t At(int x, int y) const;  // 0xRRGGBBAA
  int Count(uint32_t rgb) const;    // pixels of that 0xRRGGBB colour
  // Bounding box (left, top, right, bottom exclusive) of the pixels of that
  // colour; all -1 when there is none.
  struct Box {
    int left = -1, top = -1, right = -1, bottom = -1;
    bool operator==(const Box& o) const {
      return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
  };
  Box BoxOf(uint32_t rgb) const;
};

// gtest output of a box: (left, top)-(right, bottom).
void PrintTo(const Frame::Box& box, std::ostream* os);

// Ends the frame (End3D, Flip) and returns what the player would see.
Frame PresentFrame();
// Ends the frame without reading it back: for loops that step the game
// through many frames and look at none of their pixels (reading a frame back
// costs more than drawing it).
void FinishFrame();
// Begin3D and a clear to transparent black.
void BeginFrame();

// The engine's log of today (the documents folder's day file).
std::string ReadTodaysLog();

// Picture fixtures.
bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// An uncompressed 32-bit TGA, top row first.
bool WriteRgbaTga(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// width x height texels of one 0xRRGGBBAA colour.
std::vector<uint8_t> SolidRgba(int width, int height, uint32_t rgba);

}  // namespace testsupport
