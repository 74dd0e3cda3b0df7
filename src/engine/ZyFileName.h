#pragma once
// Names and paths shared by both package kinds and the loose-file look-ups.
#include <cstdint>
#include <string>

// The folder that holds the package files (the application bundle): the
// g_pszAppFolderPath that ZyPackagesInit sets. Loose files of the documents
// folder are looked for under "<folder>/../Documents".
void SetAppFolderPath(const char* folder);
const std::string& AppFolderPath();

// A name is normalised before every look-up and before it is stored: 'A' to
// 'Z' become lower case, backslashes become slashes, every other byte (GB18030
// text included) is kept.
std::string My_CopyFileName(const char* name);

// Present, not empty and at most 255 bytes long.
bool IsValidPackName(const char* name);

// A data name may be joined to a folder only when it cannot leave it: no
// leading "/" and no ".." segment. "./ani/ui.ani" stays valid.
bool IsSafeDataPath(const std::string& name);

// stat of the path: false when it fails, else whether it is a folder and its
// size (either pointer may be null).
bool My_isExistFile(const char* path, bool* isDirectory, uint64_t* size);

// Replaces the file at path by a finished temporary file, so that a crash or
// a short write never leaves a half-written file behind.
bool ReplaceFileAtomically(const std::string& tempPath, const std::string& path);
