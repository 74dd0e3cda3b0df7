// Reads arbitrary bytes as a WDF package and reads the entries of a few names
// whole and in pieces.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzRoot.h"
#include "engine/WdfPackage.h"
#include "engine/ZyFileName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = fuzzsupport::DocumentsDir();
  if (!fuzzsupport::WriteInput(dir + "/fz.wdf", data, size)) return 0;
  SetAppFolderPath(dir.c_str());
  wdf::CZyPackage package;
  if (package.Open("fz.wdf", 0) != 0) return 0;
  std::vector<uint8_t> buffer;
  for (const char* name : {"fz/a.bin", "fz/b.txt", "fz/sub/c.ani"}) {
    uint32_t length = 0;
    if (!package.CheckFile(name, &length)) continue;
    if (length > size) continue;  // cannot be read whole: no buffer for it
    buffer.resize(length + 1);
    package.Load(name, buffer.data(), length);
    if (length > 0) package.ReadFile(name, buffer.data(), 1, length - 1);
    package.ReadFile(name, buffer.data(), 2, length);
  }
  return 0;
}
