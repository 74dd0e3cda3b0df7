// The window view's input: the mouse as one finger with its previous point,
// and typed text with the return and backspace keys, in order.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "SharedProcess.h"
#include "SkipOrFailInCI.h"
#include "platform/GLView.h"

namespace glviewinput_test {

void PushFinger(Uint32 type, float x, float y, float dx = 0, float dy = 0) {
  SDL_Event e = {};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.dx = dx;
  e.tfinger.dy = dy;
  SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key) {
  SDL_Event e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

void PushText(const char* utf8) {
  SDL_Event e = {};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
  SDL_PushEvent(&e);
}

// A 1024 x 768 window of SDL's offscreen driver, what it posted itself
// already read; null when there is none.
std::unique_ptr<platform::IGLView> OffscreenWindow() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::GLViewConfig config;
  config.headless = false;
  auto view = platform::CreateGLView(config);
  std::vector<platform::ViewTouch> touches;
  std::vector<platform::ViewText> text;
  if (view) view->PollInput(touches, text);
  return view;
}

SHARES_A_PROCESS(GLViewInput);

TEST(GLViewInput, WindowReportsFingersAndTypedText) {
  auto view = OffscreenWindow();
  if (!view) SKIP_OR_FAIL_IN_CI("no offscreen SDL video");
  std::vector<platform::ViewTouch> touches;
  std::vector<platform::ViewText> text;

  PushFinger(SDL_FINGERDOWN, 0.5f, 0.25f);
  PushFinger(SDL_FINGERMOTION, 0.5f + 64.0f / 1024, 0.25f, 64.0f / 1024, 0);
  PushFinger(SDL_FINGERUP, 0.5f + 64.0f / 1024, 0.25f);
  PushText("a\xE4\xB8\xAD");
  PushKey(SDLK_BACKSPACE);
  PushKey(SDLK_RETURN);
  PushKey(SDLK_a);  // ordinary keys arrive as text, not as keys
  ASSERT_TRUE(view->PollInput(touches, text));

  ASSERT_EQ(touches.size(), 3u);
  EXPECT_EQ(touches[0].state, 0);
  EXPECT_EQ(touches[0].x, 512);
  EXPECT_EQ(touches[0].y, 192);
  EXPECT_EQ(touches[0].prevX, 512);
  EXPECT_EQ(touches[1].state, 1);
  EXPECT_EQ(touches[1].x, 576);
  EXPECT_EQ(touches[1].prevX, 512);
  EXPECT_EQ(touches[2].state, 2);
  EXPECT_EQ(touches[2].prevX, 576);
  ASSERT_EQ(text.size(), 3u);
  EXPECT_EQ(text[0].kind, platform::ViewText::kText);
  EXPECT_EQ(text[0].utf8, "a\xE4\xB8\xAD");
  EXPECT_EQ(text[1].kind, platform::ViewText::kBackspace);
  EXPECT_EQ(text[2].kind, platform::ViewText::kReturn);
}

// The window resized to a wider shape than the screen's: the picture lies
// scaled in its middle with bars beside it. A finger comes as a fraction of
// the window: it reaches the screen point the window shows under it; one
// that begins on a bar touches nothing, to its end; one that leaves the
// picture goes on along its edge.
TEST(GLViewInput, FingersOfAResizedWindowLandWhereThePictureShows) {
  auto view = OffscreenWindow();
  if (!view) SKIP_OR_FAIL_IN_CI("no offscreen SDL video");
  std::vector<platform::ViewTouch> touches;
  std::vector<platform::ViewText> text;

  // 1200 x 600: the picture 800 x 600 from x 200.
  SDL_Event resized = {};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resized.window.data1 = 1200;
  resized.window.data2 = 600;
  SDL_PushEvent(&resized);
  PushFinger(SDL_FINGERDOWN, 100.0f / 1200, 0.5f);  // on the left bar
  PushFinger(SDL_FINGERMOTION, 300.0f / 1200, 0.5f, 200.0f / 1200, 0);
  PushFinger(SDL_FINGERUP, 300.0f / 1200, 0.5f);
  PushFinger(SDL_FINGERDOWN, 600.0f / 1200, 150.0f / 600);  // on the picture
  PushFinger(SDL_FINGERMOTION, 1100.0f / 1200, 150.0f / 600, 500.0f / 1200, 0);  // onto the right bar
  PushFinger(SDL_FINGERUP, 1100.0f / 1200, 150.0f / 600);
  ASSERT_TRUE(view->PollInput(touches, text));
  EXPECT_EQ(view->DrawableWidth(), 1200);
  EXPECT_EQ(view->DrawableHeight(), 600);

  ASSERT_EQ(touches.size(), 3u);
  EXPECT_EQ(touches[0].state, 0);
  EXPECT_EQ(touches[0].x, 512);  // (600 - 200) * 1024 / 800
  EXPECT_EQ(touches[0].y, 192);  // 150 * 768 / 600
  EXPECT_EQ(touches[1].state, 1);
  EXPECT_EQ(touches[1].x, 1023);
  EXPECT_EQ(touches[1].prevX, 512);
  EXPECT_EQ(touches[2].state, 2);
  EXPECT_EQ(touches[2].x, 1023);
}

}  // namespace glviewinput_test
