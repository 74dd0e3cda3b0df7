#pragma once
// Replaces a file's whole content so that a crash, a full disk or a failed
// write never leaves it cut short: the bytes go to a temporary file in the
// same folder, which is then renamed over the old one.
#include <string>

namespace platform {

// True when the file now holds exactly these bytes. An existing file keeps
// its permission bits; a new one is readable and writable by its owner only,
// since some of these files hold account data. On failure the old file is
// untouched and no temporary file is left behind.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

// Makes an existing file readable and writable by its owner only; false
// when that failed.
bool RestrictToOwner(const std::string& path);

}  // namespace platform
