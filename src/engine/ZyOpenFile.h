#pragma once
// What both package kinds share for one open file: a loose file on disk or a
// packaged file read at a position, and the loose-file helpers.
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/ZyPackage.h"

enum ZyFileKind { ZY_KIND_LOOSE = 1, ZY_KIND_PACKED = 2 };

class ZyFileEntry;

struct ZyOpenFile {
  ZyOpenFile() = default;
  virtual ~ZyOpenFile();
  ZyOpenFile(const ZyOpenFile&) = delete;
  ZyOpenFile& operator=(const ZyOpenFile&) = delete;

  FILE* stream = nullptr;  // loose files only
  std::string name;        // normalised
  uint32_t length = 0;     // taken at open
  int64_t position = 0;    // packaged files only
  int kind = 0;
  CUncompBlockInfo cache;        // .zpd packages: the last inflated block
  ZyFileEntry* owner = nullptr;  // the package entry that opened it
};

// "<application folder>/../Documents/<name>" and "<application folder>/<name>";
// an empty text when the name could leave the folder.
std::string DocumentsFilePath(const std::string& name);
std::string BundleFilePath(const std::string& name);

// True when the path is an existing file (not a folder); its size is stored.
bool LooseFileExists(const std::string& path, uint64_t* size);

// Opens the loose file at path into file (kind loose, length from stat): 0,
// or 4 when it cannot be opened.
int OpenLooseFile(const std::string& path, uint64_t size, ZyOpenFile& file);

// Seeks either kind: 1 on success, 0 on failure. A packaged file refuses
// while its position is beyond its length; otherwise the new position is
// not bounded (a later read past the end fails).
int SeekOpenFile(ZyOpenFile& file, long offset, int origin);
long TellOpenFile(const ZyOpenFile& file);

// Reads a whole loose file into a new malloc'd buffer: 0, 3 (absent or a
// folder), 4 (cannot open), 5 (short read), 17 (out of memory).
int LoadLooseFile(const std::string& path, unsigned char*& buffer, uint32_t& size);

// ZYFRead's arithmetic: the byte count of size x count items (false when it
// does not fit an int), and the result: a count below 1 passed on, else the
// whole items read.
bool ZyReadBytes(size_t size, size_t count, uint32_t& bytes);
int ZyReadItems(int bytesRead, size_t size);
