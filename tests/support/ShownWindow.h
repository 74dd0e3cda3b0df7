#pragma once
// What the X server of DISPLAY shows: the picture of a top-level window, as
// a person (or a screen grab) sees it, not as the program drew it. Each
// helper finds the window by its size among those this process made, and
// has the server keep the window's picture from then on while other windows
// cover it (its backing store): pictures are read once the program has
// drawn it again (after SpoilShownWindow or ResizeShownWindow).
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

// Moves the mapped top-level window of the given size to the screen's top
// left and gives it another size, as a desktop's window manager or a tool
// would (the program's size hints aside); false when there is none. The
// server has done it when this returns.
bool ResizeShownWindow(int width, int height, int newWidth, int newHeight);

// The mouse's first button pressed (down) or let go at a point of the
// mapped top-level window of the given size (window pixels from its top
// left), the pointer moved there first, sent to the window as the server
// sends a person's; false when there is none.
bool PressShownWindow(int width, int height, int x, int y, bool down);

// The size of the display's screen; 0, 0 without a display.
void ShownScreenSize(int& width, int& height);

}  // namespace testsupport
