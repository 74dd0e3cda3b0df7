/*
 * Offers the file system as plain functions that hand their work to the single CZyFileMainMgr, and
 * runs the start-up pass over the package list. ZyPackagesOpenList sets the folders first, because
 * package paths are built from them, then reads ini/package.ini word by word. Each package is
 * opened and then asked whether it could be read, since opening one succeeds even for an
 * unreadable .zpd package. The first fault found stays available until the next pass.
 */
#include "engine/ZyFileSystem.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/BaseFunc.h"
#include "engine/ZyFileMainMgr.h"
#include "engine/WdfFile.h"
#include "engine/ZyFileName.h"
#include "engine/ZyPackage.h"

namespace {

std::string& ResourceFolder() {
  static std::string folder;
  return folder;
}

std::string& DocumentsFolder() {
  static std::string folder;
  return folder;
}

std::string& ListFault() {
  static std::string fault;
  return fault;
}

// Why a listed package could not be read, in the words of its open result.
std::string PackageFault(const std::string& name, int result) {
  switch (result) {
    case ZY_CANNOT_OPEN:
      return name + ": missing or unreadable";
    case ZY_SHORT_READ:
      return name + ": cut short or damaged (its index does not fit the file)";
    case ZY_HEAD_MISMATCH:
      return name + ": damaged (its data and index heads differ)";
    default:
      return name + ": cannot be read (package code " + std::to_string(result) + ")";
  }
}

// Why the listed package cannot be read, or "" when it can.
std::string ListedPackageFault(const std::string& word) {
  const std::string normalised = My_CopyFileName(word.c_str());
  if (normalised.size() > 4 && normalised.compare(normalised.size() - 4, 4, ".wdf") == 0) {
    const int result = wdf::PackageOpenResult(word.c_str());
    if (result == 0) return "";
    // A folder of that name gets its own wording, as the package code alone would not tell the
    // reader what to put right.
    struct stat st {};
    if (stat((ResourceFolder() + "/" + normalised).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      return word + ": a folder stands where the file should be";
    return PackageFault(word, result);
  }
  const std::string entry = CZyFile::EntryName(normalised);
  for (const auto& file : CZyFileMainMgr::Instance().ZpdSide()->Entries()) {
    if (file->Name() != entry) continue;
    // The text is looked at before the code, because a package can open with result 0 and still
    // carry a fault, such as a data file cut short.
    if (!file->OpenFault().empty() || file->OpenResult() == 0) return file->OpenFault();
    return PackageFault(word, file->OpenResult());
  }
  return PackageFault(word, ZY_NOT_FOUND);
}

// Longest package name the list may hold; longer words are skipped.
constexpr size_t kMaxListWord = 1023;

}  // namespace

int ZyPackagesInit(const char* folder) {
  SetAppFolderPath(folder);
  return 0;
}

int ZyPackagesOpen(const char* name) { return CZyFileMainMgr::Instance().OpenDataFile(name); }
int ZyPackagesClose(const char* name) { return CZyFileMainMgr::Instance().CloseDataFile(name); }
int ZyFOpen(const char* name, ZyHandle& handle) { return CZyFileMainMgr::Instance().OpenFile(name, handle); }
int ZyFClose(ZyHandle handle) { return CZyFileMainMgr::Instance().CloseFile(handle); }

int ZYFRead(void* buffer, size_t size, size_t count, ZyHandle handle) {
  return CZyFileMainMgr::Instance().ReadFile(handle, buffer, size, count);
}

int ZyFSeek(ZyHandle handle, long offset, int origin) {
  return CZyFileMainMgr::Instance().SeekFile(handle, offset, origin);
}

long ZyFTell(ZyHandle handle) { return CZyFileMainMgr::Instance().TellFile(handle); }
long ZyFGetLen(ZyHandle handle) { return CZyFileMainMgr::Instance().GetFileLen(handle); }

int ZyFDump(const char* name, unsigned char*& buffer, uint32_t& size) {
  return CZyFileMainMgr::Instance().LoadFile(name, buffer, size);
}

int ZyFUndump(void* buffer) {
  // LoadLooseFile makes its buffers with malloc, so they are released with free and not with
  // delete.
  std::free(buffer);
  return 0;
}

int ZyFCheck(const char* name, int type) { return CZyFileMainMgr::Instance().CheckFile(type, name); }

void ZyPackagesOpenList(const char* folder) {
  ResourceFolder() = folder ? folder : "";
  DocumentsFolder() = ResourceFolder() + "/../Documents";
  ZyPackagesInit(ResourceFolder().c_str());

  ListFault().clear();
  FILE* list = std::fopen((ResourceFolder() + "/ini/package.ini").c_str(), "r");
  if (!list) {
    LogMsg("open file ini/package.ini failed.");
    ListFault() = "ini/package.ini: missing or unreadable";
    return;
  }
  std::string word;
  // Ends the current word: opens it, or logs and skips it when it is too long. Empty words come
  // from runs of white space and do nothing.
  auto flush = [&word]() {
    if (word.size() > kMaxListWord) {
      LogMsg("ini/package.ini: package name of %zu bytes skipped.", word.size());
    } else if (!word.empty()) {
      ZyPackagesOpen(word.c_str());
      const std::string fault = ListedPackageFault(word);
      // Only the first fault is kept, but the packages after it are still opened.
      if (!fault.empty() && ListFault().empty()) ListFault() = fault;
    }
    word.clear();
  };
  // An int, so that EOF stays distinct from the byte 0xFF and isspace gets a value it accepts.
  int c;
  while ((c = std::fgetc(list)) != EOF) {
    // A word stops growing at 1024 bytes, one above the limit. That length marks it as too long,
    // so flush skips it rather than opening a package by a shortened name, and the log shows 1024
    // however long the word was.
    if (std::isspace(c)) flush();
    else if (word.size() <= kMaxListWord) word.push_back(static_cast<char>(c));
    else word.resize(kMaxListWord + 1);
  }
  // The last word may end at the end of the file without white space after it.
  flush();
  std::fclose(list);
}

const std::string& PackageListFault() { return ListFault(); }

const std::string& ResourceFolderPath() { return ResourceFolder(); }
const std::string& DocumentsFolderPath() { return DocumentsFolder(); }
