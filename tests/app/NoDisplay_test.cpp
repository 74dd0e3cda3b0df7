// A window asked for on a display that no server holds (one closed, a typo)
// ends the start with one line naming the display, where the program once
// drew where nobody saw and ended as if all went well; SDL's drivers that
// show nothing serve only a run that names them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "TestRoot.h"

namespace no_display_test {

// A display number whose socket and lock no X server holds.
std::string FreeDisplay() {
  for (int n = 917; n < 1000; ++n) {
    const std::string number = std::to_string(n);
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + number) && !std::filesystem::exists("/tmp/.X" + number + "-lock"))
      return ":" + number;
  }
  return "";
}

testsupport::CommandOutcome RunOn(const std::string& display, const std::string& videoDriver) {
  std::string env = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + display;
  if (!videoDriver.empty()) env += " SDL_VIDEODRIVER=" + videoDriver;
  return testsupport::RunCommand(env + " " + testsupport::BinaryDir() + "/k5client --frames 2 --root " +
                                 testsupport::RootDir() + " 2>&1 >/dev/null");
}

TEST(NoDisplay, AWindowOnADisplayNobodyHoldsEndsTheStartNamingIt) {
  const std::string display = FreeDisplay();
  ASSERT_FALSE(display.empty());
  const testsupport::CommandOutcome run = RunOn(display, "");
  EXPECT_EQ(run.status, 1) << run.said;
  EXPECT_EQ(std::count(run.said.begin(), run.said.end(), '\n'), 1) << run.said;
  EXPECT_EQ(run.said.rfind("k5client: cannot open the display " + display + ": ", 0), 0u) << run.said;
}

TEST(NoDisplay, TheOffscreenDriverServesARunThatNamesIt) {
  const testsupport::CommandOutcome run = RunOn(FreeDisplay(), "offscreen");
  EXPECT_EQ(run.status, 0) << run.said;
}

}  // namespace no_display_test
