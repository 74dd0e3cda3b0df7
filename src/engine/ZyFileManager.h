#pragma once
// The .zpd side of the file system: an ordered list of entries, each the
// documents folder's loose files and then one package, searched from the
// front.
#include <memory>
#include <string>
#include <vector>

#include "engine/ZyFile.h"

class CZyFileManager {
 public:
  // Appends an entry for the package (name up to its first dot); an entry of
  // the same name already listed answers 0 and nothing more. 1 for a missing
  // or empty name.
  int OpenDataFile(const char* name);
  // Removes the entry of that name (null: every entry), destroying its open
  // handles, which are added to closedHandles when given. Always 0.
  int CloseDataFile(const char* name, std::vector<void*>* closedHandles);

  // The first entry's answer that is 0: 0 and the handle; else 1 or 3.
  int OpenFile(const char* name, CZyFileHandle*& handle);
  int LoadFile(const char* name, unsigned char*& buffer, uint32_t& size);
  bool CheckFile(int type, const char* name);
  // The entry that holds the handle, or null.
  CZyFile* FindOwner(const void* handle);

  const std::vector<std::unique_ptr<CZyFile>>& Entries() const { return m_entries; }

 private:
  std::vector<std::unique_ptr<CZyFile>> m_entries;
};
