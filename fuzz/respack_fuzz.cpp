// Reads arbitrary bytes as the resource table pack "ini/k5.wdb" and loads a
// few tables by name.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzRoot.h"
#include "engine/GameDBPack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = fuzzsupport::DocumentsDir();
  // Runs once per process. Success is judged by the error code, because create_directories returns
  // false when the folder already exists.
  static const bool made = [&dir] {
    std::error_code ec;
    std::filesystem::create_directories(dir + "/ini", ec);
    return !ec;
  }();
  if (!made || !fuzzsupport::WriteInput(dir + "/ini/k5.wdb", data, size)) return 0;
  CGameDBPack& pack = CGameDBPack::Instance();
  if (pack.UpdateAndOpen(dir.c_str())) {
    std::vector<uint8_t> buffer;
    for (const char* name : {"ini/3DObj.dbc", "ini/sound.dbc", "ini/a.dbc", "ini/Material.dbc"}) {
      const uint32_t length = pack.GetDBFileLenth(name);
      // The length comes from the pack, so this bounds the resize by the input's size and keeps
      // length - 1 below from wrapping.
      if (length == 0 || length > size) continue;
      buffer.resize(length);
      pack.LoadDBFile(name, buffer.data(), length);
      // The same table again with a stated size one byte too small.
      pack.LoadDBFile(name, buffer.data(), length - 1);
    }
  }
  pack.Close();
  return 0;
}
