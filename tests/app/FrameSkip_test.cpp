// A frame the same as the one before is neither drawn nor shown, and a frame
// that changed only in part is drawn only within the box of what changed,
// over the picture kept from the frame before. Walked along a script with a
// blinking caret, typed text (glyphs uploaded into a glyph texture while the
// frame is drawn), dialogs that come and go, the world map dragged (every
// sprite moves) and still stretches, each frame is drawn both ways (the
// check of K5_FRAME_SKIP=check: as the skip draws it, then whole) and the
// two pictures must be the same, pixel for pixel, on every frame; the skip
// must also have kept still frames and drawn changed ones in part. In a
// window on an X display, after frames shown only where they changed, the
// X server must show the picture the program holds, read back as a
// screenshot reads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ScriptedServer.h"
#include "ShownWindow.h"
#include "SkipOrFailInCI.h"
#include "TestRoot.h"
#include "app/AppShell.h"
#include "engine/DrawQueue.h"
#include "engine/RenderDevice.h"
#include "platform/GLView.h"

#if !defined(__SANITIZE_ADDRESS__)

namespace frameskip_test {

// The road into the game, with a still stretch while the account box has
// the keyboard (its caret blinks), the world map held still and then
// dragged, and held still again.
const char kWalk[] = R"(1 wait 134 1011
1 click 134 1004
1 key clear
1 text my name
40 click 134 1005
40 key clear
40 text my password
41 click 134 1011
42 wait 259 1030
42 click 259 1030
43 wait 136 1017
43 click 136 1017
44 wait 135 1018
44 click 135 1007
44 text Lord of the hills
45 click 135 1018
46 wait scene 1
46 wait guide
47 tap 512 600
48 wait scene 1
80 down 500 400
81 move 520 400
82 move 560 410
83 move 600 420
84 up 600 420
110 wait scene 1
)";
constexpr int kFrames = 111;

struct Walked {
  int status = -1;
  std::string said;
  FrameRecordStats stats;
  std::vector<uint8_t> screenshot;  // in a window: the picture held at the end, as a screenshot reads it
  std::vector<uint8_t> shown;       // what the X server shows then
};

Walked Walk(bool headless, int width, int height) {
  Walked w;
  setenv("K5_FRAME_SKIP", "check", 1);
  testsupport::ScriptedServer server;
  EXPECT_TRUE(server.StartWithFiles(testsupport::DemoScriptFiles(), 900, true));
  EXPECT_TRUE(server.PointClientHere());
  const std::string script = testsupport::DocDir() + "/walk.input";
  EXPECT_TRUE(testsupport::WriteFile(script, kWalk));
  app::AppOptions options;
  options.root = testsupport::RootDir();
  options.headless = headless;
  options.screenWidth = width;
  options.screenHeight = height;
  options.input = script;
  options.frames = kFrames;
  // A window's frames too step the clock: the caret blinks, and the alert
  // fades, in the same frames however fast the machine draws them.
  options.steppedClock = true;
  app::CAppShell shell(options);
  std::string error;
  if (!shell.Launch(error)) {
    w.said = error;
    return w;
  }
  testing::internal::CaptureStderr();
  w.status = shell.Run();
  w.said = testing::internal::GetCapturedStderr();
  w.stats = DrawQueue_GetFrameRecordStats();
  if (!headless) {
    // Uncovered, the window is drawn again whole, though its frames change
    // only in part: a few more frames after the window lost its picture.
    EXPECT_TRUE(testsupport::SpoilShownWindow(width, height));
    for (int i = 0; i < 5; ++i) {
      std::vector<platform::ViewTouch> touches;
      shell.View()->PollEvents(touches);
      shell.DrawView();
    }
    // What the X server shows after frames shown in part, then the picture
    // the program holds, read back as a screenshot is (shown whole).
    w.shown = testsupport::ShownWindowPicture(width, height);
    shell.View()->CaptureNextFrame();
    Device_Present(true);
    w.screenshot = shell.View()->LastFrame();
  }
  return w;
}

void ExpectSkipsRightly(const Walked& w) {
  EXPECT_EQ(w.status, 0) << w.said;
  const FrameRecordStats& s = w.stats;
  // Every frame of the walk, waits' frames too, was checked, or drawn
  // whole straight away while the record rested (the map dragged).
  EXPECT_GE(s.checkedFrames + s.restedFrames, static_cast<unsigned>(kFrames) * 9 / 10);
  EXPECT_EQ(s.mismatchedFrames, 0u) << "the first frame drawn wrongly: " << s.firstMismatch << " of "
                                    << s.checkedFrames << ", " << s.mismatchedBytes << " bytes differ in all";
  // The skip did its work: still frames kept, changed frames drawn in part.
  EXPECT_GT(s.keptFrames, 10u);
  EXPECT_GT(s.partFrames, 5u);
}

class FrameSkipWalk : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(FrameSkipWalk, HeadlessEveryFrameAsIfDrawnWhole) {
  ExpectSkipsRightly(Walk(true, GetParam().first, GetParam().second));
}

TEST_P(FrameSkipWalk, WindowEveryFrameAsIfDrawnWholeAndShown) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) SKIP_OR_FAIL_IN_CI("no X display");
  setenv("SDL_VIDEODRIVER", "x11", 1);
  const auto [width, height] = GetParam();
  const Walked w = Walk(false, width, height);
  ExpectSkipsRightly(w);
  // The walk ends with frames shown only where they changed (a cloud
  // drifting), after the window lost what it showed: the X server shows the
  // whole picture the program holds.
  ASSERT_EQ(w.screenshot.size(), static_cast<size_t>(width) * height * 4);
  ASSERT_EQ(w.shown.size(), w.screenshot.size()) << "no window of that size on the display";
  int differing = 0;
  for (size_t i = 0; i < w.shown.size(); i += 4) {
    differing += w.shown[i] != w.screenshot[i] || w.shown[i + 1] != w.screenshot[i + 1] ||
                 w.shown[i + 2] != w.screenshot[i + 2];
  }
  EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, FrameSkipWalk,
                         ::testing::Values(std::make_pair(1024, 768), std::make_pair(480, 320)),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace frameskip_test

#endif
