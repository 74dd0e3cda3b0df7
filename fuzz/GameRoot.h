#pragma once
// The game's surroundings for targets that drive scenes and dialogs: a root
// of the process's own with the built bundle linked in as App and an empty
// Documents folder, a 1024x768 screen, a renderer that measures text, and
// the manual clock; and, for the targets that hand replies on, the engine's
// drawing device on a headless view, so that the pictures a reply picks
// (a portrait, a flag: a frame of a picture's grid) are loaded and measured
// as in the program.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/SystemObj.h"
#include "engine/MyBitmap.h"
#include "engine/ZyFileSystem.h"
#include "hud/DlgServerInsideBg.h"
#include "platform/GLView.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "ui/UIRenderer.h"

namespace fuzzsupport {

class Measuring : public CNullUIRenderer {
 public:
  K5_SIZE CalcuTextExtent(const char* text, const char*, int size) override {
    return {6 * static_cast<int>(std::string(text ? text : "").size()), size > 0 ? size : 12};
  }
  int GetFontSize() override { return 12; }
};

inline void RemoveGameRoot() {
  std::error_code ec;
  std::filesystem::remove_all(platform::RootDir(), ec);  // the bundle link, not what it points to
}

// The bundle the build made, or the one K5_FUZZ_BUNDLE names.
inline std::string BundleDir() {
  const char* given = std::getenv("K5_FUZZ_BUNDLE");
  return given && *given ? given : K5_FUZZ_BUNDLE_DIR;
}

// Stops the process when the bundle is not there: a target run without it
// creates no dialog and loads no picture, and would only look as if it
// fuzzed the client.
inline std::string RequireBundle() {
  const std::string bundle = BundleDir();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(bundle) / "ini" / "gui.ini", ec)) {
    std::fprintf(stderr, "fuzz: no built bundle at %s (build the bundle target first)\n", bundle.c_str());
    std::exit(1);
  }
  return bundle;
}

inline void MakeGameRoot() {
  const std::string bundle = RequireBundle();
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/k5game.XXXXXX";
  if (!mkdtemp(&pattern[0])) std::abort();
  std::error_code ec;
  std::filesystem::create_directory_symlink(bundle, pattern + "/App", ec);
  std::filesystem::create_directories(pattern + "/Documents", ec);
  platform::SetRootDir(pattern);
  std::atexit(RemoveGameRoot);

  static CNullSystemObj screen;
  SetSystemObject(&screen);
  static Measuring renderer;
  SetUIRenderer(&renderer);
  platform::ClockUseManual(1000, 0);
  // No server list is fetched on a thread that would outlive the input.
  CDlgServerInsideBg::s_startDownload = nullptr;
}

// The drawing device, as the program starts it; kept to the end of the
// process. Without it no picture loads, and no code that works on one runs.
inline void StartDrawing() {
  platform::GLViewConfig config;
  static std::unique_ptr<platform::IGLView> view = platform::CreateGLView(config);
  const std::string app = platform::RootDir() + "/App";
  ZyPackagesOpenList(app.c_str());
  if (!view || !CMyBitmap::Init3DEx(view.get(), app.c_str(), false)) std::abort();
  CMyBitmap::GameCameraBuild(config.screenWidth, config.screenHeight);
  CMyBitmap::GameCameraSetOrientation(3);
}

}  // namespace fuzzsupport
