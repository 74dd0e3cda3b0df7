#pragma once
// The file system's handle on the WDF side: the package-set functions of the
// WDF packages as one object.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CZyFileMgr_Wdf {
 public:
  static std::unique_ptr<CZyFileMgr_Wdf> CreateNew();

  long ZyFGetLen(void* handle);
  long ZyFTell(void* handle);
  int ZyFSeek(void* handle, long offset, int origin);
  int ZYFRead(void* buffer, size_t size, size_t count, void* handle);
  int ZyFClose(void* handle);
  int ZyFOpen(const char* name, void*& handle);
  int ZyFUndump(void* buffer);
  int ZyFDump(const char* name, unsigned char*& buffer, uint32_t& size);
  int ZyFCheck(const char* name, int type);
  int ZyPackagesClose(const char* name, std::vector<void*>* closedHandles);
  int ZyPackagesOpen(const char* name);
};
