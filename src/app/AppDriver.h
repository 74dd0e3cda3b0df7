#pragma once
// The program's driver: makes the GL view (window or headless), runs frames
// at the game's pace until the window closes or the frame count is reached,
// and writes a screenshot of the last frame when asked. With a dialog id it
// starts the engine on the view and shows that one dialog, with touches and
// typed text going to the dialog layer.
#include <string>

namespace app {

struct DriverOptions {
  std::string root;          // holds App (the bundle) and Documents
  int screenWidth = 1024;
  int screenHeight = 768;
  bool headless = false;
  int frames = 0;            // 0: until the window closes
  std::string screenshot;    // PNG of the last frame, when not empty
  int dialogId = 0;          // not 0: run the engine and show this dialog alone
};

int RunDriver(const DriverOptions& options);

}  // namespace app
