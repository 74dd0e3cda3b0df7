#pragma once
// The client's command line. Scripts and tests outside the program rely on
// these names; README.md lists them.
#include <string>
#include <vector>

namespace app {

struct ScreenshotAt {
  int frame = 0;  // frames count from 1
  std::string path;
};

struct AppOptions {
  std::string root;  // holds App (the bundle) and Documents
  int screenWidth = 1024;
  int screenHeight = 768;
  bool headless = false;
  int frames = 0;     // 0: until the window closes (a headless run: 1)
  int stepMs = 33;    // headless: the clock's advance per frame
  // A window's frames step the clock as headless ones do, and are not held
  // to 30 a second: the same input draws the same frames however fast the
  // machine draws (tests; a person's window follows the real clock).
  bool steppedClock = false;
  std::string input;  // script of input events
  std::string screenshot;  // PNG of the last frame
  std::vector<ScreenshotAt> screenshotsAt;
  int dialogId = 0;  // shown over the scene after start-up
  bool help = false;
};

// Fills options from argv (defaults stay for what is not given). False with
// a one-line error for an unknown option, a missing or malformed value.
bool ParseCommandLine(int argc, const char* const* argv, AppOptions& options, std::string& error);

const char* UsageText();

}  // namespace app
