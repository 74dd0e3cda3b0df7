/*
 * Forwards each call with its arguments unchanged to the function of the same name in namespace
 * wdf, so that CZyFileMainMgr can hold the WDF side as an object. The object has no data members,
 * and destroying it closes nothing by itself.
 */
#include "engine/ZyFileMgrWdf.h"

#include "engine/WdfFile.h"

std::unique_ptr<CZyFileMgr_Wdf> CZyFileMgr_Wdf::CreateNew() { return std::make_unique<CZyFileMgr_Wdf>(); }

long CZyFileMgr_Wdf::ZyFGetLen(void* handle) { return wdf::ZyFGetLen(handle); }
long CZyFileMgr_Wdf::ZyFTell(void* handle) { return wdf::ZyFTell(handle); }
int CZyFileMgr_Wdf::ZyFSeek(void* handle, long offset, int origin) { return wdf::ZyFSeek(handle, offset, origin); }
// The handle comes last here, as in fread, while CZyFileMainMgr::ReadFile takes it first.
int CZyFileMgr_Wdf::ZYFRead(void* buffer, size_t size, size_t count, void* handle) {
  return wdf::ZYFRead(buffer, size, count, handle);
}
int CZyFileMgr_Wdf::ZyFClose(void* handle) { return wdf::ZyFClose(handle); }
int CZyFileMgr_Wdf::ZyFOpen(const char* name, void*& handle) { return wdf::ZyFOpen(name, handle); }
int CZyFileMgr_Wdf::ZyFUndump(void* buffer) { return wdf::ZyFUndump(buffer); }
int CZyFileMgr_Wdf::ZyFDump(const char* name, unsigned char*& buffer, uint32_t& size) {
  return wdf::ZyFDump(name, buffer, size);
}
// The name comes before the type, the reverse of CZyFileManager::CheckFile.
int CZyFileMgr_Wdf::ZyFCheck(const char* name, int type) { return wdf::ZyFCheck(name, type); }
int CZyFileMgr_Wdf::ZyPackagesClose(const char* name, std::vector<void*>* closedHandles) {
  return wdf::ZyPackagesClose(name, closedHandles);
}
int CZyFileMgr_Wdf::ZyPackagesOpen(const char* name) { return wdf::ZyPackagesOpen(name); }
