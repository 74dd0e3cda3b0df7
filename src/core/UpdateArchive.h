#pragma once
// Installs a downloaded update archive (zip) into a folder without letting
// any entry escape it: every entry name is checked before anything is
// written, the entries are unpacked into a staging folder inside the
// target, and they are moved into place only when every one of them came
// out whole. Otherwise nothing is installed.
#include <string>

// The name an archive entry is written under: "\" becomes "/", ASCII
// capitals become lower case (the engine's rule for loose files), empty and
// "." segments are dropped. Refused (false): an empty name, an absolute
// one, a ".." segment, a zero byte. A name of a folder ends in "/".
bool NormalizeArchiveEntryName(const std::string& raw, std::string* out);

// True when a normalised name (relative to the documents folder) names one
// of the player's own files, which an update must never replace.
bool IsPlayerOwnFile(const std::string& normalized);

struct UpdateArchiveResult {
  bool ok = false;
  std::string message;  // on failure: what went wrong, naming the entry
};

// Unpacks the archive into targetDir, overwriting files there. The archive
// itself is left for the caller to delete.
UpdateArchiveResult UnpackUpdateArchive(const std::string& archivePath, const std::string& targetDir);
