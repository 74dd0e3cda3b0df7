/*
 * Holds the application folder path and the rules for names: one spelling for look-ups, a length
 * limit and a test that keeps a name inside its folder. It also wraps stat and rename for its
 * callers.
 */
#include "engine/ZyFileName.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

namespace {
// A local static is built on first use, so the path can be set or read during static
// initialisation too.
std::string& AppFolder() {
  static std::string folder;
  return folder;
}
}  // namespace

void SetAppFolderPath(const char* folder) { AppFolder() = folder ? folder : ""; }
const std::string& AppFolderPath() { return AppFolder(); }

std::string My_CopyFileName(const char* name) {
  std::string out;
  if (!name) return out;
  out.reserve(std::strlen(name));
  for (const char* p = name; *p; ++p) {
    char c = *p;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    else if (c == '\\') c = '/';
    out.push_back(c);
  }
  return out;
}

bool IsValidPackName(const char* name) {
  if (!name || !*name) return false;
  // strnlen stops after 256 bytes, so an overlong text is not scanned to its end.
  return strnlen(name, 256) <= 255;
}

bool IsSafeDataPath(const std::string& name) {
  if (!name.empty() && name[0] == '/') return false;
  size_t start = 0;
  // Segments are compared whole: "a/../b" is refused at its second one, while "a..b/c" passes.
  // Only "/" separates them, so the name should be normalised first.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

bool My_isExistFile(const char* path, bool* isDirectory, uint64_t* size) {
  struct stat st {};
  if (!path || stat(path, &st) != 0) return false;
  if (isDirectory) *isDirectory = S_ISDIR(st.st_mode);
  if (size) *size = static_cast<uint64_t>(st.st_size);
  return true;
}

bool ReplaceFileAtomically(const std::string& tempPath, const std::string& path) {
  if (std::rename(tempPath.c_str(), path.c_str()) == 0) return true;
  std::remove(tempPath.c_str());
  return false;
}
