#include "platform/GLView.h"

#include <dlfcn.h>
#include <link.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>

#include "platform/GLExt.h"

namespace platform {

IGLView::IGLView(const GLViewConfig& config)
    : m_screenWidth(config.screenWidth),
      m_screenHeight(config.screenHeight),
      m_drawableWidth(config.screenWidth),
      m_drawableHeight(config.screenHeight),
      m_headless(config.headless) {}

bool IGLView::MakeCurrent() { return MakeCurrentImpl(); }

bool IGLView::ReadBack() {
  // A window's buffer holds the landscape screen itself; the layer the
  // portrait buffer.
  const bool window = DrawsOnWindowBuffer();
  const int w = window ? ScreenWidth() : LayerWidth();
  const int h = window ? ScreenHeight() : LayerHeight();
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  while (glGetError() != GL_NO_ERROR) {
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (glGetError() != GL_NO_ERROR) return false;
  if (window) {
    BottomRowsFirstToTop(pixels.data(), w, h, m_lastFrame);
  } else {
    PortraitToLandscape(pixels.data(), w, h, m_lastFrame);
  }
  return true;
}

bool IGLView::Present() {
  bool read = true;
  if (m_captureNext) {
    m_captureNext = false;
    read = ReadBack();
  }
  // A frame that could not be read back is still shown and ended.
  ShowFrame();
  m_showWhole = false;
  return read;
}

bool IGLView::KeepShownFrame() {
  if (DrawsOnWindowBuffer()) return !m_lastFrame.empty();
  return ReadBack();
}

bool IGLView::SaveScreenshot(const std::string& pngPath) const {
  if (m_lastFrame.empty()) return false;
  return WritePng(pngPath, m_lastFrame.data(), m_screenWidth, m_screenHeight);
}

PictureFit FitPicture(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
  PictureFit fit;
  fit.screenWidth = screenWidth;
  fit.screenHeight = screenHeight;
  fit.windowWidth = std::max(0, windowWidth);
  fit.windowHeight = std::max(0, windowHeight);
  if (screenWidth <= 0 || screenHeight <= 0 || fit.windowWidth == 0 || fit.windowHeight == 0) return fit;
  // The side that fills the window sets the scale; the other is rounded.
  const int64_t across = int64_t{fit.windowWidth} * screenHeight, down = int64_t{fit.windowHeight} * screenWidth;
  if (across <= down) {
    fit.width = fit.windowWidth;
    fit.height = static_cast<int>((across + screenWidth / 2) / screenWidth);
  } else {
    fit.height = fit.windowHeight;
    fit.width = static_cast<int>((down + screenHeight / 2) / screenHeight);
  }
  fit.width = std::clamp(fit.width, 1, fit.windowWidth);
  fit.height = std::clamp(fit.height, 1, fit.windowHeight);
  fit.x = (fit.windowWidth - fit.width) / 2;
  fit.y = (fit.windowHeight - fit.height) / 2;
  return fit;
}

std::array<int, 4> PictureFit::WindowBox(const std::array<int, 4>& box) const {
  if (width <= 0 || height <= 0 || box[2] <= 0 || box[3] <= 0) return {0, 0, 0, 0};
  // The picture's bottom in window rows counted from the bottom.
  const int bottom = windowHeight - y - height;
  // A scaled pixel reads the texels around the point it shows: a texel
  // beyond the box on each side may reach it.
  const int grow = Scaled() ? 1 : 0;
  const auto lower = [](int64_t at, int size, int screen) {
    return static_cast<int>(at * size / screen - (at * size % screen < 0 ? 1 : 0));
  };
  const auto upper = [](int64_t at, int size, int screen) {
    return static_cast<int>((at * size + screen - 1) / screen);
  };
  int x0 = x + lower(int64_t{box[0]} - grow, width, screenWidth);
  int x1 = x + upper(int64_t{box[0]} + box[2] + grow, width, screenWidth);
  int y0 = bottom + lower(int64_t{box[1]} - grow, height, screenHeight);
  int y1 = bottom + upper(int64_t{box[1]} + box[3] + grow, height, screenHeight);
  x0 = std::max(x0, x);
  y0 = std::max(y0, bottom);
  x1 = std::min(x1, x + width);
  y1 = std::min(y1, bottom + height);
  if (x0 >= x1 || y0 >= y1) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

bool PictureFit::ScreenPoint(float windowX, float windowY, int& sx, int& sy) const {
  if (width <= 0 || height <= 0) return false;
  const float px = (windowX - static_cast<float>(x)) * static_cast<float>(screenWidth) / static_cast<float>(width);
  const float py = (windowY - static_cast<float>(y)) * static_cast<float>(screenHeight) / static_cast<float>(height);
  const bool inside = px >= 0.0f && py >= 0.0f && px < static_cast<float>(screenWidth) &&
                      py < static_cast<float>(screenHeight);
  // Beside the picture: its nearest edge (not a number: its corner).
  sx = px >= 0.0f ? static_cast<int>(std::min(px, static_cast<float>(screenWidth - 1))) : 0;
  sy = py >= 0.0f ? static_cast<int>(std::min(py, static_cast<float>(screenHeight - 1))) : 0;
  return inside;
}

void BottomRowsFirstToTop(const uint8_t* pixels, int width, int height, std::vector<uint8_t>& topFirst) {
  const size_t row = static_cast<size_t>(width) * 4;
  topFirst.resize(row * height);
  for (int y = 0; y < height; ++y)
    std::memcpy(&topFirst[static_cast<size_t>(y) * row], pixels + static_cast<size_t>(height - 1 - y) * row, row);
}

void PortraitToLandscape(const uint8_t* portrait, int layerWidth, int layerHeight,
                         std::vector<uint8_t>& landscape) {
  // Landscape screen is layerHeight wide and layerWidth high. Screen (x, y)
  // lies at buffer column W - 1 - y and buffer row x counted from the top,
  // which glReadPixels (rows bottom first) returns as row H - 1 - x.
  const int sw = layerHeight;
  const int sh = layerWidth;
  landscape.resize(static_cast<size_t>(sw) * sh * 4);
  for (int y = 0; y < sh; ++y) {
    const int bx = layerWidth - 1 - y;
    uint8_t* out = &landscape[static_cast<size_t>(y) * sw * 4];
    for (int x = 0; x < sw; ++x) {
      const size_t row = static_cast<size_t>(layerHeight - 1 - x);
      const uint8_t* in = &portrait[(row * layerWidth + bx) * 4];
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
      out[3] = in[3];
      out += 4;
    }
  }
}

bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = rgba + static_cast<size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x) {
      row[x * 3 + 0] = in[x * 4 + 0];
      row[x * 3 + 1] = in[x * 4 + 1];
      row[x * 3 + 2] = in[x * 4 + 2];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

namespace {
GLExt g_ext;
}

const GLExt& GetGLExt() { return g_ext; }

void LoadGLExt(void* (*getProc)(const char* name)) {
  auto load = [&](auto& fn, const char* name) { fn = reinterpret_cast<std::decay_t<decltype(fn)>>(getProc(name)); };
  load(g_ext.GenFramebuffers, "glGenFramebuffersOES");
  load(g_ext.DeleteFramebuffers, "glDeleteFramebuffersOES");
  load(g_ext.BindFramebuffer, "glBindFramebufferOES");
  load(g_ext.CheckFramebufferStatus, "glCheckFramebufferStatusOES");
  load(g_ext.FramebufferRenderbuffer, "glFramebufferRenderbufferOES");
  load(g_ext.FramebufferTexture2D, "glFramebufferTexture2DOES");
  load(g_ext.GenRenderbuffers, "glGenRenderbuffersOES");
  load(g_ext.DeleteRenderbuffers, "glDeleteRenderbuffersOES");
  load(g_ext.BindRenderbuffer, "glBindRenderbufferOES");
  load(g_ext.RenderbufferStorage, "glRenderbufferStorageOES");
  load(g_ext.GetRenderbufferParameteriv, "glGetRenderbufferParameterivOES");
  load(g_ext.MapBuffer, "glMapBufferOES");
  load(g_ext.UnmapBuffer, "glUnmapBufferOES");
}

// Defined in GLViewEgl.cpp and GLViewSdl.cpp.
std::unique_ptr<IGLView> CreateHeadlessGLView(const GLViewConfig& config);
std::unique_ptr<IGLView> CreateWindowGLView(const GLViewConfig& config);

namespace {

// Mesa's libraries: the driver proper and the loaders in front of it.
bool IsGlDriver(const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  const auto ends = [&](const char* tail) {
    const size_t n = std::strlen(tail);
    return name.size() >= n && name.compare(name.size() - n, n, tail) == 0;
  };
  return ends("_dri.so") || name.rfind("libgallium", 0) == 0 || name.rfind("libEGL_mesa", 0) == 0 ||
         name.rfind("libGLX_mesa", 0) == 0 || name.rfind("libglapi", 0) == 0;
}

// Once a context was made, the GL driver stays loaded until the program
// ends. Closing the last context or display would unload Mesa's driver,
// and the few blocks it keeps to the end would then lie in code no longer
// mapped: whatever looks at the process at exit (the leak checker) could no
// longer tell they are the driver's. A later context would also load it all
// again.
void KeepGlDriverLoaded() {
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* found) {
        if (info->dlpi_name && IsGlDriver(info->dlpi_name))
          static_cast<std::vector<std::string>*>(found)->push_back(info->dlpi_name);
        return 0;
      },
      &drivers);
  // Loaded already: this only marks each library never to be unloaded.
  for (const std::string& path : drivers) dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

std::string g_viewFault;

}  // namespace

void ReportViewFault(const std::string& line) { g_viewFault = line; }

void AskForTwoRasteriserThreads() {
  // A count the environment names stands.
  if (sysconf(_SC_NPROCESSORS_ONLN) > 2) setenv("LP_NUM_THREADS", "2", 0);
}

std::unique_ptr<IGLView> CreateGLView(const GLViewConfig& config, std::string* why) {
  g_viewFault.clear();
  auto view = config.headless ? CreateHeadlessGLView(config) : CreateWindowGLView(config);
  if (view) {
    KeepGlDriverLoaded();
    return view;
  }
  if (g_viewFault.empty()) g_viewFault = "cannot open the GL view";
  if (why) {
    *why = g_viewFault;
  } else {
    std::fprintf(stderr, "%s\n", g_viewFault.c_str());
  }
  return nullptr;
}

}  // namespace platform
