// Reads arbitrary bytes as the packed string table and looks up the ids it
// names and a few others; every answer must be a terminated text.
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzRoot.h"
#include "engine/LeBytes.h"
#include "engine/StrRes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::DocumentsDir();  // a root of our own: default settings
  CStrRes strings;
  const std::string stored(reinterpret_cast<const char*>(data), size);
  if (!strings.InitBinDBFrom(stored, "fuzz")) return 0;
  const int rotation = StrResRotation();
  for (size_t at = 8; at + 4 <= size && at < 8 * 64; at += 8) {
    uint8_t id[4];
    for (int i = 0; i < 4; ++i) id[i] = RotateByteLeft(data[at + i], rotation);
    std::strlen(strings.GetStr(GetLe32(id)));
  }
  std::strlen(strings.GetStr(0));
  std::strlen(strings.GetStr(0xFFFFFFFFu));
  return 0;
}
