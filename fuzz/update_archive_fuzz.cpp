// Unpacks arbitrary bytes as a downloaded update archive into the documents
// folder, holding the player's own files and a file of an earlier update.
// Whatever the archive holds: nothing lands outside that folder, the
// player's own files are never replaced, and an archive refused leaves the
// folder as it was.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "FuzzRoot.h"
#include "core/UpdateArchive.h"

namespace update_archive_fuzz {

namespace fs = std::filesystem;

using Tree = std::map<std::string, std::string>;  // relative path -> bytes ("/" for a folder)

Tree Read(const fs::path& dir) {
  Tree tree;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const std::string rel = fs::relative(it->path(), dir, ec).generic_string();
    if (it->is_symlink(ec)) std::abort();  // an archive never makes a link
    if (it->is_directory(ec)) {
      tree[rel] = "/";
    } else {
      std::ifstream in(it->path(), std::ios::binary);
      tree[rel] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  return tree;
}

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace update_archive_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace update_archive_fuzz;
  // The player's documents folder itself: the client refuses to replace
  // the player's own files only there.
  const fs::path docs = fuzzsupport::DocumentsDir();
  const fs::path root = docs.parent_path();
  const fs::path archive = root / "update.zip";
  std::error_code ec;
  fs::remove_all(docs, ec);
  fs::remove_all(root / "App", ec);
  fs::create_directories(root / "App", ec);
  Write(docs / "user.ini", "[user]\ncount=1\n");
  Write(docs / "syssetting.ini", "[setting]\nmusic=1\n");
  Write(docs / "ini" / "guide.ini", "[guide]\n");
  Write(root / "beside.txt", "beside");
  if (!fuzzsupport::WriteInput(archive.string(), data, size)) std::abort();
  const Tree before = Read(docs);
  const UpdateArchiveResult result = UnpackUpdateArchive(archive.string(), docs.string());
  const Tree after = Read(docs);
  if (!result.ok && (after != before || result.message.empty())) std::abort();
  for (const char* own : {"user.ini", "syssetting.ini"}) {
    auto it = after.find(own);
    if (it == after.end() || it->second != before.at(own)) std::abort();
  }
  // Beside the documents folder: the archive and the one file put there.
  const Tree outside = Read(root);
  for (const auto& [path, bytes] : outside) {
    if (path == "update.zip" || path == "beside.txt" || path == "App" || path == "Documents" ||
        path.rfind("Documents/", 0) == 0)
      continue;
    std::abort();
  }
  if (outside.at("beside.txt") != "beside") std::abort();
  return 0;
}
