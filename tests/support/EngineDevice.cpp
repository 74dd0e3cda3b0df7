#include "EngineDevice.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <ctime>
#include <memory>
#include <vector>

#include "TestRoot.h"
#include "engine/MyBitmap.h"
#include "engine/ZyFileSystem.h"
#include "platform/GLView.h"

namespace testsupport {
namespace {
std::unique_ptr<platform::IGLView> g_headlessView;
platform::IGLView* g_view = nullptr;  // the headless view, or a window kept to the end

// A window's view is kept to the end of the process, as the program keeps
// its view: ending a window's display unloads the driver, and the leak
// checker can then no longer tell the few blocks the driver keeps until exit
// by their library.
platform::IGLView* KeepToTheEnd(std::unique_ptr<platform::IGLView> view) {
  static auto* kept = new std::vector<std::unique_ptr<platform::IGLView>>();
  kept->push_back(std::move(view));
  return kept->back().get();
}
}

bool StartEngineDevice(int screenWidth, int screenHeight, bool headless) {
  platform::GLViewConfig config;
  config.screenWidth = screenWidth;
  config.screenHeight = screenHeight;
  config.headless = headless;
  std::unique_ptr<platform::IGLView> view = platform::CreateGLView(config);
  g_headlessView.reset();
  g_view = nullptr;
  if (!view) return false;
  if (headless) {
    g_headlessView = std::move(view);
    g_view = g_headlessView.get();
  } else {
    g_view = KeepToTheEnd(std::move(view));
  }
  // The file system the pictures are read through, opened as the resource
  // database opens it at start-up.
  ZyPackagesOpenList(AppDir().c_str());
  if (!CMyBitmap::Init3DEx(g_view, AppDir().c_str(), false)) return false;
  CMyBitmap::GameCameraBuild(screenWidth, screenHeight);
  CMyBitmap::GameCameraSetOrientation(3);
  return true;
}

platform::IGLView* EngineView() { return g_view; }

uint32_t Frame::At(int x, int y) const {
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

int Frame::Count(uint32_t rgb) const {
  int n = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if ((At(x, y) >> 8) == rgb) ++n;
  return n;
}

Frame::Box Frame::BoxOf(uint32_t rgb) const {
  Box b;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if ((At(x, y) >> 8) != rgb) continue;
      if (b.left < 0 || x < b.left) b.left = x;
      if (b.top < 0) b.top = y;
      if (x + 1 > b.right) b.right = x + 1;
      b.bottom = y + 1;
    }
  }
  return b;
}

void PrintTo(const Frame::Box& b, std::ostream* os) {
  *os << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

void BeginFrame() {
  CMyBitmap::Begin3D();
  CMyBitmap::ClearBuffer(true, true, 0);
}

Frame PresentFrame() {
  CMyBitmap::End3D();
  g_view->CaptureNextFrame();
  CMyBitmap::Flip();
  Frame f;
  f.width = g_view->ScreenWidth();
  f.height = g_view->ScreenHeight();
  f.rgba = g_view->LastFrame();
  return f;
}

void FinishFrame() {
  CMyBitmap::End3D();
  CMyBitmap::Flip();
}

std::string ReadTodaysLog() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return ReadFile(DocDir() + "/K5_" + std::to_string(tm.tm_year + 1900) + "_" + std::to_string(tm.tm_mon + 1) +
                  "_" + std::to_string(tm.tm_mday) + ".log");
}

bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // A new file, never into the old one: under App it is a link to the build's bundle.
  std::filesystem::remove(path, ec);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, &rgba[static_cast<size_t>(y) * width * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

bool WriteRgbaTga(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  std::string bytes(18, '\0');
  bytes[2] = 2;  // uncompressed true colour
  bytes[12] = static_cast<char>(width & 0xFF);
  bytes[13] = static_cast<char>(width >> 8);
  bytes[14] = static_cast<char>(height & 0xFF);
  bytes[15] = static_cast<char>(height >> 8);
  bytes[16] = 32;
  bytes[17] = 0x28;  // 8 alpha bits, top row first
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    bytes.push_back(static_cast<char>(rgba[i + 2]));
    bytes.push_back(static_cast<char>(rgba[i + 1]));
    bytes.push_back(static_cast<char>(rgba[i]));
    bytes.push_back(static_cast<char>(rgba[i + 3]));
  }
  return WriteFile(path, bytes);
}

std::vector<uint8_t> SolidRgba(int width, int height, uint32_t rgba) {
  std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < out.size(); i += 4) {
    out[i] = static_cast<uint8_t>(rgba >> 24);
    out[i + 1] = static_cast<uint8_t>(rgba >> 16);
    out[i + 2] = static_cast<uint8_t>(rgba >> 8);
    out[i + 3] = static_cast<uint8_t>(rgba);
  }
  return out;
}

}  // namespace testsupport
