// Reads arbitrary bytes as a package index. The same bytes serve as the data
// file, so its head always matches and block records can point at zlib
// blocks placed after the records; every file is then read whole, block by
// block and at its block boundaries.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzRoot.h"
#include "engine/ZyFileName.h"
#include "engine/ZyPackage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = fuzzsupport::DocumentsDir();
  if (!fuzzsupport::WriteInput(dir + "/fz.zpi", data, size) || !fuzzsupport::WriteInput(dir + "/fz.zpd", data, size))
    return 0;
  SetAppFolderPath(dir.c_str());
  CZyPackage package;
  if (package.Open("fz", ZY_OPEN_READ) != ZY_OK) return 0;

  std::vector<uint8_t> buffer;
  for (const auto& [name, info] : package.Files()) {
    uint32_t length = 0;
    // A name stored with capitals or backslashes cannot be looked up.
    if (!package.CheckFile(name.c_str(), &length)) {
      if (My_CopyFileName(name.c_str()) == name && name.size() <= 255) __builtin_trap();
      continue;
    }
    // Never more than the input could inflate to in a few blocks.
    uint32_t capacity = length <= 3 * kZyBlockSize ? length : 0;
    buffer.resize(capacity ? capacity : 1);
    if (package.Load(name.c_str(), buffer.data(), capacity) == ZY_OK && capacity != length) __builtin_trap();
    CUncompBlockInfo block;
    for (int k = 0; k < info->blockCount && k < 3; ++k) package.ReadFileBlock(name.c_str(), k, block);
    for (uint32_t position : {0u, kZyBlockSize, length / 2, length}) {
      if (package.GetBlockInfo(name.c_str(), position, block) == ZY_OK &&
          (block.start > position || uint64_t{block.start} + block.size < position))
        __builtin_trap();
    }
  }
  return 0;
}
