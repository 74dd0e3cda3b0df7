/*
 * Owns the files opened through one package entry in a map keyed by their address, so a caller's
 * handle is checked by lookup without being read through, and erasing the key destroys the file.
 */
#include "engine/ZyFileEntry.h"

ZyFileEntry::~ZyFileEntry() = default;

int ZyFileEntry::CloseFile(ZyOpenFile* handle) {
  CMyCsLock lock(m_cs);
  m_handles.erase(handle);
  return ZY_OK;
}

bool ZyFileEntry::OwnsHandle(const void* handle) const {
  return m_handles.count(const_cast<void*>(handle)) != 0;
}

void ZyFileEntry::AppendHandles(std::vector<void*>* handles) const {
  if (!handles) return;
  for (const auto& entry : m_handles) handles->push_back(entry.first);
}

void ZyFileEntry::DropHandles() {
  CMyCsLock lock(m_cs);
  m_handles.clear();
}

int ZyFileEntry::OpenHandle(const std::string& name, const std::string& loosePath, const uint32_t* packedSize,
                            ZyOpenFile*& handle) {
  handle = nullptr;
  auto file = std::make_unique<ZyOpenFile>();
  file->name = name;
  file->owner = this;
  uint64_t looseSize = 0;
  if (LooseFileExists(loosePath, &looseSize)) {
    // A loose file that exists but will not open ends the search; the packaged copy is not tried.
    if (OpenLooseFile(loosePath, looseSize, *file) != ZY_OK) return ZY_CANNOT_OPEN;
  } else if (packedSize) {
    file->kind = ZY_KIND_PACKED;
    file->length = *packedSize;
  } else {
    return ZY_NOT_FOUND;
  }
  CMyCsLock lock(m_cs);
  // The address is taken before the move, which leaves file null.
  handle = file.get();
  m_handles[handle] = std::move(file);
  return ZY_OK;
}
