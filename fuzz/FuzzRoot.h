#pragma once
// A root folder of the fuzz process's own (App and Documents under a fresh
// temporary folder), made on first use and removed when the process ends.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Paths.h"

namespace fuzzsupport {

inline void RemoveRoot() {
  std::error_code ec;
  std::filesystem::remove_all(platform::RootDir(), ec);
}

// The documents folder, ready for files.
inline const std::string& DocumentsDir() {
  static const std::string dir = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/k5fuzz.XXXXXX";
    if (!mkdtemp(&pattern[0])) std::abort();
    platform::SetRootDir(pattern);
    std::filesystem::create_directories(platform::BundleDir());
    std::filesystem::create_directories(platform::DocumentsDir());
    std::atexit(RemoveRoot);
    return platform::DocumentsDir();
  }();
  return dir;
}

inline bool WriteInput(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data, 1, size, f) == size;
  return (std::fclose(f) == 0) && ok;
}

}  // namespace fuzzsupport
