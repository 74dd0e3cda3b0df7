#pragma once
// One entry of the .zpd package list: the loose files of the documents
// folder, then one .zpd package, and the files opened through it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ZyFileEntry.h"
#include "engine/ZyPackage.h"

typedef ZyOpenFile CZyFileHandle;

class CZyFile : public ZyFileEntry {
 public:
  // Stores the name up to its first dot and opens the package read-only; an
  // entry whose package is missing serves loose files only.
  explicit CZyFile(const std::string& normalisedName);
  ~CZyFile() override;

  // The entry name of a package: the normalised name up to its first dot
  // (empty when that dot lies beyond 255 bytes).
  static std::string EntryName(const std::string& normalisedName);

  const std::string& Name() const { return m_name; }
  CZyPackage& Package() { return *m_package; }
  // What opening the package answered (0 when it can be read).
  int OpenResult() const { return m_openResult; }
  // Why it could not be read, or which of its entries the data file lost,
  // naming the file at fault; empty when it is whole.
  const std::string& OpenFault() const {
    return m_openResult != 0 ? m_package->OpenFault() : m_package->DataFault();
  }

  // 0 and a new handle, 3 (here neither loose nor packaged), 4 (the loose
  // file cannot be opened).
  int OpenFile(const std::string& name, CZyFileHandle*& handle);
  // A packaged read that runs past the end copies up to the end and still
  // fails.
  int ReadFile(CZyFileHandle* handle, void* buffer, uint32_t n) override;
  // The loose file (type 0 or 1) then the package (type 0 or 2) into a new
  // malloc'd buffer: 0, 3, or the first other code.
  int LoadFile(const std::string& name, int type, unsigned char*& buffer, uint32_t& size);
  bool CheckFile(const std::string& name, int type);

 private:
  std::unique_ptr<CZyPackage> m_package;
  std::string m_name;
  int m_openResult = 0;
};
