#include "engine/ZyFileSystem.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/BaseFunc.h"
#include "engine/ZyFileMainMgr.h"
#include "engine/ZyFileName.h"

namespace {

std::string& ResourceFolder() {
  static std::string folder;
  return folder;
}

std::string& DocumentsFolder() {
  static std::string folder;
  return folder;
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
  std::free(buffer);
  return 0;
}

int ZyFCheck(const char* name, int type) { return CZyFileMainMgr::Instance().CheckFile(type, name); }

void ZyPackagesOpenList(const char* folder) {
  ResourceFolder() = folder ? folder : "";
  DocumentsFolder() = ResourceFolder() + "/../Documents";
  ZyPackagesInit(ResourceFolder().c_str());

  FILE* list = std::fopen((ResourceFolder() + "/ini/package.ini").c_str(), "r");
  if (!list) {
    LogMsg("open file ini/package.ini failed.");
    return;
  }
  std::string word;
  auto flush = [&word]() {
    if (word.size() > kMaxListWord) LogMsg("ini/package.ini: package name of %zu bytes skipped.", word.size());
    else if (!word.empty()) ZyPackagesOpen(word.c_str());
    word.clear();
  };
  int c;
  while ((c = std::fgetc(list)) != EOF) {
    if (std::isspace(c)) flush();
    else if (word.size() <= kMaxListWord) word.push_back(static_cast<char>(c));
    else word.resize(kMaxListWord + 1);
  }
  flush();
  std::fclose(list);
}

const std::string& ResourceFolderPath() { return ResourceFolder(); }
const std::string& DocumentsFolderPath() { return DocumentsFolder(); }
