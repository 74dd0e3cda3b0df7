// The client program: a window for a person, or a headless run that draws a
// number of frames and can write a screenshot.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/AppDriver.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: k5client [--root DIR] [--screen 1024x768|480x320] [--headless]\n"
               "                [--frames N] [--screenshot FILE]\n");
}

std::string DefaultRoot(const char* argv0) {
  // Next to the program in the build folder: bundle/App and bundle/Documents.
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  return (exe.parent_path() / "bundle").string();
}

}  // namespace

int main(int argc, char** argv) {
  app::DriverOptions options;
  options.root = DefaultRoot(argv[0]);
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  options.headless = !(display && *display) && !(wayland && *wayland);

  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto next = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "k5client: %s needs a value\n", name);
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--root") {
      options.root = next("--root");
    } else if (arg == "--screen") {
      const std::string size = next("--screen");
      if (size == "1024x768") {
        options.screenWidth = 1024;
        options.screenHeight = 768;
      } else if (size == "480x320") {
        options.screenWidth = 480;
        options.screenHeight = 320;
      } else {
        std::fprintf(stderr, "k5client: unknown screen size %s\n", size.c_str());
        return 2;
      }
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      options.frames = std::atoi(next("--frames"));
      if (options.frames <= 0) {
        std::fprintf(stderr, "k5client: --frames takes a positive number\n");
        return 2;
      }
    } else if (arg == "--screenshot") {
      options.screenshot = next("--screenshot");
    } else if (arg == "--dialog") {
      options.dialogId = std::atoi(next("--dialog"));
      if (options.dialogId <= 0) {
        std::fprintf(stderr, "k5client: --dialog takes a dialog id\n");
        return 2;
      }
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "k5client: unknown option %s\n", arg.c_str());
      Usage();
      return 2;
    }
  }
  if (options.headless && options.frames == 0) options.frames = 1;
  return app::RunDriver(options);
}
