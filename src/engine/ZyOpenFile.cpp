/*
 * Finds, opens and loads loose files, and does the seek, tell and read arithmetic for open files.
 * A loose file keeps its position in its stdio stream and a packaged one in the position field, so
 * seek and tell branch on the kind. A name that could leave its folder yields an empty path, which
 * LooseFileExists answers as absent.
 */
#include "engine/ZyOpenFile.h"

#include <cstdlib>

#include "engine/ZyFileName.h"
#include "engine/ZyPackage.h"

ZyOpenFile::~ZyOpenFile() {
  if (stream) std::fclose(stream);
}

namespace {
std::string FolderOrDot() {
  const std::string& folder = AppFolderPath();
  // Without a folder the paths start at the working directory; an empty text would make them start
  // at the root.
  return folder.empty() ? std::string(".") : folder;
}
}  // namespace

std::string DocumentsFilePath(const std::string& name) {
  if (!IsSafeDataPath(name)) return std::string();
  return FolderOrDot() + "/../Documents/" + name;
}

std::string BundleFilePath(const std::string& name) {
  if (!IsSafeDataPath(name)) return std::string();
  return FolderOrDot() + "/" + name;
}

bool LooseFileExists(const std::string& path, uint64_t* size) {
  bool isDirectory = false;
  return !path.empty() && My_isExistFile(path.c_str(), &isDirectory, size) && !isDirectory;
}

int OpenLooseFile(const std::string& path, uint64_t size, ZyOpenFile& file) {
  file.stream = std::fopen(path.c_str(), "rb");
  if (!file.stream) return ZY_CANNOT_OPEN;
  file.kind = ZY_KIND_LOOSE;
  // A larger file is recorded as 0xFFFFFFFF instead of wrapping to a small length.
  file.length = size > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
  return ZY_OK;
}

int SeekOpenFile(ZyOpenFile& file, long offset, int origin) {
  if (file.kind == ZY_KIND_LOOSE) return file.stream && std::fseek(file.stream, offset, origin) == 0 ? 1 : 0;
  // The test sees the position before the move: with length 100, a seek to 150 succeeds and the
  // next seek is refused.
  if (file.position > file.length) return 0;
  switch (origin) {
    case SEEK_SET: file.position = offset; break;
    case SEEK_CUR: file.position += offset; break;
    case SEEK_END: file.position = int64_t{file.length} + offset; break;
    default: break;
  }
  return 1;
}

long TellOpenFile(const ZyOpenFile& file) {
  if (file.kind == ZY_KIND_LOOSE) return file.stream ? std::ftell(file.stream) : -1;
  return static_cast<long>(file.position);
}

int LoadLooseFile(const std::string& path, unsigned char*& buffer, uint32_t& size) {
  uint64_t length = 0;
  if (!LooseFileExists(path, &length)) return ZY_NOT_FOUND;
  if (length > 0xFFFFFFFFull) return ZY_NO_MEMORY;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return ZY_CANNOT_OPEN;
  // malloc(0) may return null, which would look like lack of memory, so an empty file gets one
  // byte.
  unsigned char* data = static_cast<unsigned char*>(std::malloc(length ? length : 1));
  if (!data) {
    std::fclose(f);
    return ZY_NO_MEMORY;
  }
  const bool complete = std::fread(data, 1, length, f) == length;
  std::fclose(f);
  if (!complete) {
    std::free(data);
    return ZY_SHORT_READ;
  }
  // The outputs are written only on success.
  buffer = data;
  size = static_cast<uint32_t>(length);
  return ZY_OK;
}

bool ZyReadBytes(size_t size, size_t count, uint32_t& bytes) {
  // Dividing avoids an overflowing product: for size 4 the limit is 0x1FFFFFFF items, so
  // 0x20000000 is refused.
  if (size != 0 && count > 0x7FFFFFFFu / size) return false;
  bytes = static_cast<uint32_t>(size * count);
  return true;
}

int ZyReadItems(int bytesRead, size_t size) {
  if (bytesRead < 1) return bytesRead;
  // A part item is dropped: 10 bytes of 4-byte items count as 2.
  return static_cast<int>(static_cast<size_t>(bytesRead) / size);
}
