// A window the desktop or a tool resizes, whatever the program's size hints
// say: smaller, larger (of another shape) and back, on both screens, with
// the frame skip on and off. The program keeps running; after each resize
// the window shows the whole picture the program holds, scaled to fit with
// its aspect kept and black bars beside it, also after frames shown only
// where they changed (with the skip on, the check of K5_FRAME_SKIP=check
// compares every frame with the frame drawn whole); and a click on the
// window reaches the control the window shows under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedServer.h"
#include "ShownWindow.h"
#include "SkipOrFailInCI.h"
#include "TestRoot.h"
#include "app/AppShell.h"
#include "core/GameGuide.h"
#include "core/GameApp.h"
#include "core/SystemDirector.h"
#include "core/scenes/BaseSceneController.h"
#include "engine/DrawProbe.h"
#include "engine/DrawQueue.h"
#include "engine/RenderDevice.h"
#include "hud/DlgMainMenu.h"
#include "platform/Clock.h"
#include "platform/GLView.h"
#include "ui/MyDialog.h"
#include "ui/TapReach.h"
#include "ui/UI.h"

#if !defined(__SANITIZE_ADDRESS__)

namespace windowresize_test {

// The newcomer's road to the world map (the one the walks and benchmarks
// include), its guide's first step closed; the main menu ready at its end.
std::string Road() {
  return "1 include " + testsupport::NewcomerRoad() + "\n43 wait guide\n43 tap 512 600\n44 wait scene 1\n44 wait 100 1002\n";
}
constexpr int kRoadFrames = 45;
constexpr int kStepMs = 33;  // the program's clock at each frame

// The main menu's settings button, and the settings it opens.
constexpr int kMenu = CDlgMainMenu::IDD;
constexpr int kSettingsButton = CDlgMainMenu::IDC_BTN_SETUP;
constexpr int kSettings = CDlgMainMenu::kDlgSystemSetting;

struct Case {
  int width, height;
  bool skip;
};

// A created dialog, null when there is none.
CMyDialog* Dialog(int dialog) {
  CUI* ui = dynamic_cast<CUI*>(GetUI());
  if (!ui) return nullptr;
  for (const auto& entry : ui->GetDialogs()) {
    if (entry.second && entry.second->GetTemplateID() == dialog) return entry.second;
  }
  return nullptr;
}

// The picture as a window of the fit shows it: each of the window's pixels
// takes the picture at its middle, weighing the four nearest pixels (GL's
// linear filtering; one pixel alone where the picture is not scaled);
// black beside the picture. RGBA, top row first.
std::vector<uint8_t> AsShown(const std::vector<uint8_t>& picture, const platform::PictureFit& fit) {
  std::vector<uint8_t> out(static_cast<size_t>(fit.windowWidth) * fit.windowHeight * 4, 0);
  const int w = fit.screenWidth, h = fit.screenHeight;
  const auto at = [&](int x, int y, int c) {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return static_cast<double>(picture[(static_cast<size_t>(y) * w + x) * 4 + c]);
  };
  for (int y = 0; y < fit.windowHeight; ++y) {
    for (int x = 0; x < fit.windowWidth; ++x) {
      uint8_t* px = &out[(static_cast<size_t>(y) * fit.windowWidth + x) * 4];
      px[3] = 255;
      if (x < fit.x || y < fit.y || x >= fit.x + fit.width || y >= fit.y + fit.height) continue;
      const double u = (x - fit.x + 0.5) * w / fit.width - 0.5;
      const double v = (y - fit.y + 0.5) * h / fit.height - 0.5;
      const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
      const double fu = u - u0, fv = v - v0;
      for (int c = 0; c < 3; ++c) {
        const double top = at(u0, v0, c) * (1 - fu) + at(u0 + 1, v0, c) * fu;
        const double bottom = at(u0, v0 + 1, c) * (1 - fu) + at(u0 + 1, v0 + 1, c) * fu;
        px[c] = static_cast<uint8_t>(std::lround(top * (1 - fv) + bottom * fv));
      }
    }
  }
  return out;
}

// How far two pictures of one size differ: the largest difference of a
// colour channel, and the pixels that differ at all.
struct Difference {
  int largest = 0;
  int pixels = 0;
  int firstX = -1, firstY = -1;
};
Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width) {
  Difference d;
  for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
    int most = 0;
    for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(int{a[i + c]} - int{b[i + c]}));
    if (most == 0) continue;
    if (d.pixels++ == 0) {
      d.firstX = static_cast<int>(i / 4 % width);
      d.firstY = static_cast<int>(i / 4 / width);
    }
    d.largest = std::max(d.largest, most);
  }
  return d;
}

