#pragma once
// The engine's one file system: loose files of the documents folder first,
// then the .zpd packages of "ini/package.ini" in list order, then the
// application folder and the WDF package named by a file's first folder.
// Every name is normalised (ASCII lower case, "/" separators) before use.
//
// Typical use:
//   unsigned char* data; uint32_t size;
//   if (ZyFDump("data/ui/main.png", data, size) == 0) { ...; ZyFUndump(data); }
// or ZyFOpen / ZYFRead / ZyFSeek / ZyFClose for positioned reads.
#include <cstddef>
#include <cstdint>
#include <string>

// An open file; null when none.
typedef void* ZyHandle;

// Where ZyFCheck looks.
enum FILETYPE {
  FILETYPE_ANY = 0,      // loose file first, then package
  FILETYPE_LOOSE = 1,    // loose file in the documents folder only
  FILETYPE_PACKAGE = 2,  // packages only
};

// Origins of ZyFSeek (the stdio values).
enum ZYSEEKMODE { ZYSEEK_SET = 0, ZYSEEK_CUR = 1, ZYSEEK_END = 2 };

// Sets the folder that holds the packages (the application bundle); the
// documents folder is "<folder>/../Documents". 0.
int ZyPackagesInit(const char* folder);
// Opens a package: a name ending in ".wdf" (any case) is a WDF package, any
// other the .zpd package named up to its first dot. 0, or 1 for a missing
// name; a package that cannot be read still serves loose files.
int ZyPackagesOpen(const char* name);
// Closes the package of that name, or every package when name is null; its
// open handles become invalid. 0, or 15.
int ZyPackagesClose(const char* name);

// 0 and the handle, or 1 (bad name), 3 (not found), 4 (cannot open), 15.
int ZyFOpen(const char* name, ZyHandle& handle);
// 0, 11 for a handle that is not open, 15.
int ZyFClose(ZyHandle handle);
// Reads size x count bytes at the position: a result below 1 (-1 on error,
// including any request longer than the file) is passed on, else the whole
// items read.
int ZYFRead(void* buffer, size_t size, size_t count, ZyHandle handle);
// 1 on success, 0 on failure.
int ZyFSeek(ZyHandle handle, long offset, int origin);
// -1 for a handle that is not open.
long ZyFTell(ZyHandle handle);
long ZyFGetLen(ZyHandle handle);
// Loads a whole file into a new buffer that the caller frees with
// ZyFUndump: 0, or 1, 3, 4, 5, 15, 17 and the package codes 2, 5, 9, 11.
int ZyFDump(const char* name, unsigned char*& buffer, uint32_t& size);
// Frees a ZyFDump buffer (null is allowed). 0.
int ZyFUndump(void* buffer);
// 1 when the file exists where the FILETYPE says, else 0.
int ZyFCheck(const char* name, int type);

// Start-up: records the resource folder and its documents folder, runs
// ZyPackagesInit on the folder and opens every package named in
// "<folder>/ini/package.ini" (names separated by white space) in file order.
// A missing list logs "open file ini/package.ini failed." and opens nothing.
void ZyPackagesOpenList(const char* folder);
// What the last ZyPackagesOpenList found wrong, as "FILE: what is wrong"
// (the list itself missing, or the first listed package that cannot be
// read); empty when the list and every package it names could be read.
const std::string& PackageListFault();
// The folders the last ZyPackagesOpenList recorded: the resource folder and
// "<resource folder>/../Documents".
const std::string& ResourceFolderPath();
const std::string& DocumentsFolderPath();
