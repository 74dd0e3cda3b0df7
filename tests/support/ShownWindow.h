#pragma once
// What the X server of DISPLAY shows: the picture of a top-level window, as
// a person (or a screen grab) sees it, not as the program drew it.
#include <cstdint>
#include <vector>

namespace testsupport {

// The mapped top-level window of the given size: RGBA, rows top first;
// empty when there is no display or no such window.
std::vector<uint8_t> ShownWindowPicture(int width, int height);

// Paints the mapped top-level window of the given size black and makes the
// server tell its program that the window must be drawn again (an expose),
// as when a window that covered it goes; false when there is none.
bool SpoilShownWindow(int width, int height);

}  // namespace testsupport
