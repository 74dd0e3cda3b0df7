#pragma once
// Touches as the device reports them: points of its portrait view. The game
// turns them into landscape screen pixels by the interface orientation; a
// desktop window, which shows the landscape screen, turns its pixels back
// into the view points the device would have reported.

namespace platform {

struct ViewPoint {
  float x = 0;
  float y = 0;
};

// The view point of landscape screen pixel (x, y). Orientation 3 is the
// device turned with its home button to the right; any other value the
// opposite landscape orientation.
ViewPoint ScreenToViewPoint(int x, int y, int orientation, int screenWidth, int screenHeight);

}  // namespace platform
