// The client program: a window for a person, or a headless run that draws a
// number of frames on a stepped clock, fed by an input script, with
// screenshots.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "app/AppShell.h"

namespace {

std::string DefaultRoot(const char* argv0) {
  // Next to the program in the build folder: bundle/App and bundle/Documents.
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  return (exe.parent_path() / "bundle").string();
}

}  // namespace

int main(int argc, char** argv) {
  app::AppOptions options;
  options.root = DefaultRoot(argv[0]);
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  options.headless = !(display && *display) && !(wayland && *wayland);

  std::string error;
  if (!app::ParseCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "k5client: %s\n%s", error.c_str(), app::UsageText());
    return 2;
  }
  if (options.help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  if (options.headless && options.frames == 0) options.frames = 1;
  return app::RunApp(options);
}
