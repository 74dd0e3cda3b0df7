#pragma once
// Services of the rest of the game that the toolkit calls: the screen size
// of the game's data tables and the number pad. The game installs its own at
// start-up; until then the screen size comes from the renderer and there is
// no number pad.
#include <functional>

class INumPad;

struct UIServices {
  std::function<int()> screenWidth;
  std::function<int()> screenHeight;
  // The single number pad; may answer null, and the native text field then
  // opens instead.
  std::function<INumPad*()> numPad;
};

UIServices& GetUIServices();

// The number pad of the game, or null when there is none.
INumPad* GetNumPad();

// True when the game's screen is 1024 pixels wide: tablet art, tablet dialog
// positions and the tablet layout file, and dialogs never slide.
bool isIPAD();

// The layouts are written for the 1024 x 768 screen and scaled to 480 x 320
// for any other (the bundle step writes both files): a distance in pixels
// that belongs to a layout, such as how far a panel folds away, scales with
// it. Rounded as the bundle step rounds (halves to even).
int LayoutX(int pixels);
int LayoutY(int pixels);
