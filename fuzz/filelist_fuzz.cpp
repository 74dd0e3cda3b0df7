// Reads arbitrary text as the list of a folder's files that start-up checks
// the bundle against, then checks a small folder against it. A list that
// reads whole names only plain relative files, and writes back to the same
// list; whatever it names, the check looks inside the folder only and
// answers with one line naming the list or a file it lists.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzRoot.h"
#include "platform/FileList.h"

namespace filelist_fuzz {

bool Plain(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  size_t start = 0;
  while (start <= name.size()) {
    const size_t slash = name.find('/', start);
    const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

bool Same(const std::vector<platform::ListedFile>& a, const std::vector<platform::ListedFile>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].size != b[i].size || a[i].crc != b[i].crc) return false;
  }
  return true;
}

}  // namespace filelist_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const std::string folder = [] {
    const std::string dir = fs::path(fuzzsupport::DocumentsDir()).parent_path().string() + "/listed";
    fs::create_directories(dir + "/ini");
    fs::create_directories(dir + "/data/folder");
    std::ofstream(dir + "/ini/a.ini", std::ios::binary) << "[a]\nb=1\n";
    std::ofstream(dir + "/data/b.png", std::ios::binary) << "not a picture";
    return dir;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<platform::ListedFile> files;
  if (platform::ParseFileList(text, files).empty()) {
    for (const platform::ListedFile& file : files) {
      if (!filelist_fuzz::Plain(file.name)) std::abort();
    }
    std::vector<platform::ListedFile> again;
    if (!platform::ParseFileList(platform::FileListText(files), again).empty()) std::abort();
    // The written list is in the order of the names; so is the reading of it.
    std::vector<platform::ListedFile> written;
    platform::ParseFileList(platform::FileListText(again), written);
    if (!filelist_fuzz::Same(again, written)) std::abort();
  }
  if (!fuzzsupport::WriteInput(folder + "/" + platform::kBundleFileList, data, size)) std::abort();
  const std::string fault = platform::CheckListedFiles(folder, platform::kBundleFileList, "", true);
  // One line, naming the list or a file of it.
  if (fault.find('\n') != std::string::npos) std::abort();
  if (!fault.empty() && fault.rfind(std::string(platform::kBundleFileList) + ":", 0) != 0) {
    const std::string named = fault.substr(0, fault.find(": "));
    bool listed = false;
    for (const platform::ListedFile& file : files) listed = listed || file.name == named;
    if (!listed) std::abort();
  }
  return 0;
}
