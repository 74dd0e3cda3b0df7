/*
 * Lays out a package as head, file bytes and entry table, gathering the last two in one pass and
 * joining all at the end, so package is left alone on failure. Two files of 10 and 5 bytes start
 * at 12 and 22, and the table at 27.
 */
#include "engine/WdfWriter.h"

#include <map>

#include "engine/LeBytes.h"
#include "engine/WdfPackage.h"
#include "engine/ZyFileName.h"

bool WdfBuild(const std::vector<std::pair<std::string, std::string>>& files, std::string& package,
              std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::map<uint32_t, std::string> ids;
  std::string body;
  std::string table;
  for (const auto& [name, bytes] : files) {
    if (!IsValidPackName(name.c_str())) return fail("bad name: " + name);
    const uint32_t id = wdf::My_FileName2Id(name.c_str());
    // Readers look files up by hash alone, so two names with one id could not be told apart; a
    // name given twice fails here too.
    auto [it, fresh] = ids.emplace(id, name);
    if (!fresh) return fail("names hash alike: " + it->second + " and " + name);
    const uint64_t offset = wdf::kWdfHeadSize + body.size();
    if (offset + bytes.size() > 0xFFFFFFFFull) return fail("package over 4 GiB");
    body += bytes;
    uint8_t entry[wdf::kWdfEntrySize];
    PutLe32(entry, id);
    PutLe32(entry + 4, static_cast<uint32_t>(offset));
    PutLe32(entry + 8, static_cast<uint32_t>(bytes.size()));
    // The size again; CZyPackage::Open skips this word.
    PutLe32(entry + 12, static_cast<uint32_t>(bytes.size()));
    table.append(reinterpret_cast<const char*>(entry), sizeof entry);
  }
  const uint64_t tableOffset = wdf::kWdfHeadSize + body.size();
  if (tableOffset + table.size() > 0xFFFFFFFFull) return fail("package over 4 GiB");
  uint8_t head[wdf::kWdfHeadSize];
  PutLe32(head, kWdfFileId);
  PutLe32(head + 4, static_cast<uint32_t>(files.size()));
  PutLe32(head + 8, static_cast<uint32_t>(tableOffset));
  package.assign(reinterpret_cast<const char*>(head), sizeof head);
  package += body;
  package += table;
  return true;
}
