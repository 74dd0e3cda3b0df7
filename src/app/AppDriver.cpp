/*
 * Sets up the folders and the GL view, then takes one of two courses: with a dialog id the engine
 * starts on the view, otherwise a bare framebuffer is cleared to black and presented. Both loops
 * poll input, draw, show the frame and wait for the pacer, and both stop when polling returns
 * false or the frame count is reached. The screenshot is saved after the loop. The result is 0 on
 * success, 1 for a failed start or an unwritten screenshot, and 2 for an unregistered dialog id.
 */
#include "app/AppDriver.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "core/Action.h"
#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "engine/GameDataSet.h"
#include "engine/MyBitmap.h"
#include "platform/Clock.h"
#include "platform/EditViewImpl.h"
#include "platform/GLExt.h"
#include "platform/GLView.h"
#include "platform/Paths.h"
#include "ui/Caption.h"
#include "ui/EngineUIRenderer.h"
#include "ui/KeyboardBridge.h"
#include "ui/UI.h"

namespace app {
namespace {

constexpr int kFrameMs = 33;  // 30 frames a second

// Joins the two parts of the reading and drops the fraction of a millisecond: 12 s and 345678 us
// give 12345.
int64_t NowMs() {
  const platform::ClockReading r = platform::ClockNow();
  return r.seconds * 1000 + r.microseconds / 1000;
}

// The view's layer as the engine uses it: a framebuffer object whose colour
// renderbuffer takes the layer's portrait storage.
class LayerFramebuffer {
 public:
  // The order matters: GL calls act on what is bound, so both objects are bound before the view
  // gives the renderbuffer its storage and before it is attached. False when there is no storage
  // or the framebuffer is incomplete.
  bool Create(platform::IGLView& view) {
    const platform::GLExt& ext = platform::GetGLExt();
    ext.GenFramebuffers(1, &m_framebuffer);
    ext.BindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
    ext.GenRenderbuffers(1, &m_colour);
    ext.BindRenderbuffer(GL_RENDERBUFFER_OES, m_colour);
    if (!view.RenderbufferStorage()) return false;
    ext.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, m_colour);
    glViewport(0, 0, view.LayerWidth(), view.LayerHeight());
    return ext.CheckFramebufferStatus(GL_FRAMEBUFFER_OES) == GL_FRAMEBUFFER_COMPLETE_OES;
  }

 private:
  GLuint m_framebuffer = 0;
  GLuint m_colour = 0;
};

// Waits out the rest of a frame in a window; headless runs do not wait.
class FramePacer {
 public:
  explicit FramePacer(bool headless) : m_headless(headless), m_next(NowMs()) {}
  // Each deadline is counted from the previous one, not from now, so time spent drawing shortens
  // the sleep: with m_next at 1000 and a call at 1010, the deadline is 1033 and the sleep 23 ms.
  void Wait() {
    if (m_headless) return;
    // Swap does not pace frames on every display: keep the game's pace.
    m_next += kFrameMs;
    const int64_t wait = m_next - NowMs();
    if (wait > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    } else {
      // A late frame starts a new count from now; otherwise the following frames would run without
      // a pause to catch up.
      m_next = NowMs();
    }
  }

