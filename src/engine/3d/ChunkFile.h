#pragma once
// Walks a chunked data file: a 16-byte head, then chunks of a ChunkHeader
// (4-character tag, 32-bit body length) and the body. Files are read through
// the package file system; only the bodies asked for are read, into memory,
// and only when the file holds all of them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/3d/ChunkReader.h"
#include "engine/DataFile.h"

class CChunkFile {
 public:
  CChunkFile() = default;
  ~CChunkFile();
  CChunkFile(const CChunkFile&) = delete;
  CChunkFile& operator=(const CChunkFile&) = delete;

  // Opens the file; false when it cannot be opened.
  bool Open(const char* name);
  // Walks the bytes of a file already in memory (not owned).
  void OpenMemory(const uint8_t* data, size_t size);

  // Moves to the next chunk; false at the end of the file or when fewer
  // bytes than a chunk head are left.
  bool Next();
  bool IsTag(const char* tag) const;
  // Reads the current chunk's body; false when the file ends inside it.
  bool ReadBody(CChunkReader& body);

 private:
  ZyHandle m_handle = nullptr;
  const uint8_t* m_data = nullptr;
  uint64_t m_size = 0;
  uint64_t m_next = 0;  // where the next chunk head starts
  ChunkHeader m_head{};
  uint64_t m_bodyStart = 0;
  std::vector<uint8_t> m_body;
};
