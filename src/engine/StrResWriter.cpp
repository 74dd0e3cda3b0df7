/*
 * Builds the packed table as header, items and texts, then rotates the whole.
 */
#include "engine/StrResWriter.h"

#include "engine/LeBytes.h"
#include "engine/StrRes.h"

std::string StrResBuild(const std::map<uint32_t, std::string>& texts, int rotation) {
  const size_t tableEnd = 8 * (texts.size() + 1);
  std::string table(tableEnd, '\0');
  std::string body;
  uint8_t* p = reinterpret_cast<uint8_t*>(&table[0]);
  std::copy(kStrResIdent, kStrResIdent + 4, table.begin());
  PutLe32(p + 4, static_cast<uint32_t>(texts.size()));
  size_t i = 0;
  for (const auto& [id, text] : texts) {
    PutLe32(p + 8 + 8 * i, id);
    // With two items tableEnd is 24, so texts "ab" and "c" get offsets 24 and 27.
    PutLe32(p + 12 + 8 * i, static_cast<uint32_t>(tableEnd + body.size()));
    body += text;
    body.push_back('\0');
    ++i;
  }
  std::string out = table + body;
  // For rotation 3 this turns left by 5, and 5 + 3 is a full turn.
  for (char& c : out) c = static_cast<char>(RotateByteLeft(static_cast<uint8_t>(c), 8 - (rotation & 7)));
  return out;
}
