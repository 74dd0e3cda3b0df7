/*
 * Keeps the ordered list of package entries and answers a look-up from the first entry that serves
 * it. Names are normalised here once and passed on in that form, while entries are told apart by
 * the name CZyFile::EntryName derives. The list takes no lock of its own.
 */
#include "engine/ZyFileManager.h"

#include "engine/ZyFileName.h"

int CZyFileManager::OpenDataFile(const char* name) {
  if (!name || !*name) return ZY_BAD_NAME;
  const std::string normalised = My_CopyFileName(name);
  const std::string entryName = CZyFile::EntryName(normalised);
  for (const auto& entry : m_entries)
    if (entry->Name() == entryName) return ZY_OK;
  m_entries.push_back(std::make_unique<CZyFile>(normalised));
  return ZY_OK;
}

int CZyFileManager::CloseDataFile(const char* name, std::vector<void*>* closedHandles) {
  if (!name) {
    // The handles are collected before the entries go, since they end with their entry.
    for (const auto& entry : m_entries) entry->AppendHandles(closedHandles);
    m_entries.clear();
    return ZY_OK;
  }
  const std::string entryName = CZyFile::EntryName(My_CopyFileName(name));
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    if ((*it)->Name() == entryName) {
      (*it)->AppendHandles(closedHandles);
      // The erase invalidates the iterator, so the loop has to stop here.
      m_entries.erase(it);
      break;
    }
  }
  return ZY_OK;
}

int CZyFileManager::OpenFile(const char* name, CZyFileHandle*& handle) {
  handle = nullptr;
  if (!name || !*name) return ZY_BAD_NAME;
  const std::string normalised = My_CopyFileName(name);
  // Any failure moves on to the next entry, and the final answer is ZY_NOT_FOUND whatever the
  // entries reported.
  for (const auto& entry : m_entries)
    if (entry->OpenFile(normalised, handle) == ZY_OK) return ZY_OK;
  return ZY_NOT_FOUND;
}

int CZyFileManager::LoadFile(const char* name, unsigned char*& buffer, uint32_t& size) {
  if (!name || !*name) return ZY_BAD_NAME;
  const std::string normalised = My_CopyFileName(name);
  for (const auto& entry : m_entries) {
    const int rc = entry->LoadFile(normalised, 0, buffer, size);
    // Unlike OpenFile, an error other than "not found" ends the search and reaches the caller.
    if (rc != ZY_NOT_FOUND) return rc;
  }
  return ZY_NOT_FOUND;
}

bool CZyFileManager::CheckFile(int type, const char* name) {
  if (!name || !*name || type < 0 || type > 2) return false;
  const std::string normalised = My_CopyFileName(name);
  for (const auto& entry : m_entries)
    if (entry->CheckFile(normalised, type)) return true;
  return false;
}

CZyFile* CZyFileManager::FindOwner(const void* handle) {
  for (const auto& entry : m_entries)
    if (entry->OwnsHandle(handle)) return entry.get();
  return nullptr;
}
