#include "TestRoot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/FileList.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace testsupport {
namespace {

std::string g_root;

// A file of the bundle as the root links it: the link has the bundle file's
// inode and time of writing.
struct BundleEntry {
  std::string relative;
  bool directory = false;
  ino_t inode = 0;
  timespec written{};
};
std::vector<BundleEntry> g_bundle;
bool g_bundleWalked = false;

// A file of the root that is a link to the build's bundle, as it was made.
struct LinkedFile {
  std::string path;
  ino_t inode;
  timespec written;
};
std::vector<LinkedFile> g_linked;

void WalkBundle(const fs::path& from) {
  g_bundle.clear();
  g_bundleWalked = true;
  std::error_code ec;
  if (!fs::exists(from, ec)) return;
  for (const auto& entry : fs::recursive_directory_iterator(from, ec)) {
    BundleEntry e;
    e.relative = entry.path().lexically_relative(from).string();
    if (entry.is_directory()) {
      e.directory = true;
    } else if (entry.is_regular_file()) {
      struct stat st {};
      if (::stat(entry.path().c_str(), &st) != 0) continue;
      e.inode = st.st_ino;
      e.written = st.st_mtim;
    } else {
      continue;
    }
    g_bundle.push_back(std::move(e));
  }
}

// The root's files are hard links to the build's bundle (a fresh root costs
// a link per file, not a copy). The test helpers that write files remove the
// old file first, so a test that rewrites a bundle file leaves the bundle
// alone; whatever writes into a linked file in place is caught when the root
// goes.
void LinkTree(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  if (!g_bundleWalked) WalkBundle(from);
  for (const BundleEntry& e : g_bundle) {
    const std::string target = (to / e.relative).string();
    if (e.directory) {
      ::mkdir(target.c_str(), 0755);
      continue;
    }
    if (::link((from / e.relative).c_str(), target.c_str()) != 0) {
      std::error_code ec;
      fs::copy_file(from / e.relative, target, ec);  // another file system: a copy
      continue;
    }
    g_linked.push_back({target, e.inode, e.written});
  }
}

// The paths of linked files that were written in place (the build's bundle
// changed with them).
std::vector<std::string> LinkedFilesWrittenInPlace() {
  std::vector<std::string> changed;
  for (const LinkedFile& file : g_linked) {
    struct stat st {};
    if (::stat(file.path.c_str(), &st) != 0 || st.st_ino != file.inode) continue;  // replaced or removed
    if (st.st_mtim.tv_sec != file.written.tv_sec || st.st_mtim.tv_nsec != file.written.tv_nsec)
      changed.push_back(file.path);
  }
  return changed;
}

class RootEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    const std::vector<std::string> changed = LinkedFilesWrittenInPlace();
    if (!changed.empty()) {
      std::string list;
      for (const std::string& path : changed) list += "\n  " + path;
      ADD_FAILURE() << "written in place (by this test or another running at the same time), and with them the "
                       "build's bundle, since the root's files are links to it:"
                    << list
                    << "\nA test must replace such a file, never write into it (testsupport::WriteFile does); "
                       "then rebuild the bundle.";
    }
    std::error_code ec;
    if (!g_root.empty()) fs::remove_all(g_root, ec);
  }
};

}  // namespace

void PrepareRoots() { WalkBundle(K5_TEST_BUNDLE_DIR); }

const std::string& RootDir() {
  if (g_root.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/k5test.XXXXXX";
    if (!mkdtemp(pattern.data())) {
      std::abort();
    }
    g_root = pattern;
    LinkTree(K5_TEST_BUNDLE_DIR, fs::path(g_root) / "App");
    fs::create_directories(fs::path(g_root) / "Documents");
    platform::SetRootDir(g_root);
  }
  return g_root;
}

std::string AppDir() { return RootDir() + "/App"; }
std::string DocDir() { return RootDir() + "/Documents"; }
std::string SourceDir() { return K5_TEST_SOURCE_DIR; }
std::string NewcomerRoad() { return SourceDir() + "/docs/screenshots/newcomer_road.input"; }

std::string BinaryDir() { return K5_TEST_BINARY_DIR; }
std::string Python() { return K5_TEST_PYTHON; }

void InstallRootTearDown() { ::testing::AddGlobalTestEnvironment(new RootEnvironment); }

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  // A new file, never into the old one: under App it is a link to the
  // build's bundle, which must not change.
  fs::remove(path, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool ListInBundle(const std::string& relative) {
  std::string error;
  return platform::UpdateFileList(AppDir(), platform::kBundleFileList, {relative}, false, error);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string DayLogs() {
  std::string text;
  for (const auto& entry : std::filesystem::directory_iterator(DocDir())) {
    if (entry.path().filename().string().rfind("K5_", 0) == 0) text += ReadFile(entry.path().string());
  }
  return text;
}

CommandOutcome RunCommand(const std::string& command) {
  CommandOutcome outcome;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return outcome;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) outcome.said += buf;
  const int status = pclose(p);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

}  // namespace testsupport
