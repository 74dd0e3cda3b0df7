/*
 * Holds the process's root folder, "." until set, and derives the other paths from it on each
 * call.
 */
#include "platform/Paths.h"

namespace platform {
namespace {
std::string& Root() {
  static std::string root = ".";
  return root;
}
}  // namespace

void SetRootDir(const std::string& root) {
  // "/data/" is kept as "/data"; a lone "/" stays.
  std::string r = root.empty() ? "." : root;
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  Root() = r;
}

const std::string& RootDir() { return Root(); }
std::string BundleDir() { return Root() + "/App"; }
std::string DocumentsDir() { return Root() + "/Documents"; }

}  // namespace platform
