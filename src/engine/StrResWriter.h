#pragma once
// Writes the packed string table "ini/strres.dat" for tests and the bundle.
#include <cstdint>
#include <map>
#include <string>

// The table of the texts (ident, count, id/offset items, zero-terminated
// texts), each byte rotated right by rotation bits so the reader's left
// rotation restores it.
std::string StrResBuild(const std::map<uint32_t, std::string>& texts, int rotation);
