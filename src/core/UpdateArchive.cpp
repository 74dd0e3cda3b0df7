#include "core/UpdateArchive.h"

#include <sys/stat.h>
#include <unzip.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "engine/BaseFunc.h"
#include "platform/FileList.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

// Kept inside the target so that moving into place is a rename on one
// file system.
constexpr const char* kStagingName = ".update-staging";

// Host byte of "version made by" for archives made on Unix, whose upper
// external attribute bits hold the file mode.
constexpr unsigned kHostUnix = 3;

struct ArchiveEntry {
  std::string raw;
  std::string name;  // normalised
  bool folder = false;
};

using Archive = std::unique_ptr<void, int (*)(unzFile)>;

UpdateArchiveResult Fail(const char* format, const std::string& what) {
  UpdateArchiveResult result;
  char text[512];
  std::snprintf(text, sizeof text, format, what.c_str());
  result.message = text;
  LogMsg("%s", text);
  return result;
}

bool IsLinkOrDevice(const unz_file_info64& info) {
  if ((info.version >> 8) != kHostUnix) return false;
  const unsigned mode = static_cast<unsigned>(info.external_fa >> 16) & S_IFMT;
  return mode == S_IFLNK || mode == S_IFCHR || mode == S_IFBLK || mode == S_IFIFO || mode == S_IFSOCK;
}

bool SameFolder(const std::string& a, const std::string& b) {
  return fs::path(a + "/").lexically_normal() == fs::path(b + "/").lexically_normal();
}

// Reads every entry's name and checks it; the first refused one names the
// failure.
bool ListEntries(unzFile zip, bool intoDocuments, std::vector<ArchiveEntry>& entries, UpdateArchiveResult& failure) {
  int rc = unzGoToFirstFile(zip);
  if (rc == UNZ_END_OF_LIST_OF_FILE) return true;
  for (; rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    std::string raw(info.size_filename, '\0');
    if (unzGetCurrentFileInfo64(zip, &info, raw.empty() ? nullptr : &raw[0], raw.size(), nullptr, 0, nullptr, 0) !=
        UNZ_OK)
      break;
    ArchiveEntry entry;
    entry.raw = raw;
    // The list of what updates installed is the program's own record.
    if (!NormalizeArchiveEntryName(raw, &entry.name) || IsLinkOrDevice(info) ||
        (intoDocuments && (IsPlayerOwnFile(entry.name) || entry.name == platform::kUpdateFileList))) {
      failure = Fail("Refused archive entry [%s]", raw);
      return false;
    }
    entry.folder = entry.name.back() == '/';
    entries.push_back(entry);
  }
  if (rc != UNZ_END_OF_LIST_OF_FILE) {
    failure = Fail("Damaged archive directory [%s]", entries.empty() ? std::string() : entries.back().raw);
    return false;
  }
  return true;
}

// Writes the current entry to path; false when it cannot be read or written
// or its CRC does not match.
bool ExtractCurrent(unzFile zip, const fs::path& path) {
  if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), std::fclose);
  bool ok = out != nullptr;
  std::vector<char> buffer(64 * 1024);
  while (ok) {
    const int n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (n < 0) ok = false;
    if (n <= 0) break;
    ok = std::fwrite(buffer.data(), 1, static_cast<size_t>(n), out.get()) == static_cast<size_t>(n);
  }
  if (out && std::fflush(out.get()) != 0) ok = false;
  // Closing reports a CRC mismatch once the whole entry was read.
  if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
  return ok;
}

}  // namespace

bool NormalizeArchiveEntryName(const std::string& raw, std::string* out) {
  if (out) out->clear();
  if (raw.empty() || raw.find('\0') != std::string::npos) return false;
  std::string name = raw;
  for (char& c : name) {
    if (c == '\\') c = '/';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (name[0] == '/') return false;
  std::string normalized;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string segment = name.substr(start, end - start);
    if (segment == "..") return false;
    if (!segment.empty() && segment != ".") {
      if (!normalized.empty()) normalized += '/';
      normalized += segment;
    }
    start = end + 1;
  }
  if (normalized.empty()) return false;
  if (name.back() == '/') normalized += '/';
  if (out) *out = normalized;
  return true;
}

