#pragma once
// Builders for the resource tables' binary files and an in-memory table
// source, shared by the resource table and database tests.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "TestRoot.h"
#include "engine/ResTables.h"

namespace restest {

// Little-endian bytes.
class Blob {
 public:
  Blob& U8(uint8_t v) {
    m_bytes.push_back(static_cast<char>(v));
    return *this;
  }
  Blob& U16(uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
  Blob& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  Blob& U64(uint64_t v) { return U32(static_cast<uint32_t>(v)).U32(static_cast<uint32_t>(v >> 32)); }
  Blob& F32(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return U32(bits);
  }
  Blob& Text(const std::string& s) {
    m_bytes += s;
    return *this;
  }
  // A name in a zero-padded field of the given width (cut to it).
  Blob& Fixed(const std::string& s, size_t width) {
    m_bytes += s.substr(0, width);
    m_bytes.append(width - std::min(width, s.size()), '\0');
    return *this;
  }
  Blob& Zeros(size_t n) {
    m_bytes.append(n, '\0');
    return *this;
  }
  const std::string& Str() const { return m_bytes; }
  size_t Size() const { return m_bytes.size(); }

 private:
  std::string m_bytes;
};

// A generic "RSDB" table of names: 32-bit ids (or 64-bit) and offsets
// pointing at NUL-terminated records after the index.
inline std::string GenericTable(const std::map<uint64_t, std::string>& records, bool wideIds = false) {
  const size_t head = (wideIds ? 12 : 8) * records.size() + 8;
  Blob index, data;
  index.Text("RSDB").U32(static_cast<uint32_t>(records.size()));
  for (const auto& [id, text] : records) {
    if (wideIds) {
      index.U64(id);
    } else {
      index.U32(static_cast<uint32_t>(id));
    }
    index.U32(static_cast<uint32_t>(head + data.Size()));
    data.Text(text).U8(0);
  }
  return index.Str() + data.Str();
}

// A part of a part list: mesh, texture, auxiliary value, three options,
// material index.
inline void Part(Blob& b, uint32_t mesh, uint32_t texture, uint8_t material) {
  b.U32(mesh).U32(texture).U32(7).U8(1).U8(2).U8(3).U8(material);
}

inline std::string Materials(int count) {
  Blob b;
  b.Text("MATR").U32(static_cast<uint32_t>(count));
  for (int i = 0; i < count; ++i) {
    b.Fixed("mat" + std::to_string(i), 32).U32(0xFF000000u | i).U32(0x80FF8000).U32(0).U32(0).U32(10 + i);
  }
  return b.Str();
}

class MemorySource : public IDBFileSource {
 public:
  std::map<std::string, std::string> files;  // by lower-case name

  uint32_t GetDBFileLenth(const char* name) override {
    const auto it = files.find(Lower(name));
    return it == files.end() ? 0 : static_cast<uint32_t>(it->second.size());
  }
  bool LoadDBFile(const char* name, void* buffer, uint32_t size) override {
    const auto it = files.find(Lower(name));
    if (it == files.end() || it->second.size() != size) return false;
    std::memcpy(buffer, it->second.data(), size);
    return true;
  }

 private:
  static std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }
};

// Everything the engine logged so far in this test's documents folder.
inline std::string EngineLog() {
  std::string text;
  for (const auto& entry : std::filesystem::directory_iterator(testsupport::DocDir())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("K5_", 0) == 0) text += testsupport::ReadFile(entry.path().string());
  }
  return text;
}

}  // namespace restest
