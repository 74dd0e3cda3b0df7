// The window view's input: the mouse as one finger with its previous point,
// and typed text with the return and backspace keys, in order.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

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

SHARES_A_PROCESS(GLViewInput);

TEST(GLViewInput, WindowReportsFingersAndTypedText) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::GLViewConfig config;
  config.headless = false;
  auto view = platform::CreateGLView(config);
  if (!view) SKIP_OR_FAIL_IN_CI("no offscreen SDL video");
  std::vector<platform::ViewTouch> touches;
  std::vector<platform::ViewText> text;
  view->PollInput(touches, text);  // whatever the window itself posted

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

}  // namespace glviewinput_test
