#pragma once
// A chunked data file read whole through the package file system: a 16-byte
// head, then chunks of a 4-character tag, a 32-bit body length and the body.
// Bodies are handed out in memory, bounded by their length and by the file.
#include <cstddef>
#include <cstdint>

#include "engine/3d/ChunkReader.h"

class CChunkFile {
 public:
  CChunkFile() = default;
  ~CChunkFile();
  CChunkFile(const CChunkFile&) = delete;
  CChunkFile& operator=(const CChunkFile&) = delete;

  // Loads the file; false when it cannot be read.
  bool Open(const char* name);
  // Walks the bytes of a file already in memory (not owned).
  void OpenMemory(const uint8_t* data, size_t size);

  // Moves to the next chunk; false at the end of the file, or when the head
  // is cut short or the body runs past the end.
  bool Next();
  bool IsTag(const char* tag) const;
  const char* Tag() const { return m_tag; }
  // A reader over the current chunk's body.
  CChunkReader Body() const { return CChunkReader(m_body, m_bodySize); }

 private:
  uint8_t* m_owned = nullptr;
  const uint8_t* m_data = nullptr;
  size_t m_size = 0;
  size_t m_pos = 0;
  char m_tag[5] = {0, 0, 0, 0, 0};
  const uint8_t* m_body = nullptr;
  size_t m_bodySize = 0;
};