 private:
  bool m_headless;
  int64_t m_next;
};

// No path means no screenshot was asked for and counts as success.
bool SaveScreenshot(const platform::IGLView& view, const std::string& path) {
  if (path.empty() || view.SaveScreenshot(path)) return true;
  std::fprintf(stderr, "k5client: cannot write %s\n", path.c_str());
  return false;
}

// The platform's text field where the edit it lies over would be: a dark
// field with the typed text (stars for a password) and a caret.
void DrawTextField(const platform::EditViewImpl& field) {
  if (!field.IsOpen() || field.FrameWidth() <= 0) return;
  const int x = field.FrameX();
  const int y = field.FrameY();
  const int w = field.FrameWidth();
  const int h = field.FrameHeight();
  // Two thirds of the field's height, held between 12 and 24: a height of 30 gives 20, 15 gives 12
  // and 60 gives 24.
  const int size = std::max(12, std::min(24, h * 2 / 3));
  CMyBitmap::BeginClip({x, y, x + w, y + h});
  CMyBitmap::ShowBlock(x, y, x + w, y + h, 0xFF1A1A1A);
  // A password reaches the drawing code only as a row of stars; other text is converted from UTF-8
  // first.
  const std::string text =
      field.IsSecure() ? std::string(static_cast<size_t>(platform::Utf8Length(field.Text())), '*')
                       : Utf8ToGb18030(field.Text().c_str());
  const int top = y + (h - size) / 2;
  const K5_SIZE extent =
      CMyBitmap::ShowStringEx(x + 4, top, 0xFFFFFFFF, text.c_str(), nullptr, size, false, 0, 0xFF000000, {0, 0});
  // The text starts 4 pixels in, so the caret is a bar 2 pixels wide, one pixel past the measured
  // end of the text.
  CMyBitmap::ShowBlock(x + 5 + extent.width, top, x + 7 + extent.width, top + size, 0xFFFFFFFF);
  CMyBitmap::EndClip();
}

// One dialog of the registry on the engine, driven by the view's input.
int RunDialog(const DriverOptions& options, platform::IGLView& view) {
  const std::string bundle = platform::BundleDir();
  if (!CMyBitmap::Init3DEx(&view, bundle.c_str(), false)) {
    std::fprintf(stderr, "k5client: the drawing device did not start\n");
    return 1;
  }
  CMyBitmap::GameCameraBuild(options.screenWidth, options.screenHeight);
  CMyBitmap::GameCameraSetOrientation(platform::EditViewImpl::kLandscape);
  // Unlike the drawing device, a missing resource database does not end the run.
  if (!GameDataSetQuery()->Init(bundle.c_str())) {
    std::fprintf(stderr, "k5client: the resource database did not start; images will be missing\n");
  }
  getIMultLangController()->SetCurLangID(get_VerLanguageType());
  SetUIRenderer(&EngineUIRenderer());
  platform::EditViewImpl field(options.screenWidth, options.screenHeight);
  // The dialog layer is given the address of a local object, so every return after this point must
  // detach it first.
  AttachTextField(&field);

  const int handle = GetUI()->CreateDialog(options.dialogId, 0);
  if (handle == 0) {
    std::fprintf(stderr, "k5client: no dialog is registered under id %d\n", options.dialogId);
    AttachTextField(nullptr);
    return 2;
  }
  GetUI()->SetShow(handle, true, true);

  std::vector<platform::ViewTouch> touches;
  std::vector<platform::ViewText> typed;
  FramePacer pacer(options.headless);
  for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
    if (!view.PollInput(touches, typed)) break;
    for (const platform::ViewTouch& t : touches) {
      // A move (state 1) is passed as the distance from the previous point, while a press (0
      // becomes 1) and the rest (become 3) pass the position itself. A move from 100,50 to 110,45
      // sends 10,-5.
      if (t.state == 1) {
        GetUI()->Process(2, t.x - t.prevX, t.y - t.prevY);
      } else {
        GetUI()->Process(t.state == 0 ? 1 : 3, t.x, t.y);
      }
    }
    for (const platform::ViewText& t : typed) {
      if (t.kind == platform::ViewText::kText) field.InsertText(t.utf8);
      if (t.kind == platform::ViewText::kBackspace) field.DeleteBackward();
      if (t.kind == platform::ViewText::kReturn) field.PressReturn();
    }
    // Runs after the typed text has gone in and before drawing, so the frame below already shows
    // this frame's input.
    field.Pump();
    IActionManager::ProcessAllActions();
    GameDataSetQuery()->Process();
    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(true, true, 0xFF101418);
    GetUI()->Render();
    // Drawn after the dialogs so that it lies on top of the edit it stands for.
    DrawTextField(field);
    CMyBitmap::End3D();
    CMyBitmap::Flip();
    pacer.Wait();
  }
  AttachTextField(nullptr);
  return SaveScreenshot(view, options.screenshot) ? 0 : 1;
}

}  // namespace

int RunDriver(const DriverOptions& options) {
  // Comes first, since the documents and bundle folders used below lie under this root. A failure
  // to create the documents folder is ignored, but a missing bundle ends the run.
  platform::SetRootDir(options.root);
  std::error_code ec;
  std::filesystem::create_directories(platform::DocumentsDir(), ec);
  if (!std::filesystem::is_directory(platform::BundleDir())) {
    std::fprintf(stderr, "k5client: no application bundle at %s\n", platform::BundleDir().c_str());
    return 1;
  }

  platform::GLViewConfig config;
  config.screenWidth = options.screenWidth;
  config.screenHeight = options.screenHeight;
  config.headless = options.headless;
  auto view = platform::CreateGLView(config);
  if (!view) {
    std::fprintf(stderr, "k5client: cannot open the GL view\n");
    return 1;
  }
  if (options.dialogId != 0) return RunDialog(options, *view);

  LayerFramebuffer layer;
  if (!layer.Create(*view)) {
    std::fprintf(stderr, "k5client: cannot set up the GL layer\n");
    return 1;
  }

  std::vector<platform::ViewTouch> touches;
  FramePacer pacer(options.headless);
  for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
    if (!view->PollEvents(touches)) break;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    view->Present();
    pacer.Wait();
  }
  return SaveScreenshot(*view, options.screenshot) ? 0 : 1;
}

}  // namespace app
