#pragma once
// Writes the resource table pack "ini/k5.wdb" for the bundle build and tests.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Builds a pack from (table name, bytes) pairs with the entry key: head,
// the tables' bytes, then the directory of enciphered entries. False (with
// a reason) when two names hash alike or the pack would pass 4 GiB.
bool GameDBPackBuild(const std::vector<std::pair<std::string, std::string>>& tables, uint32_t key,
                     std::string& pack, std::string* error);
