/*
 * Keeps the list of open WDF packages and answers the file calls made on it. A name is checked and
 * normalised, the hash of its first folder picks the package, and that package's entry tries the
 * loose copy under the bundle path before its package file. Opened files go out as untyped
 * pointers, and the calls that take one first search the list for the entry owning it. A package
 * therefore has to be listed before files under its folder are found, loose ones included, and
 * closing it destroys the handles opened through it.
 */
#include "engine/WdfFile.h"

#include <cstdlib>

#include "engine/ZyFileName.h"
#include "engine/ZyPackage.h"

namespace wdf {
namespace {

std::vector<std::unique_ptr<CZyFile>>& g_setZyFile() {
  static std::vector<std::unique_ptr<CZyFile>> list;
  return list;
}

// The normalised name up to its last dot; empty when that dot lies beyond
// 255 bytes.
std::string BaseName(const std::string& normalised) {
  // Cutting at the last dot keeps inner dots: "ui.v2.wdf" gives "ui.v2", where the .zpd list cuts
  // at the first dot and gives "ui".
  const size_t dot = normalised.rfind('.');
  if (dot == std::string::npos) return normalised;
  return dot <= 255 ? normalised.substr(0, dot) : std::string();
}

// The package that serves a file: the one named by its first folder.
CZyFile* PackageOf(const std::string& normalised) { return GetZyPackage(GetPackNameId(normalised.c_str())); }

// An address is cast only when an entry has it registered, so a closed or foreign handle is turned
// away without being read through.
CZyFileHandle* FindHandle(void* handle) {
  if (!handle) return nullptr;
  for (const auto& entry : g_setZyFile())
    if (entry->OwnsHandle(handle)) return static_cast<CZyFileHandle*>(handle);
  return nullptr;
}

}  // namespace

CZyFile::CZyFile(const std::string& baseName, const std::string& packageFile)
    : m_id(My_String2Id(baseName.c_str())), m_name(baseName) {
  m_openResult = m_package.Open(packageFile.c_str(), 0);
}

// The handles go first: left to the base class, they would be destroyed only after m_package was
// gone.
CZyFile::~CZyFile() {
  DropHandles();
  m_package.Close();
}

int CZyFile::OpenFile(const std::string& name, CZyFileHandle*& handle) {
  uint32_t packedSize = 0;
  const bool packed = m_package.CheckFile(name.c_str(), &packedSize) != 0;
  return OpenHandle(name, BundleFilePath(name), packed ? &packedSize : nullptr, handle);
}

int CZyFile::ReadFile(CZyFileHandle* handle, void* buffer, uint32_t n) {
  if (handle->kind == ZY_KIND_LOOSE)
    return handle->stream ? static_cast<int>(std::fread(buffer, 1, n, handle->stream)) : -1;
  CMyCsLock lock(m_cs);
  // A packed read is all or nothing, unlike a loose one, which may return fewer bytes. With length
  // 10 and position 8, n = 4 gives -1 and the position stays 8.
  if (handle->position < 0 || handle->position + n > handle->length) return -1;
  if (m_package.ReadFile(handle->name.c_str(), buffer, n, static_cast<uint32_t>(handle->position)) != ZY_OK)
    return -1;
  handle->position += n;
  return static_cast<int>(n);
}

int CZyFile::LoadFile(const std::string& name, int type, unsigned char*& buffer, uint32_t& size) {
  if (type != 0 && type != 1 && type != 2) return ZY_BAD_NAME;
  if (type != 2) {
    const int rc = LoadLooseFile(BundleFilePath(name), buffer, size);
    // Type 1 ends here whatever the code. Type 0 goes on to the package only after ZY_NOT_FOUND;
    // another failure of the loose file is final.
    if (rc != ZY_NOT_FOUND || type == 1) return rc;
  }
  uint32_t packedSize = 0;
  if (!m_package.CheckFile(name.c_str(), &packedSize)) return ZY_NOT_FOUND;
  auto load = [&](unsigned char* data, uint32_t& length) { return m_package.Load(name.c_str(), data, length); };
  return LoadPacked(packedSize, load, buffer, size);
}

CZyFile* GetZyPackage(uint32_t id) {
  for (const auto& entry : g_setZyFile())
    if (entry->Id() == id) return entry.get();
  return nullptr;
}

CZyFile* GetZyPackage(const char* name) { return GetZyPackage(My_String2Id(name)); }

int ZyPackagesOpen(const char* name) {
  if (!IsValidPackName(name)) return ZY_BAD_NAME;
  const std::string normalised = My_CopyFileName(name);
  const std::string base = BaseName(normalised);
  // The extension does not count, so "ui.dat" after "ui.wdf" adds nothing and still gets ZY_OK. An
  // entry whose package file failed to open stays listed too, so a second try needs
  // ZyPackagesClose first.
  if (GetZyPackage(My_String2Id(base.c_str()))) return ZY_OK;
  g_setZyFile().push_back(std::make_unique<CZyFile>(base, normalised));
  return ZY_OK;
}

int PackageOpenResult(const char* name) {
  if (!IsValidPackName(name)) return ZY_BAD_NAME;
  const CZyFile* entry = GetZyPackage(My_String2Id(BaseName(My_CopyFileName(name)).c_str()));
  return entry ? entry->OpenResult() : ZY_NOT_FOUND;
}

int ZyPackagesClose(const char* name, std::vector<void*>* closedHandles) {
  auto& list = g_setZyFile();
  if (!name) {
    // The addresses are copied out before clear destroys the files behind them, so the caller may
    // compare them but not use them.
    for (const auto& entry : list) entry->AppendHandles(closedHandles);
    list.clear();
    return ZY_OK;
  }
  if (!IsValidPackName(name)) return ZY_BAD_NAME;
  const uint32_t id = My_String2Id(BaseName(My_CopyFileName(name)).c_str());
  for (auto it = list.begin(); it != list.end(); ++it) {
    if ((*it)->Id() == id) {
      (*it)->AppendHandles(closedHandles);
      list.erase(it);
      break;
    }
  }
  return ZY_OK;
}

int ZyFOpen(const char* name, void*& handle) {
  handle = nullptr;
  if (!IsValidPackName(name)) return ZY_BAD_NAME;
  const std::string normalised = My_CopyFileName(name);
  CZyFile* package = PackageOf(normalised);
  if (!package) return ZY_NOT_FOUND;
  CZyFileHandle* file = nullptr;
  const int rc = package->OpenFile(normalised, file);
  handle = file;
  return rc;
}

int ZyFClose(void* handle) {
  CZyFileHandle* file = FindHandle(handle);
  if (!file) return ZY_BAD_NAME;
  return file->owner->CloseFile(file);
}

int ZYFRead(void* buffer, size_t size, size_t count, void* handle) {
  CZyFileHandle* file = FindHandle(handle);
  uint32_t bytes = 0;
  if (!file || !buffer || !ZyReadBytes(size, count, bytes)) return -1;
  return ZyReadItems(file->owner->ReadFile(file, buffer, bytes), size);
}

int ZyFSeek(void* handle, long offset, int origin) {
  CZyFileHandle* file = FindHandle(handle);
  return file ? SeekOpenFile(*file, offset, origin) : 0;
}

long ZyFTell(void* handle) {
  CZyFileHandle* file = FindHandle(handle);
  return file ? TellOpenFile(*file) : -1;
}

long ZyFGetLen(void* handle) {
  CZyFileHandle* file = FindHandle(handle);
  return file ? static_cast<long>(file->length) : -1;
}

int ZyFDump(const char* name, unsigned char*& buffer, uint32_t& size) {
  if (!IsValidPackName(name)) return ZY_BAD_NAME;
  const std::string normalised = My_CopyFileName(name);
  CZyFile* package = PackageOf(normalised);
  if (!package) return ZY_NOT_FOUND;
  return package->LoadFile(normalised, 0, buffer, size);
}

int ZyFUndump(void* buffer) {
  // LoadPacked takes its buffers from malloc, so they must come back through free; null is
  // harmless.
  std::free(buffer);
  return ZY_OK;
}

int ZyFCheck(const char* name, int type) {
  if (!IsValidPackName(name)) return 0;
  const std::string normalised = My_CopyFileName(name);
  CZyFile* package = PackageOf(normalised);
  if (!package) return 0;
  const bool loose = (type == 0 || type == 1) && LooseFileExists(BundleFilePath(normalised), nullptr);
  if (loose) return 1;
  return (type == 0 || type == 2) && package->Package().CheckFile(normalised.c_str(), nullptr) ? 1 : 0;
}

}  // namespace wdf