std::string Describe(const Difference& d) {
  return std::to_string(d.pixels) + " pixels differ, by up to " + std::to_string(d.largest) + ", the first at (" +
         std::to_string(d.firstX) + ", " + std::to_string(d.firstY) + ")";
}

// The program in a window along the road, its clock stepped by each frame
// as headless, so that what the road leaves on the screen does not hang on
// how fast the machine drew it; then frames drawn one at a time, the clock
// stepped by each: the map's clouds, flames and clock go on, so frames
// change in part.
class ResizedWindow {
 public:
  ~ResizedWindow() { platform::ClockUseReal(); }

  void Launch(int width, int height, bool skip) {
    m_screenWidth = m_width = width;
    m_screenHeight = m_height = height;
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("K5_FRAME_SKIP", skip ? "check" : "0", 1);
    ASSERT_TRUE(m_server.StartWithFiles(testsupport::DemoScriptFiles(), 900, true));
    ASSERT_TRUE(m_server.PointClientHere());
    const std::string script = testsupport::DocDir() + "/road.input";
    ASSERT_TRUE(testsupport::WriteFile(script, Road()));
    app::AppOptions options;
    options.root = testsupport::RootDir();
    options.headless = false;
    options.screenWidth = width;
    options.screenHeight = height;
    options.input = script;
    options.frames = kRoadFrames;
    options.stepMs = kStepMs;
    options.steppedClock = true;
    m_shell = std::make_unique<app::CAppShell>(options);
    std::string error;
    ASSERT_TRUE(m_shell->Launch(error)) << error;
    ASSERT_EQ(m_shell->Run(), 0);
    ASSERT_NO_FATAL_FAILURE(FramesUntilSettled());
  }

  platform::IGLView* View() { return m_shell->View(); }

  void Frame() {
    std::vector<platform::ViewTouch> touches;
    std::vector<platform::ViewText> text;
    View()->PollInput(touches, text);
    for (const platform::ViewTouch& t : touches) m_shell->TranslateEvent(t);
    m_shell->DrawView();
    platform::ClockAdvanceMs(kStepMs);
  }

  // Resizes the window from outside the program, as a window manager would.
  bool Resize(int width, int height) {
    if (!testsupport::ResizeShownWindow(m_width, m_height, width, height)) return false;
    m_width = width;
    m_height = height;
    return true;
  }

  // Frames until the window has heard of its size (among its events).
  void FramesUntilResized() {
    for (int i = 0; i < 30 && (View()->DrawableWidth() != m_width || View()->DrawableHeight() != m_height); ++i)
      Frame();
    ASSERT_EQ(View()->DrawableWidth(), m_width);
    ASSERT_EQ(View()->DrawableHeight(), m_height);
  }

