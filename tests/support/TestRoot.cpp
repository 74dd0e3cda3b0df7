#include "TestRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace testsupport {
namespace {

std::string g_root;

// Small files are copied so that a test that rewrites one in place cannot
// touch the build's bundle; large ones (fonts, packages) are hard-linked.
void CopyTree(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  if (!fs::exists(from)) return;
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path target = to / fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(target);
    } else if (entry.is_regular_file()) {
      std::error_code ec;
      if (entry.file_size() > 64 * 1024) fs::create_hard_link(entry.path(), target, ec);
      if (entry.file_size() <= 64 * 1024 || ec) fs::copy_file(entry.path(), target, ec);
    }
  }
}

class RootEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    std::error_code ec;
    if (!g_root.empty()) fs::remove_all(g_root, ec);
  }
};

}  // namespace

const std::string& RootDir() {
  if (g_root.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/k5test.XXXXXX";
    if (!mkdtemp(pattern.data())) {
      std::abort();
    }
    g_root = pattern;
    CopyTree(K5_TEST_BUNDLE_DIR, fs::path(g_root) / "App");
    fs::create_directories(fs::path(g_root) / "Documents");
    platform::SetRootDir(g_root);
  }
  return g_root;
}

std::string AppDir() { return RootDir() + "/App"; }
std::string DocDir() { return RootDir() + "/Documents"; }
std::string SourceDir() { return K5_TEST_SOURCE_DIR; }
std::string BinaryDir() { return K5_TEST_BINARY_DIR; }

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testsupport

// Mesa's driver keeps a few small blocks until exit; they are not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgallium\nleak:swrast_dri\nleak:libGLX_mesa\nleak:libEGL_mesa\nleak:libglapi\nleak:dri2_\n";
}

int main(int argc, char** argv) {
  // The software GL driver runs on the calling thread (repeatable pixels, no
  // worker threads racing the sanitizers), and sound never opens a device.
  setenv("LP_NUM_THREADS", "0", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new testsupport::RootEnvironment);
  testsupport::RootDir();
  return RUN_ALL_TESTS();
}
