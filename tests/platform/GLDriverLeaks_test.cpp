// A window closed leaves the leak checker nothing to report of the GL
// driver's own blocks, on SDL's offscreen driver and on X, and a block of
// ours lost beside it is still reported. Only the sanitizer build has a leak
// checker to ask.
#if defined(__SANITIZE_ADDRESS__)
#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "LostBlock.h"
#include "SkipOrFailInCI.h"
#include "platform/GLView.h"

namespace gldriverleaks_test {

struct WindowKind {
  const char* name;
  const char* videoDriver;  // SDL's choice; x11 needs the run's display
};

void PrintTo(const WindowKind& kind, std::ostream* out) { *out << kind.name; }

class GLDriverLeaks : public ::testing::TestWithParam<WindowKind> {
 protected:
  // Opens a window with its context and closes it again, as a run does.
  void OpenAndCloseWindow() {
    const WindowKind& kind = GetParam();
    if (std::string(kind.videoDriver) == "x11" && !std::getenv("DISPLAY")) SKIP_OR_FAIL_IN_CI("no X display");
    setenv("SDL_VIDEODRIVER", kind.videoDriver, 1);
    platform::GLViewConfig config;
    config.headless = false;
    auto view = platform::CreateGLView(config);
    if (!view) SKIP_OR_FAIL_IN_CI(std::string("no window on ") + kind.videoDriver);
    ASSERT_TRUE(view->MakeCurrent());
  }
};

TEST_P(GLDriverLeaks, AClosedWindowLeavesNothingToReport) {
  OpenAndCloseWindow();
  if (HasFatalFailure() || IsSkipped()) return;
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the leak checker reported the blocks above";
}

TEST_P(GLDriverLeaks, ALostBlockOfOursIsStillReported) {
  OpenAndCloseWindow();
  if (HasFatalFailure() || IsSkipped()) return;
  const uintptr_t lost = testsupport::LoseABlock();
  EXPECT_NE(__lsan_do_recoverable_leak_check(), 0) << "a block of ours was lost and not reported";
  testsupport::FreeLostBlock(lost);
}

INSTANTIATE_TEST_SUITE_P(Windows, GLDriverLeaks,
                         ::testing::Values(WindowKind{"offscreen", "offscreen"}, WindowKind{"x11", "x11"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace gldriverleaks_test
#endif