bool IsPlayerOwnFile(const std::string& normalized) {
  static const char* const kOwnFiles[] = {"client.ini", "user.ini", "syssetting.ini", "server.ini",
                                          "guidestepinfo.ini"};
  for (const char* own : kOwnFiles)
    if (normalized == own) return true;
  return false;
}

UpdateArchiveResult UnpackUpdateArchive(const std::string& archivePath, const std::string& targetDir) {
  Archive zip(unzOpen64(archivePath.c_str()), unzClose);
  if (!zip) return Fail("Invalid archive [%s]", archivePath);

  std::vector<ArchiveEntry> entries;
  UpdateArchiveResult failure;
  const bool intoDocuments = SameFolder(targetDir, platform::DocumentsDir());
  if (!ListEntries(zip.get(), intoDocuments, entries, failure)) return failure;

  const fs::path target(targetDir);
  const fs::path staging = target / kStagingName;
  std::error_code ec;
  fs::remove_all(staging, ec);
  struct Cleanup {
    fs::path path;
    ~Cleanup() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } cleanup{staging};
  if (!fs::create_directories(staging, ec)) return Fail("Cannot unpack into [%s]", targetDir);

  // Unpack everything first: a damaged entry anywhere installs nothing.
  size_t index = 0;
  for (int rc = unzGoToFirstFile(zip.get()); rc == UNZ_OK && index < entries.size();
       rc = unzGoToNextFile(zip.get()), ++index) {
    const ArchiveEntry& entry = entries[index];
    if (entry.folder) continue;
    if (!ExtractCurrent(zip.get(), staging / entry.name)) return Fail("Damaged archive entry [%s]", entry.raw);
  }

  // A file may not take the place of a folder already there, nor a folder
  // that of a file; checked before anything moves, so a clash installs
  // nothing either.
  for (const ArchiveEntry& entry : entries) {
    const fs::path dest = target / (entry.folder ? entry.name.substr(0, entry.name.size() - 1) : entry.name);
    if (!entry.folder && fs::is_directory(dest, ec)) return Fail("Cannot install archive entry [%s]", entry.raw);
    for (fs::path folder = entry.folder ? dest : dest.parent_path(); folder != target && folder.has_relative_path();
         folder = folder.parent_path()) {
      if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
        return Fail("Cannot install archive entry [%s]", entry.raw);
    }
  }
  // The files installed in the documents folder take the bundle's place:
  // start-up checks each against the list of what updates installed. Their
  // old entries go before a file moves and the new ones come after, so that
  // a run stopped between the two leaves files unlisted, never listed wrong.
  std::vector<std::string> installed;
  for (const ArchiveEntry& entry : entries)
    if (!entry.folder) installed.push_back(entry.name);
  std::string listError;
  if (intoDocuments && !platform::UpdateFileList(targetDir, platform::kUpdateFileList, installed, true, listError))
    return Fail("Cannot record the archive's files [%s]", listError);
  std::set<std::string> moved;  // two raw names may normalise to one; the later one was kept
  for (const ArchiveEntry& entry : entries) {
    if (entry.folder) {
      fs::create_directories(target / entry.name, ec);
      continue;
    }
    if (!moved.insert(entry.name).second) continue;
    const fs::path dest = target / entry.name;
    fs::create_directories(dest.parent_path(), ec);
    fs::rename(staging / entry.name, dest, ec);
    if (ec) return Fail("Cannot install archive entry [%s]", entry.raw);
  }
  if (intoDocuments && !platform::UpdateFileList(targetDir, platform::kUpdateFileList, installed, false, listError))
    return Fail("Cannot record the archive's files [%s]", listError);
  UpdateArchiveResult result;
  result.ok = true;
  return result;
}