  // What the window shows now is what it shows after the picture the
  // program holds (as a screenshot keeps it) is shown whole, and that is
  // the picture scaled to fit (filtering rounds its weights: a level or two
  // apart).
  void ExpectShowsThePicture() {
    const std::vector<uint8_t> shown = testsupport::ShownWindowPicture(m_width, m_height);
    View()->CaptureNextFrame();
    ASSERT_TRUE(Device_Present(true));
    const std::vector<uint8_t> shownWhole = testsupport::ShownWindowPicture(m_width, m_height);
    const std::vector<uint8_t> picture = View()->LastFrame();
    ASSERT_EQ(picture.size(), static_cast<size_t>(m_screenWidth) * m_screenHeight * 4) << "the program's picture";
    ASSERT_EQ(shown.size(), static_cast<size_t>(m_width) * m_height * 4) << "no window of that size";
    ASSERT_EQ(shownWhole.size(), shown.size());
    const Difference parts = Compare(shown, shownWhole, m_width);
    EXPECT_EQ(parts.pixels, 0) << "shown in part: " << Describe(parts);
    const platform::PictureFit fit = View()->Fit();
    const Difference off = Compare(shownWhole, AsShown(picture, fit), m_width);
    EXPECT_LE(off.largest, fit.Scaled() ? 2 : 0) << "against the picture scaled to fit: " << Describe(off);
  }

  // Frames until the world map's veil has lifted and the login's alert has
  // passed: while either fades, every frame changes throughout and is drawn
  // whole (and the alert takes touches). Both count the program's clock or
  // its frames, never the machine's speed.
  void FramesUntilSettled() {
    const auto fading = [] {
      const auto* scene = dynamic_cast<const CBaseSceneController*>(CSystemDirector::getActiveScene());
      return getGameApp()->AlertOnScreen() || (scene && scene->IsFading());
    };
    for (int i = 0; i < 600 && fading(); ++i) Frame();
    ASSERT_FALSE(getGameApp()->AlertOnScreen()) << "the alert is still on the screen";
    ASSERT_FALSE(fading()) << "the scene's veil is still lifting";
  }

  // A click where the window shows the main menu's settings button opens
  // the settings.
  void ExpectClickOpensSettings() {
    // The guide's pending step would take the touch for itself too.
    getCGameGuide()->NoGuide();
    CMyDialog* menu = Dialog(kMenu);
    ASSERT_TRUE(menu && menu->isVisible());
    ASSERT_FALSE(GetUI()->IsDlgVisible(kSettings));
    CWndObject* button = menu->GetDlgItem(kSettingsButton);
    ASSERT_NE(button, nullptr);
    const K5_POS at = TapPoint(button);
    CWndObject* hit = nullptr;
    ASSERT_TRUE(TapReaches(button, at, hit)) << "the button is covered by " << TapName(hit);
    const platform::PictureFit fit = View()->Fit();
    const int x = fit.x + (2 * at.x + 1) * fit.width / (2 * m_screenWidth);
    const int y = fit.y + (2 * at.y + 1) * fit.height / (2 * m_screenHeight);
    // Down and up in frames apart, as a person clicks.
    ASSERT_TRUE(testsupport::PressShownWindow(m_width, m_height, x, y, true));
    Frame();
    Frame();
    ASSERT_TRUE(testsupport::PressShownWindow(m_width, m_height, x, y, false));
    for (int i = 0; i < 60 && !GetUI()->IsDlgVisible(kSettings); ++i) Frame();
    EXPECT_TRUE(GetUI()->IsDlgVisible(kSettings)) << "the click at (" << x << ", " << y << ") of the window, over the "
                                                  << "screen's (" << at.x << ", " << at.y << ")";
  }

  int Width() const { return m_width; }
  int Height() const { return m_height; }

 private:
  testsupport::ScriptedServer m_server;
  std::unique_ptr<app::CAppShell> m_shell;
  int m_screenWidth = 0, m_screenHeight = 0;
  int m_width = 0, m_height = 0;  // the window's
};

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

class WindowResize : public ::testing::TestWithParam<Case> {};

