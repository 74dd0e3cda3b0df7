/*
 * Keeps two maps under the same sprite number: descriptions read from the table, and sprites built
 * from them. The constructor reads the table; GetSpriteViaID returns a built sprite or has
 * AtuoCreateSprite make one from its description. Reading the table again replaces the
 * descriptions only, so sprites already built keep their old form.
 */
#include "core/SpriteManage.h"

#include <cstdio>
#include <cstdlib>

#include "platform/CIniFile.h"
#include "platform/NumberedSections.h"
#include "platform/Paths.h"
#include "ui/MyFile.h"
#include "ui/MySprite.h"

namespace {
const char* const kTableFile = "./ini/sprite_res.ini";
}

ICSpriteManage::ICSpriteManage() { LoadIniRes(); }

ICSpriteManage::~ICSpriteManage() = default;

bool ICSpriteManage::LoadIniRes() {
  m_descriptions.clear();
  const std::string path = platform::BundleDir() + "/" + kTableFile;
  {
    CMyFile probe;
    if (!probe.IsFileExist(path.c_str())) return false;
  }
  CIniFile ini;
  if (!ini.ReadFile(path)) return false;
  // Numbering starts at 0, so a count of 3 makes 2 the highest section asked for. The 1LL below
  // does the subtraction in 64 bits, where even the lowest int cannot overflow.
  const int count = std::atoi(ini.GetValue("sprite_count", "count"));
  // The sprites the table holds (it leaves numbers out), up to its count.
  for (int i : platform::NumberedSections(ini.GetSections(), "%04d", 0, count - 1LL)) {
    char section[16];
    std::snprintf(section, sizeof section, "%04d", i);
    s_sprite_res res;
    res.name = ini.GetValue(section, "name");
    res.file = ini.GetValue(section, "file");
    res.ani = ini.GetValue(section, "ani");
    res.content = ini.GetValue(section, "content");
    res.row = ini.GetValueI(section, "row");
    res.col = ini.GetValueI(section, "col");
    res.frames = ini.GetValueI(section, "frames");
    m_descriptions[i] = res;
  }
  return !m_descriptions.empty();
}

CMySprite* ICSpriteManage::GetSpriteViaID(int id) {
  auto it = m_sprites.find(id);
  if (it != m_sprites.end()) return it->second.get();
  return AtuoCreateSprite(id);
}

// The manager owns the result. Building an id again replaces its entry and destroys the earlier
// sprite, so a pointer is good only until then.
CMySprite* ICSpriteManage::AtuoCreateSprite(int id) {
  auto desc = m_descriptions.find(id);
  if (desc == m_descriptions.end()) return nullptr;
  const s_sprite_res& res = desc->second;
  auto sprite = std::make_unique<CMySprite>();
  const bool made = res.ani.find(".ani") != std::string::npos
                        ? sprite->Init(nullptr, res.ani.c_str(), res.name.c_str(), res.row, res.col, res.frames)
                        : sprite->Init(res.file.c_str(), res.row, res.col, res.frames);
  if (!made) return nullptr;  // nothing cached: a later request tries again
  sprite->SetSpriteId(id);
  // The plain pointer is taken first because the move leaves the local owner empty.
  CMySprite* out = sprite.get();
  m_sprites[id] = std::move(sprite);
  return out;
}

ICSpriteManage* GetSpriteManage() {
  static ICSpriteManage manager;
  return &manager;
}
