#include "platform/ViewPoint.h"

namespace platform {

ViewPoint ScreenToViewPoint(int x, int y, int orientation, int screenWidth, int screenHeight) {
  ViewPoint p;
  if (orientation == 3) {
    // The game takes screen x from the view's y and screen y from height
    // minus the view's x.
    p.x = static_cast<float>(screenHeight - y);
    p.y = static_cast<float>(x);
  } else {
    p.x = static_cast<float>(y);
    p.y = static_cast<float>(screenWidth - x);
  }
  return p;
}

}  // namespace platform
