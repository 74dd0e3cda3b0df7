/*
 * Puts the .zpd side and the WDF side behind one set of calls. Opening, loading and checking by
 * name ask the .zpd side first and turn to the WDF side only when that side does not have the
 * file. A successful open records the handle in m_kinds, and later calls on the handle look there
 * to choose the side that serves it. The calls that take a name or a handle hold m_cs while they
 * work, so the map and both sides change together.
 */
#include "engine/ZyFileMainMgr.h"

#include <cctype>
#include <cstring>
#include <string>

#include "engine/ZyOpenFile.h"

namespace {

// Zero is left out because KindOf answers it for a handle that is not in the map.
enum { kKindZpd = 1, kKindWdf = 2 };

// The text from the last dot up to the first white-space character,
// upper-cased.
std::string Extension(const char* name) {
  const char* dot = std::strrchr(name, '.');
  std::string out;
  if (!dot) return out;
  for (const char* p = dot; *p && !std::isspace(static_cast<unsigned char>(*p)); ++p)
    out.push_back(*p >= 'a' && *p <= 'z' ? static_cast<char>(*p - 'a' + 'A') : *p);
  return out;
}

}  // namespace

CZyFileMainMgr& CZyFileMainMgr::Instance() {
  static CZyFileMainMgr manager;
  // A failed Init leaves the flag false, so the next use tries again.
  if (!manager.m_initialised) manager.Init();
  return manager;
}

bool CZyFileMainMgr::Init() {
  CMyCsLock lock(m_cs);
  m_zpd = std::make_unique<CZyFileManager>();
  // The entry list is searched from the front, so this entry comes before the packages opened
  // later.
  m_zpd->OpenDataFile("UnPackData");
  m_wdf = CZyFileMgr_Wdf::CreateNew();
  if (!m_zpd || !m_wdf) {
    Destroy();
    return false;
  }
  m_initialised = true;
  return true;
}

void CZyFileMainMgr::Destroy() {
  CMyCsLock lock(m_cs);
  m_zpd.reset();
  m_wdf.reset();
  m_kinds.clear();
  m_initialised = false;
}

int CZyFileMainMgr::KindOf(void* handle) {
  auto it = m_kinds.find(handle);
  return it == m_kinds.end() ? 0 : it->second;
}

int CZyFileMainMgr::OpenDataFile(const char* name) {
  CMyCsLock lock(m_cs);
  if (!m_initialised) return ZY_NOT_INIT;
  if (!name || !*name) return ZY_BAD_NAME;
  // "ui.wdf" gives ".WDF" and goes to the WDF side; "ui.wdf.bak" gives ".BAK" and goes to the .zpd
  // side.
  if (Extension(name) == ".WDF") return m_wdf->ZyPackagesOpen(name);
  return m_zpd->OpenDataFile(name);
}

int CZyFileMainMgr::CloseDataFile(const char* name) {
  CMyCsLock lock(m_cs);
  if (!m_initialised) return ZY_NOT_INIT;
  // Closing a package ends the handles opened from it. Their keys must leave m_kinds as well, or a
  // later call with such a handle would still find a kind and follow a dead pointer.
  std::vector<void*> closed;
  m_zpd->CloseDataFile(name, &closed);
  m_wdf->ZyPackagesClose(name, &closed);
  for (void* handle : closed) m_kinds.erase(handle);
  return ZY_OK;
}

int CZyFileMainMgr::OpenFile(const char* name, void*& handle) {
  handle = nullptr;
  CMyCsLock lock(m_cs);
  if (!m_initialised) return ZY_NOT_INIT;
  CZyFileHandle* file = nullptr;
  int rc = m_zpd->OpenFile(name, file);
  if (rc == ZY_OK) {
    handle = file;
    m_kinds[handle] = kKindZpd;
    return ZY_OK;
  }
  // Only "not found" passes the name on to the WDF side; a bad name or another error is final.
  if (rc != ZY_NOT_FOUND) return rc;
  rc = m_wdf->ZyFOpen(name, handle);
  if (rc == ZY_OK) m_kinds[handle] = kKindWdf;
  else handle = nullptr;
  return rc;
}

int CZyFileMainMgr::ReadFile(void* handle, void* buffer, size_t size, size_t count) {
  CMyCsLock lock(m_cs);
  if (!m_initialised) return -1;
  const int kind = KindOf(handle);
  if (kind == kKindWdf) return m_wdf->ZYFRead(buffer, size, count, handle);
  if (kind != kKindZpd || !buffer) return -1;
  uint32_t bytes = 0;
  if (!ZyReadBytes(size, count, bytes)) return -1;
  CZyFileHandle* file = static_cast<CZyFileHandle*>(handle);
  return ZyReadItems(file->owner->ReadFile(file, buffer, bytes), size);
}

int CZyFileMainMgr::SeekFile(void* handle, long offset, int origin) {
  CMyCsLock lock(m_cs);
  if (!m_initialised) return 0;
  const int kind = KindOf(handle);
  if (kind == kKindWdf) return m_wdf->ZyFSeek(handle, offset, origin);
  return kind == kKindZpd ? SeekOpenFile(*static_cast<CZyFileHandle*>(handle), offset, origin) : 0;
}

long CZyFileMainMgr::TellFile(void* handle) {
  CMyCsLock lock(m_cs);
  if (!m_initialised) return -1;
  const int kind = KindOf(handle);
  if (kind == kKindWdf) return m_wdf->ZyFTell(handle);
  return kind == kKindZpd ? TellOpenFile(*static_cast<CZyFileHandle*>(handle)) : -1;
}

long CZyFileMainMgr::GetFileLen(void* handle) {
  CMyCsLock lock(m_cs);
  if (!m_initialised) return -1;
  const int kind = KindOf(handle);
  if (kind == kKindWdf) return m_wdf->ZyFGetLen(handle);
  return kind == kKindZpd ? static_cast<long>(static_cast<CZyFileHandle*>(handle)->length) : -1;
}

int CZyFileMainMgr::CloseFile(void* handle) {
  CMyCsLock lock(m_cs);
  if (!m_initialised) return ZY_NOT_INIT;
  const int kind = KindOf(handle);
  if (kind == 0) return ZY_NOT_OPEN;
  // The key goes first, whatever the side then answers, so a second close of the same handle gets
  // ZY_NOT_OPEN.
  m_kinds.erase(handle);
  if (kind == kKindWdf) return m_wdf->ZyFClose(handle);
  CZyFileHandle* file = static_cast<CZyFileHandle*>(handle);
  return file->owner->CloseFile(file);
}

int CZyFileMainMgr::LoadFile(const char* name, unsigned char*& buffer, uint32_t& size) {
  CMyCsLock lock(m_cs);
  if (!m_initialised) return ZY_NOT_INIT;
  const int rc = m_zpd->LoadFile(name, buffer, size);
  // A file that exists on the .zpd side but cannot be read is reported as such, not replaced by a
  // WDF copy.
  if (rc != ZY_NOT_FOUND) return rc;
  return m_wdf->ZyFDump(name, buffer, size);
}

int CZyFileMainMgr::CheckFile(int type, const char* name) {
  CMyCsLock lock(m_cs);
  if (!m_initialised) return 0;
  if (m_zpd->CheckFile(type, name)) return 1;
  // Type 1 asks for loose files alone, which the .zpd side has already answered.
  return type != 1 && m_wdf->ZyFCheck(name, type) ? 1 : 0;
}
