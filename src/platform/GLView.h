#pragma once
// The game's GL view: an OpenGL ES 1.1 context with a "layer" the engine
// draws into and that presents it. The layer is a portrait buffer (screen
// width and height exchanged), as on the device. Headless it is the colour
// buffer of the engine's own framebuffer; a window is landscape, as the
// player sees it, and the engine draws straight into the window's own buffer
// with every picture turned a quarter further (DrawsOnWindowBuffer).
//
// Two kinds: headless (EGL on Mesa's surfaceless platform) for tests, CI and
// --headless runs, and an SDL2 window for a person.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct GLViewConfig {
  int screenWidth = 1024;  // landscape screen
  int screenHeight = 768;
  bool headless = true;
  std::string title = "Vela";
};

// Input the window gathered since the last poll, in landscape screen pixels.
// The mouse counts as one finger.
struct ViewTouch {
  int state = 0;  // 0 began, 1 moved, 2 ended
  int x = 0;
  int y = 0;
  int prevX = 0;  // where the finger was before this event (the same
  int prevY = 0;  // point for a touch that begins)
  bool ctrl = false;  // a Ctrl key was held (a drag then pinches)
};

// Where the landscape screen's picture lies in a window of any size: scaled
// to fit the window with its aspect kept, in the middle, black bars beside
// or above and below it.
struct PictureFit {
  int screenWidth = 0, screenHeight = 0;  // the picture
  int windowWidth = 0, windowHeight = 0;  // what shows it
  int x = 0, y = 0;                       // the picture's top left in the window
  int width = 0, height = 0;              // its size there
  bool Scaled() const { return width != screenWidth || height != screenHeight; }
  bool Fills() const { return width == windowWidth && height == windowHeight; }
  // A box of the picture (x, y from the bottom left, width, height) as the
  // box of the window's pixels it shows on, x, y from the window's bottom
  // left: widened by the texels a filtered pixel reads beside its own, and
  // held to the window. Empty (width or height 0) when none.
  std::array<int, 4> WindowBox(const std::array<int, 4>& box) const;
  // The screen point a point of the window shows (window pixels from its
  // top left); false when the point lies beside the picture, whose nearest
  // edge it then gives.
  bool ScreenPoint(float windowX, float windowY, int& x, int& y) const;
};
PictureFit FitPicture(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

// Keyboard input for a text field, in the order it was typed.
struct ViewText {
  enum Kind { kText, kReturn, kBackspace };
  Kind kind = kText;
  std::string utf8;  // the typed text, for kText
};

class IGLView {
 public:
  virtual ~IGLView() = default;

  int ScreenWidth() const { return m_screenWidth; }
  int ScreenHeight() const { return m_screenHeight; }
  // The portrait layer: width and height of the screen exchanged.
  int LayerWidth() const { return m_screenHeight; }
  int LayerHeight() const { return m_screenWidth; }
  bool IsHeadless() const { return m_headless; }
  // The size of what shows the picture: a window as the person (or the
  // desktop) sized it now, the screen's size headless; and where the
  // screen's picture lies in it.
  int DrawableWidth() const { return m_drawableWidth; }
  int DrawableHeight() const { return m_drawableHeight; }
  PictureFit Fit() const { return FitPicture(m_screenWidth, m_screenHeight, m_drawableWidth, m_drawableHeight); }

  bool MakeCurrent();
  // True for a window: the engine draws into the window's own buffer
  // (framebuffer 0, with a depth buffer), landscape ScreenWidth x
  // ScreenHeight, turning what it draws for the portrait layer onto it.
  virtual bool DrawsOnWindowBuffer() const { return false; }
  // Headless: gives the bound framebuffer the layer as its colour
  // attachment, a portrait RGBA8 renderbuffer of LayerWidth x LayerHeight
  // that the view keeps. False when GL refuses, and for a window, which
  // has no buffer to give.
  virtual bool AttachColorBuffer() = 0;
  // Presents the colour buffer of the framebuffer bound now (the layer's,
  // or a window's own) and ends the frame: a window swaps, a headless view
  // waits as a swap would. Only a frame asked for with CaptureNextFrame is
  // read back and kept; reading back a whole frame costs more than drawing
  // most.
  bool Present();
  // Whether the view can show parts of its buffer alone (PresentParts).
  virtual bool ShowsParts() const { return false; }
  // Shows only these boxes of the buffer (x, y from the bottom left,
  // width, height) and ends the frame; the rest of the window stays as it
  // was shown. No swap: the buffer keeps what was drawn in it. A box of the
  // whole window shows it whole. Nothing is read back.
  bool PresentParts(const std::vector<std::array<int, 4>>& boxes) {
    ShowParts(boxes);
    for (const std::array<int, 4>& box : boxes) {
      if (box[0] <= 0 && box[1] <= 0 && box[2] >= m_drawableWidth && box[3] >= m_drawableHeight)
        m_showWhole = false;
    }
    return true;
  }
  // The next presented frame is read back and kept.
  void CaptureNextFrame() { m_captureNext = true; }
  bool CaptureAsked() const { return m_captureNext; }
  // Keeps the frame asked for from the framebuffer bound now, a picture of
  // the landscape screen's size kept apart from the window, before it is
  // shown (scaled, where the window has another size); Present then keeps
  // nothing more.
  bool CaptureBound() {
    m_captureNext = false;
    return ReadBack();
  }
  // The window lost what it showed (uncovered, restored): the next frame is
  // to be shown whole, even one that drew nothing. Present clears it.
  bool WholeShowAsked() const { return m_showWhole; }
  // Keeps the frame presented last, for a run that ends before the frame
  // it meant to keep: a headless layer still holds it and is read back; a
  // window's buffer holds nothing certain after its swap, so there the
  // frame kept last stands. False when there is nothing to keep.
  bool KeepShownFrame();
  // The last kept frame, landscape, RGBA, top row first.
  const std::vector<uint8_t>& LastFrame() const { return m_lastFrame; }
  bool SaveScreenshot(const std::string& pngPath) const;

  // Window events since the last call; false once the person closed the
  // window. Headless views never have events.
  virtual bool PollInput(std::vector<ViewTouch>& touches, std::vector<ViewText>& text) = 0;
  // Mouse-wheel steps of the last poll (positive: rolled away from the
  // person), and whether the window is shown (false while minimised).
  // Headless views have neither.
  int WheelSteps() const { return m_wheelSteps; }
  bool IsShown() const { return m_shown; }
  // The same, dropping the keyboard input.
  bool PollEvents(std::vector<ViewTouch>& touches) {
    std::vector<ViewText> text;
    return PollInput(touches, text);
  }

 protected:
  IGLView(const GLViewConfig& config);
  virtual bool MakeCurrentImpl() = 0;
  // Ends the frame: a window swaps its buffers.
  virtual void ShowFrame() = 0;
  virtual void ShowParts(const std::vector<std::array<int, 4>>&) { ShowFrame(); }

  int m_screenWidth;
  int m_screenHeight;
  int m_drawableWidth;
  int m_drawableHeight;
  bool m_headless;
  std::vector<uint8_t> m_lastFrame;
  bool m_captureNext = false;
  bool m_showWhole = false;
  int m_wheelSteps = 0;
  bool m_shown = true;

 private:
  // Reads the colour buffer of the framebuffer bound now into m_lastFrame.
  bool ReadBack();
};

// Null when no context can be made (no display, no driver): the one line
// that says why goes to `why` when given, else to standard error.
std::unique_ptr<IGLView> CreateGLView(const GLViewConfig& config, std::string* why = nullptr);

// Mesa's software rasteriser starts a worker thread per core and wakes every
// one of them for each frame. This program's frames are small (at most
// 1024x768 at 30 a second, most of them drawn again only where they
// changed): past two workers, waking and joining them costs more processor
// time than the extra hands save, and two keep the pace. Asks the driver for
// two, unless the environment names a count (LP_NUM_THREADS) or the machine
// has no more than two cores. A hardware driver reads no such setting. Call
// it before any thread starts and before the first view is made.
void AskForTwoRasteriserThreads();

// Says why the view being made cannot open; the view's own Init calls it.
void ReportViewFault(const std::string& line);

// Writes RGBA pixels (top row first) as an RGB PNG; alpha is dropped since
// blending leaves it below 255.
bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height);

// Puts rows as glReadPixels returns them (bottom row first) top row first.
void BottomRowsFirstToTop(const uint8_t* pixels, int width, int height, std::vector<uint8_t>& topFirst);

// Turns a portrait buffer as glReadPixels returns it (bottom row first,
// layerWidth x layerHeight) into the landscape screen (top row first) of the
// game's landscape orientation: screen (x, y) lies at buffer (W - y, x),
// buffer coordinates counted from the top left (the engine's orientation 3).
void PortraitToLandscape(const uint8_t* portrait, int layerWidth, int layerHeight,
                         std::vector<uint8_t>& landscape);

}  // namespace platform
