/*
 * Turns the argument list into AppOptions in one pass from left to right. An option that needs a
 * value takes the next argument before the chain of names is tested, so each branch only checks
 * and stores. The first error stops the pass, and what earlier arguments set stays in options.
 */
#include "app/AppOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace app {
namespace {

// A whole decimal number within [low, high].
bool ToInt(const std::string& text, int low, int high, int& out) {
  // errno is cleared because strtol sets it on overflow but never resets it. The end pointer
  // rejects trailing text such as "12x", and out is left alone on failure. Leading spaces and a
  // plus sign pass, as strtol skips them.
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < low || value > high) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

const char* UsageText() {
  return "usage: k5client [--root DIR] [--screen 1024x768|480x320] [--headless] [--frames N]\n"
         "                [--step-ms MS] [--input FILE] [--screenshot FILE]\n"
         "                [--screenshot-at FRAME:FILE]... [--dialog ID]\n";
}

bool ParseCommandLine(int argc, const char* const* argv, AppOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool takesValue = arg == "--root" || arg == "--screen" || arg == "--frames" || arg == "--step-ms" ||
                            arg == "--input" || arg == "--screenshot" || arg == "--screenshot-at" ||
                            arg == "--dialog";
    std::string value;
    if (takesValue) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      // The next argument is the value even when it begins with dashes: "--input --headless" names
      // a file called "--headless".
      value = argv[++i];
    }
    if (arg == "--root") {
      if (value.empty()) {
        error = "--root needs a folder";
        return false;
      }
      options.root = value;
    } else if (arg == "--screen") {
      if (value == "1024x768") {
        options.screenWidth = 1024;
        options.screenHeight = 768;
      } else if (value == "480x320") {
        options.screenWidth = 480;
        options.screenHeight = 320;
      } else {
        error = "unknown screen size " + value + " (1024x768 or 480x320)";
        return false;
      }
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      // Zero is refused, so running without a frame limit is possible only by leaving the option
      // out.
      if (!ToInt(value, 1, INT_MAX, options.frames)) {
        error = "--frames takes a positive number, not " + value;
        return false;
      }
    } else if (arg == "--step-ms") {
      if (!ToInt(value, 1, 60000, options.stepMs)) {
        error = "--step-ms takes milliseconds from 1 to 60000, not " + value;
        return false;
      }
    } else if (arg == "--input") {
      options.input = value;
    } else if (arg == "--screenshot") {
      options.screenshot = value;
    } else if (arg == "--screenshot-at") {
      // Split at the first colon, so the file name may hold more of them: "3:a:b.png" is frame 3
      // and "a:b.png". Repeats add to the list, where other options keep the last value.
      const size_t colon = value.find(':');
      ScreenshotAt shot;
      if (colon == std::string::npos || !ToInt(value.substr(0, colon), 1, INT_MAX, shot.frame) ||
          colon + 1 == value.size()) {
        error = "--screenshot-at takes FRAME:FILE, not " + value;
        return false;
      }
      shot.path = value.substr(colon + 1);
      options.screenshotsAt.push_back(shot);
    } else if (arg == "--dialog") {
      if (!ToInt(value, 1, INT_MAX, options.dialogId)) {
        error = "--dialog takes a dialog id, not " + value;
        return false;
      }
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a later bad argument still makes the call fail.
      options.help = true;
    } else {
      error = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

}  // namespace app
