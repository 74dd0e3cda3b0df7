#pragma once
// What the entries of both package lists share: the files opened through an
// entry, each found as a loose file first and then in the entry's package.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/BaseFunc.h"
#include "engine/ZyOpenFile.h"

class ZyFileEntry {
 public:
  ZyFileEntry() = default;
  virtual ~ZyFileEntry();
  ZyFileEntry(const ZyFileEntry&) = delete;
  ZyFileEntry& operator=(const ZyFileEntry&) = delete;

  // n bytes at the handle's position: n (or the count a loose read gave),
  // or -1.
  virtual int ReadFile(ZyOpenFile* handle, void* buffer, uint32_t n) = 0;
  // Removes and destroys the handle; 0 even when it is not ours.
  int CloseFile(ZyOpenFile* handle);
  bool OwnsHandle(const void* handle) const;
  // Adds the entry's open handles to the list (when given).
  void AppendHandles(std::vector<void*>* handles) const;

 protected:
  // Opens the loose file at loosePath when it exists, else the packaged file
  // when packedSize is given: 0 and the handle, 3, or 4 (the loose file
  // cannot be opened).
  int OpenHandle(const std::string& name, const std::string& loosePath, const uint32_t* packedSize,
                 ZyOpenFile*& handle);
  // A malloc'd buffer of size bytes filled by load(buffer, length&): 0, or
  // load's code (the buffer freed), or 17.
  template <class Load>
  static int LoadPacked(uint32_t size, Load load, unsigned char*& buffer, uint32_t& loaded);
  // Empties the handle list, closing every handle.
  void DropHandles();

  CMyCs m_cs;

 private:
  std::map<void*, std::unique_ptr<ZyOpenFile>> m_handles;
};

template <class Load>
int ZyFileEntry::LoadPacked(uint32_t size, Load load, unsigned char*& buffer, uint32_t& loaded) {
  unsigned char* data = static_cast<unsigned char*>(std::malloc(size ? size : 1));
  if (!data) return ZY_NO_MEMORY;
  uint32_t length = size;
  const int rc = load(data, length);
  if (rc != ZY_OK) {
    std::free(data);
    return rc;
  }
  buffer = data;
  loaded = length;
  return ZY_OK;
}
