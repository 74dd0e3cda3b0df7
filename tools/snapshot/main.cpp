// snapshot: draws a picture, an animation frame, a clipped block and an
// outline with the engine on a headless GL context and writes the screen,
// as the player holding the device in that orientation sees it, to a PNG.
//
//   snapshot --out FILE [--size WxH] [--orientation N] [--root DIR]
//            [--picture NAME] [--ani FILE:SECTION] [--frame N]
#include <GLES/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Ani.h"
#include "engine/Camera.h"
#include "engine/IMyBitmap.h"
#include "engine/MyBitmap.h"
#include "engine/RenderDevice.h"
#include "engine/ZyFileSystem.h"
#include "platform/GLView.h"
#include "platform/Paths.h"

namespace {

struct Options {
  int width = 1024;  // the landscape screen
  int height = 768;
  int orientation = 3;
  std::string out;
  std::string root;
  std::string picture = "data/sample/panel.png";
  std::string aniFile = "ani/sample.ani";
  std::string aniSection = "ball";
  int frame = 0;
};

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s --out FILE [--size WxH] [--orientation 1-4] [--root DIR]\n"
               "          [--picture NAME] [--ani FILE:SECTION] [--frame N]\n"
               "  --size         landscape screen size (default 1024x768)\n"
               "  --orientation  1, 2 portrait; 3, 4 landscape (default 3, as the game)\n"
               "  --root         folder holding App (default: the bundle beside this program)\n"
               "  --picture      picture file of the bundle (default data/sample/panel.png)\n"
               "  --ani          animation section (default ani/sample.ani:ball), --frame its frame\n",
               program);
  return 2;
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (arg == "--size") {
      if (std::sscanf(value, "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0 ||
          o.width > 8192 || o.height > 8192)
        return false;
    } else if (arg == "--orientation") {
      o.orientation = std::atoi(value);
      if (o.orientation < 1 || o.orientation > 4) return false;
    } else if (arg == "--out") {
      o.out = value;
    } else if (arg == "--root") {
      o.root = value;
    } else if (arg == "--picture") {
      o.picture = value;
    } else if (arg == "--ani") {
      const std::string v = value;
      const size_t colon = v.rfind(':');
      if (colon == std::string::npos) return false;
      o.aniFile = v.substr(0, colon);
      o.aniSection = v.substr(colon + 1);
    } else if (arg == "--frame") {
      o.frame = std::atoi(value);
    } else {
      return false;
    }
  }
  return !o.out.empty();
}

void Draw(const Options& o) {
  CMyBitmap::Begin3D();
  CMyBitmap::ClearBuffer(true, true, 0xFF202830);
  if (IMyBitmap* picture = MyBitmapCreate(o.picture.c_str())) {
    picture->Show(40, 40, 0, 0);
    picture->Release();
  } else {
    std::fprintf(stderr, "snapshot: picture %s not loaded\n", o.picture.c_str());
  }
  if (CAni* ani = AniCreate(o.aniFile.c_str(), o.aniSection.c_str())) {
    ani->Show(o.frame, 200, 40, 0, 0);
    ani->Release();
  } else {
    std::fprintf(stderr, "snapshot: animation %s:%s not loaded\n", o.aniFile.c_str(), o.aniSection.c_str());
  }
  // A block clipped to a rectangle, and that rectangle's outline.
  const K5_RECT clip{40, 200, 240, 260};
  CMyBitmap::BeginClip(clip);
  CMyBitmap::ShowBlock(0, 150, 400, 400, 0xFFE0A020);
  CMyBitmap::EndClip();
  CMyBitmap::ShowRect(clip.left - 1, clip.top - 1, clip.right, clip.bottom, 0xFFFFFFFF);
  CMyBitmap::End3D();
}

// The screen of the orientation from the portrait buffer (read bottom row
// first): each screen pixel's place in the buffer, counted from the top.
std::vector<uint8_t> ScreenImage(int orientation, int& width, int& height) {
  const int bw = g_DeviceBufferDesc.width;
  const int bh = g_DeviceBufferDesc.height;
  std::vector<uint8_t> buffer(static_cast<size_t>(bw) * bh * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, buffer.data());
  const bool landscape = Camera_IsLandscapeMode(orientation);
  width = landscape ? bh : bw;
  height = landscape ? bw : bh;
  std::vector<uint8_t> screen(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int bx = x, by = y;
      if (orientation == 2) {
        bx = bw - 1 - x;
        by = bh - 1 - y;
      } else if (orientation == 3) {
        bx = bw - 1 - y;
        by = x;
      } else if (orientation == 4) {
        bx = y;
        by = bh - 1 - x;
      }
      std::memcpy(&screen[(static_cast<size_t>(y) * width + x) * 4],
                  &buffer[(static_cast<size_t>(bh - 1 - by) * bw + bx) * 4], 4);
    }
  }
  return screen;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) return Usage(argv[0]);
  namespace fs = std::filesystem;
  if (o.root.empty()) o.root = (fs::absolute(argv[0]).parent_path() / "bundle").string();
  std::error_code ec;
  fs::create_directories(fs::path(o.root) / "Documents", ec);
  platform::SetRootDir(o.root);

  platform::GLViewConfig config;
  config.screenWidth = o.width;
  config.screenHeight = o.height;
  config.headless = true;
  auto view = platform::CreateGLView(config);
  if (!view) return 1;
  ZyPackagesOpenList(platform::BundleDir().c_str());
  if (!CMyBitmap::Init3DEx(view.get(), platform::BundleDir().c_str(), false)) {
    std::fprintf(stderr, "snapshot: the drawing device did not start\n");
    return 1;
  }
  CMyBitmap::GameCameraBuild(o.width, o.height);
  CMyBitmap::GameCameraSetOrientation(o.orientation);

  Draw(o);
  int width = 0, height = 0;
  const std::vector<uint8_t> screen = ScreenImage(o.orientation, width, height);
  if (!platform::WritePng(o.out, screen.data(), width, height)) {
    std::fprintf(stderr, "snapshot: cannot write %s\n", o.out.c_str());
    return 1;
  }
  std::printf("%s: %dx%d, orientation %d\n", o.out.c_str(), width, height, o.orientation);
  return 0;
}
