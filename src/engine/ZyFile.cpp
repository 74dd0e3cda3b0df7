/*
 * Serves files for one .zpd package entry: the loose copy in the documents folder comes first,
 * then the package, which is read block by block. OpenFile only records the name and length of a
 * packaged file; ReadFile fetches the bytes and keeps the last block in the handle, so that short
 * reads in a row do not fetch it again.
 */
#include "engine/ZyFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

std::string CZyFile::EntryName(const std::string& normalisedName) {
  const size_t dot = normalisedName.find('.');
  if (dot == std::string::npos) return normalisedName;
  return dot <= 255 ? normalisedName.substr(0, dot) : std::string();
}

CZyFile::CZyFile(const std::string& normalisedName)
    : m_package(new CZyPackage), m_name(EntryName(normalisedName)) {
  m_openResult = m_package->Open(normalisedName.c_str(), ZY_OPEN_READ);
}

// The handles must go while m_package still exists; the base class would destroy them after it.
CZyFile::~CZyFile() { DropHandles(); }

int CZyFile::OpenFile(const std::string& name, CZyFileHandle*& handle) {
  uint32_t packedSize = 0;
  const bool packed = m_package->CheckFile(name.c_str(), &packedSize) != 0;
  return OpenHandle(name, DocumentsFilePath(name), packed ? &packedSize : nullptr, handle);
}

int CZyFile::ReadFile(CZyFileHandle* handle, void* buffer, uint32_t n) {
  // n is held against the whole length, not the rest: with length 10, n = 12 copies nothing, while
  // n = 5 at position 8 copies 2 bytes, moves the position to 10 and then fails.
  if (n > handle->length) return -1;
  if (handle->kind == ZY_KIND_LOOSE) {
    return handle->stream ? static_cast<int>(std::fread(buffer, 1, n, handle->stream)) : -1;
  }
  if (n == 0) return 0;
  CMyCsLock lock(m_cs);
  if (handle->position < 0 || handle->position > handle->length) return -1;
  uint32_t position = static_cast<uint32_t>(handle->position);
  CUncompBlockInfo where;
  if (m_package->GetBlockInfo(handle->name.c_str(), position, where) != ZY_OK) return -1;
  // A position on a block boundary is answered with the block that ends
  // there; the bytes come from the next one.
  int k = where.index;
  if (position == where.start + where.size) ++k;

  uint8_t* out = static_cast<uint8_t*>(buffer);
  uint32_t copied = 0;
  while (copied < n) {
    if (k >= where.count) return -1;
    CUncompBlockInfo& cache = handle->cache;
    if (cache.index != k && m_package->ReadFileBlock(handle->name.c_str(), k, cache) != ZY_OK) {
      // A failed read may have left the buffer half filled; -1 keeps it from passing for a cached
      // block.
      cache.index = -1;
      return -1;
    }
    const uint32_t offset = position - cache.start;
    // With blocks of 100 bytes, n = 30 at position 90 takes 10 bytes from the first block, then 20
    // from the next at offset 0.
    const uint32_t take = std::min(n - copied, cache.size - offset);
    std::memcpy(out + copied, cache.buffer.get() + offset, take);
    copied += take;
    position += take;
    handle->position = position;
    ++k;
  }
  return static_cast<int>(n);
}

int CZyFile::LoadFile(const std::string& name, int type, unsigned char*& buffer, uint32_t& size) {
  if (type == 0 || type == 1) {
    const int rc = LoadLooseFile(DocumentsFilePath(name), buffer, size);
    // Only ZY_NOT_FOUND sends type 0 on to the package; another failure of the loose file is
    // final.
    if (rc != ZY_NOT_FOUND || type == 1) return rc;
  }
  if (type != 0 && type != 2) return ZY_BAD_NAME;
  uint32_t packedSize = 0;
  if (!m_package->CheckFile(name.c_str(), &packedSize)) return ZY_NOT_FOUND;
  auto load = [&](unsigned char* data, uint32_t& length) { return m_package->Load(name.c_str(), data, length); };
  return LoadPacked(packedSize, load, buffer, size);
}

bool CZyFile::CheckFile(const std::string& name, int type) {
  const bool loose = (type == 0 || type == 1) && LooseFileExists(DocumentsFilePath(name), nullptr);
  if (loose) return true;
  return (type == 0 || type == 2) && m_package->CheckFile(name.c_str(), nullptr);
}
