/*
 * WriteZip creates the file and adds the entries in order through minizip, with each entry's kind
 * choosing its file mode or how its check sum is written.
 */
#pragma once
// Writes small zip archives for the updater's tests, including entries no
// ordinary archiver makes: symbolic links, device nodes and a wrong CRC.
#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace ziptest {

struct ZipEntry {
  enum Kind { kFile, kSymlink, kDevice, kBadCrc };
  std::string name;
  std::string data;
  Kind kind = kFile;
};

inline bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  bool ok = true;
  for (const ZipEntry& e : entries) {
    zip_fileinfo info{};
    unsigned mode = S_IFREG | 0644;
    if (e.kind == ZipEntry::kSymlink) mode = S_IFLNK | 0777;
    if (e.kind == ZipEntry::kDevice) mode = S_IFCHR | 0644;
    // The Unix mode sits in the upper 16 bits of the external attributes. Readers take it as such
    // only when the "made by" field names Unix, the 3 in the high byte below.
    info.external_fa = static_cast<uLong>(mode) << 16;
    const uLong madeByUnix = (3u << 8) | 20u;
    // Raw mode lets the caller supply the CRC on closing. The data is then stored uncompressed, so
    // its size is also the original size.
    const int raw = e.kind == ZipEntry::kBadCrc ? 1 : 0;
    ok = ok && zipOpenNewFileInZip4(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, raw ? 0 : Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, raw, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                    nullptr, 0, madeByUnix, 0) == ZIP_OK;
    if (ok && !e.data.empty()) ok = zipWriteInFileInZip(zip, e.data.data(), static_cast<unsigned>(e.data.size())) == ZIP_OK;
    if (ok && raw) {
      const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size()));
      ok = zipCloseFileInZipRaw(zip, e.data.size(), crc ^ 0x5A5A5A5Au) == ZIP_OK;
    } else if (ok) {
      ok = zipCloseFileInZip(zip) == ZIP_OK;
    }
  }
  // zipClose comes first so that the handle is released even after an entry has failed.
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}

}  // namespace ziptest
