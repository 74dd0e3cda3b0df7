#pragma once
// WDF packages: one uncompressed file whose entries are found by a 32-bit
// hash of their normalised path. A package serves every file whose first
// folder is the package's name ("ui/main.png" lives in "ui.wdf").
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "engine/BaseFunc.h"

namespace wdf {

// The name hash over at most the first 255 bytes of the text.
uint32_t My_String2Id(const char* text);
// The hash of the normalised name.
uint32_t My_FileName2Id(const char* name);
// The text up to the first slash, 'A' to 'Z' lowered.
std::string GetPackName(const char* name);
// The hash of GetPackName, 0 when that is empty.
uint32_t GetPackNameId(const char* name);

constexpr size_t kWdfHeadSize = 12;
constexpr size_t kWdfEntrySize = 16;

struct WdfEntry {
  uint32_t id;
  uint32_t offset;
  uint32_t size;
};

// One open WDF package file.
class CZyPackage {
 public:
  CZyPackage() = default;
  ~CZyPackage();
  CZyPackage(const CZyPackage&) = delete;
  CZyPackage& operator=(const CZyPackage&) = delete;

  // name: the package file below the application folder; the mode is not
  // used. 0, or 1 (unsafe name), 4 (cannot open), 5 (short or inconsistent
  // head or table), 17 (out of memory).
  int Open(const char* name, int mode);
  // 1 when the package holds the file, its size stored when size is given.
  int CheckFile(const char* name, uint32_t* size);
  const WdfEntry* FindFile(const char* name);
  // Reads length bytes at position of a file: 0, 3, 2 (beyond the file), 5.
  int ReadFile(const char* name, void* buffer, uint32_t length, uint32_t position);
  // Reads the first length bytes of a file: 0, 3, 2, 5.
  int Load(const char* name, void* buffer, uint32_t& length);
  void Close();

 private:
  std::string m_path;
  FILE* m_stream = nullptr;
  uint32_t m_count = 0;
  std::map<uint32_t, WdfEntry> m_entries;
  CMyCs m_cs;
};

}  // namespace wdf
