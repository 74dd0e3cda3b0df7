#pragma once
// The one file system object behind the ZyF functions: the .zpd side, the
// WDF side and the map that tells which side owns an open handle.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/BaseFunc.h"
#include "engine/ZyFileManager.h"
#include "engine/ZyFileMgrWdf.h"

class CZyFileMainMgr {
 public:
  // Created on first use with the "UnPackData" entry (the documents folder
  // and a package of that name, normally absent); lives until exit.
  static CZyFileMainMgr& Instance();

  int OpenDataFile(const char* name);
  int CloseDataFile(const char* name);
  int OpenFile(const char* name, void*& handle);
  int ReadFile(void* handle, void* buffer, size_t size, size_t count);
  int SeekFile(void* handle, long offset, int origin);
  long TellFile(void* handle);
  long GetFileLen(void* handle);
  int CloseFile(void* handle);
  int LoadFile(const char* name, unsigned char*& buffer, uint32_t& size);
  int CheckFile(int type, const char* name);

  CZyFileManager* ZpdSide() { return m_zpd.get(); }

 private:
  CZyFileMainMgr() = default;
  bool Init();
  void Destroy();
  // The handle's kind (1 .zpd side, 2 WDF side), 0 when it is not open.
  int KindOf(void* handle);

  std::unique_ptr<CZyFileManager> m_zpd;
  std::unique_ptr<CZyFileMgr_Wdf> m_wdf;
  bool m_initialised = false;
  CMyCs m_cs;
  std::map<void*, int> m_kinds;
};
