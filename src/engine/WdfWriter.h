#pragma once
// Writes WDF packages for the bundle build and tests.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The head's first word, which readers do not check.
constexpr uint32_t kWdfFileId = 0x57444650;  // "PFDW" in file order

// Builds a WDF package from (name, bytes) pairs: the names are normalised
// and hashed; files are stored plain after the head, the entry table last.
// False (with a reason) when two names hash alike, a name is over 255 bytes,
// or the package would pass 4 GiB.
bool WdfBuild(const std::vector<std::pair<std::string, std::string>>& files, std::string& package,
              std::string* error);
