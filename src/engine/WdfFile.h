#pragma once
// The WDF side of the file system: the list of open WDF packages, each
// serving the loose files of the application folder and then its package for
// every name whose first folder is the package's name.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/WdfPackage.h"
#include "engine/ZyFileEntry.h"

namespace wdf {

typedef ZyOpenFile CZyFileHandle;

// One entry of the package list.
class CZyFile : public ZyFileEntry {
 public:
  // baseName: the normalised package name up to its last dot.
  CZyFile(const std::string& baseName, const std::string& packageFile);
  ~CZyFile() override;

  uint32_t Id() const { return m_id; }
  const std::string& Name() const { return m_name; }
  // What opening the package file answered (0 when it can be read).
  int OpenResult() const { return m_openResult; }
  CZyPackage& Package() { return m_package; }

  int OpenFile(const std::string& name, CZyFileHandle*& handle);
  int ReadFile(CZyFileHandle* handle, void* buffer, uint32_t n) override;
  int LoadFile(const std::string& name, int type, unsigned char*& buffer, uint32_t& size);

 private:
  uint32_t m_id;
  std::string m_name;
  CZyPackage m_package;
  int m_openResult = 0;
};

// The first listed package with that id (or the id of that name), or null.
CZyFile* GetZyPackage(uint32_t id);
CZyFile* GetZyPackage(const char* name);

// The package-set functions, with the codes of the .zpd side. Handles are
// the ones ZyFOpen gave; any other value is refused.
int ZyPackagesOpen(const char* name);
// What opening the listed package of that file name answered: 0 when it can
// be read, 3 when no such package is listed.
int PackageOpenResult(const char* name);
// Null closes every package. Destroyed handles are added to closedHandles
// when given.
int ZyPackagesClose(const char* name, std::vector<void*>* closedHandles = nullptr);
int ZyFOpen(const char* name, void*& handle);
int ZyFClose(void* handle);
int ZYFRead(void* buffer, size_t size, size_t count, void* handle);
int ZyFSeek(void* handle, long offset, int origin);
long ZyFTell(void* handle);
long ZyFGetLen(void* handle);
int ZyFDump(const char* name, unsigned char*& buffer, uint32_t& size);
int ZyFUndump(void* buffer);
int ZyFCheck(const char* name, int type);

}  // namespace wdf
