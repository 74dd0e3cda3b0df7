// Reads arbitrary text as each of the bundle's tables that say how many
// entries they hold, picked by the first byte: the guide's script, the
// sprite atlases, the shop items and the buffs. Whatever the count says,
// a table reads no more entries than the file holds sections: a count of
// 2147483647 must cost no more than a count of 1.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzRoot.h"
#include "core/GameGuide.h"
#include "core/SysResManager.h"
#include "platform/CIniFile.h"
#include "platform/Paths.h"

namespace tables_fuzz {

const char* const kTables[] = {"ini/guide.ini", "ini/spriteatlas.ini", "ini/shop_items.ini", "ini/buff.ini"};

}  // namespace tables_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string app = (fuzzsupport::DocumentsDir(), platform::BundleDir());
  if (size < 1) return 0;
  const int which = data[0] % 4;
  const std::string path = app + "/" + tables_fuzz::kTables[which];
  std::filesystem::create_directories(app + "/ini");
  if (!fuzzsupport::WriteInput(path, data + 1, size - 1)) std::abort();
  if (which == 0) {
    CGameGuide guide;
    guide.init(path);
    CIniFile ini;
    ini.ReadFile(path);
    if (guide.Steps().size() > ini.GetSections().size()) std::abort();
  } else {
    // The atlases are read as the table is made; the shop items and the
    // buffs when first asked for.
    ISysResManager tables;
    sta_buff buff;
    volatile int sink = tables.GetShopItemIcon(1) + (tables.GetBuffValue(1, buff) ? 1 : 0) +
                        tables.getSpriteAtlasFrameCount(0);
    (void)sink;
  }
  std::remove(path.c_str());
  return 0;
}