TEST_P(WindowResize, ShowsTheWholePictureScaledAndTakesClicksWhereItShows) {
  if (!HasDisplay()) {
    SKIP_OR_FAIL_IN_CI("no X display");
  }
  const Case c = GetParam();
  ResizedWindow window;
  ASSERT_NO_FATAL_FAILURE(window.Launch(c.width, c.height, c.skip));
  int screenWidth = 0, screenHeight = 0;
  testsupport::ShownScreenSize(screenWidth, screenHeight);
  struct Size {
    int width, height;
  };
  // Half the size; larger and wider than the screen's shape (bars beside
  // the picture), within the display; and back.
  const Size sizes[] = {{c.width / 2, c.height / 2},
                        {std::min(c.width * 3 / 2, screenWidth), std::min(c.height * 9 / 8, screenHeight)},
                        {c.width, c.height}};
  for (const Size& size : sizes) {
    SCOPED_TRACE("resized from " + std::to_string(window.Width()) + "x" + std::to_string(window.Height()) + " to " +
                 std::to_string(size.width) + "x" + std::to_string(size.height));
    const FrameRecordStats before = DrawQueue_GetFrameRecordStats();
    ASSERT_TRUE(window.Resize(size.width, size.height));
    ASSERT_NO_FATAL_FAILURE(window.FramesUntilResized());
    for (int i = 0; i < 20; ++i) window.Frame();
    if (c.skip) {
      const FrameRecordStats after = DrawQueue_GetFrameRecordStats();
      // The first frame was drawn whole, later ones in part, each as if
      // drawn whole.
      EXPECT_GT(after.wholeFrames, before.wholeFrames);
      EXPECT_GT(after.partFrames, before.partFrames) << "no frame was shown in part";
      EXPECT_EQ(after.mismatchedFrames, 0u) << "the first frame drawn wrongly: " << after.firstMismatch;
    }
    ASSERT_NO_FATAL_FAILURE(window.ExpectShowsThePicture());
    if (size.width < c.width) ASSERT_NO_FATAL_FAILURE(window.ExpectClickOpensSettings());
  }
}

// A probe whose first layer of the frame resizes the window: the desktop
// resizes it while the program draws, after the frame's events were read.
class ResizeWhileDrawn : public IDrawProbe {
 public:
  ResizeWhileDrawn(ResizedWindow& window, int width, int height) : m_window(window), m_width(width), m_height(height) {}
  void Layer(const char*, const void*) override {
    if (!m_done) m_resized = m_window.Resize(m_width, m_height);
    m_done = true;
  }
  void Drawn(const K5_RECT&) override {}
  bool Resized() const { return m_resized; }

 private:
  ResizedWindow& m_window;
  int m_width, m_height;
  bool m_done = false, m_resized = false;
};

TEST(WindowResizeWhileDrawn, KeepsRunningAndShowsThePicture) {
  if (!HasDisplay()) {
    SKIP_OR_FAIL_IN_CI("no X display");
  }
  ResizedWindow window;
  ASSERT_NO_FATAL_FAILURE(window.Launch(1024, 768, true));
  // A frame shown whole after a resize; then, while the next is drawn (to
  // be shown in part), the window is made smaller still.
  ASSERT_TRUE(window.Resize(800, 600));
  ASSERT_NO_FATAL_FAILURE(window.FramesUntilResized());
  const FrameRecordStats before = DrawQueue_GetFrameRecordStats();
  ResizeWhileDrawn probe(window, 400, 300);
  SetDrawProbe(&probe);
  window.Frame();
  SetDrawProbe(nullptr);
  ASSERT_TRUE(probe.Resized());
  EXPECT_GT(DrawQueue_GetFrameRecordStats().partFrames, before.partFrames) << "the frame was not shown in part";
  ASSERT_NO_FATAL_FAILURE(window.FramesUntilResized());
  for (int i = 0; i < 5; ++i) window.Frame();
  ASSERT_NO_FATAL_FAILURE(window.ExpectShowsThePicture());
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowResize,
                         ::testing::Values(Case{1024, 768, true}, Case{1024, 768, false}, Case{480, 320, true},
                                           Case{480, 320, false}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  (info.param.skip ? "Skip" : "NoSkip");
                         });

}  // namespace windowresize_test

#endif
