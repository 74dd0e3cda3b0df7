#include "engine/3d/ChunkFile.h"

#include <cstring>

#include "engine/DataFile.h"

namespace {
constexpr size_t kFileHeadSize = 16;
constexpr size_t kChunkHeadSize = 8;
}  // namespace

CChunkFile::~CChunkFile() {
  if (m_owned) DataFile_Free(m_owned);
}

bool CChunkFile::Open(const char* name) {
  if (m_owned) DataFile_Free(m_owned);
  unsigned char* buffer = nullptr;
  uint32_t size = 0;
  if (!name || !DataFile_Load(name, buffer, size)) return false;
  m_owned = buffer;
  OpenMemory(buffer, size);
  return true;
}

void CChunkFile::OpenMemory(const uint8_t* data, size_t size) {
  m_data = data;
  m_size = data ? size : 0;
  m_pos = kFileHeadSize;
  m_body = nullptr;
  m_bodySize = 0;
}

bool CChunkFile::Next() {
  if (m_pos >= m_size) return false;
  CChunkReader head(m_data + m_pos, m_size - m_pos);
  uint32_t length = 0;
  if (!head.Bytes(m_tag, 4) || !head.U32(length) || !head.Fits(length, 1)) {
    m_pos = m_size;
    return false;
  }
  m_body = m_data + m_pos + kChunkHeadSize;
  m_bodySize = length;
  m_pos += kChunkHeadSize + length;
  return true;
}

bool CChunkFile::IsTag(const char* tag) const { return std::memcmp(m_tag, tag, 4) == 0; }
