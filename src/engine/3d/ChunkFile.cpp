/*
 * Steps through the chunks by position: Next reads a head and works out where the following one
 * starts, and ReadBody fetches the body of the chunk that Next last found. An opened file and
 * borrowed memory share the same 64-bit positions.
 */
#include "engine/3d/ChunkFile.h"

#include <cstring>

namespace {
constexpr uint64_t kFileHeadSize = 16;
}  // namespace

CChunkFile::~CChunkFile() {
  if (m_handle) Common_CloseRes(m_handle);
}

bool CChunkFile::Open(const char* name) {
  if (m_handle) Common_CloseRes(m_handle);
  m_data = nullptr;
  uint32_t length = 0;
  m_handle = name ? Common_OpenRes(name, length, 0) : nullptr;
  m_size = length;
  m_next = kFileHeadSize;
  return m_handle != nullptr;
}

void CChunkFile::OpenMemory(const uint8_t* data, size_t size) {
  m_data = data;
  m_size = data ? size : 0;
  m_next = kFileHeadSize;
}

bool CChunkFile::Next() {
  if (m_next + sizeof(ChunkHeader) > m_size) return false;
  if (m_handle) {
    if (Common_SeekRes(m_handle, static_cast<long>(m_next), 0) != 1 ||
        Common_GetChunk(m_handle, &m_head) != static_cast<int>(sizeof(ChunkHeader))) {
      // Moving to the end makes further calls fail too.
      m_next = m_size;
      return false;
    }
  } else {
    CChunkReader head(m_data + m_next, sizeof(ChunkHeader));
    head.Bytes(m_head.tag, 4);
    head.U32(m_head.length);
  }
  m_bodyStart = m_next + sizeof(ChunkHeader);
  // A first head at 16 with a length of 100 puts the body at 24 and the next head at 124.
  m_next = m_bodyStart + m_head.length;
  return true;
}

bool CChunkFile::IsTag(const char* tag) const { return std::memcmp(m_head.tag, tag, 4) == 0; }

// The reader given back borrows its bytes, from m_body or the caller's memory, so for a file it
// must be used up before the next ReadBody.
bool CChunkFile::ReadBody(CChunkReader& body) {
  if (m_bodyStart + m_head.length > m_size) return false;
  if (!m_handle) {
    body = CChunkReader(m_data + m_bodyStart, m_head.length);
    return true;
  }
  m_body.resize(m_head.length);
  if (Common_SeekRes(m_handle, static_cast<long>(m_bodyStart), 0) != 1) return false;
  if (m_head.length > 0 && Common_ReadRes(m_handle, m_body.data(), m_head.length) != static_cast<int>(m_head.length)) {
    return false;
  }
  body = CChunkReader(m_body.data(), m_body.size());
  return true;
}
