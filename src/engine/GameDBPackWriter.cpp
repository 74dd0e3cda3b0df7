/*
 * Builds a k5.wdb image in memory: it walks the tables once, growing the body and the enciphered
 * directory side by side, then joins head, body and directory in that order. The output string is
 * written only after each table has passed its checks, so a failure leaves it as it was.
 */
#include "engine/GameDBPackWriter.h"

#include <map>

#include "engine/GameDBPack.h"
#include "engine/LeBytes.h"

bool GameDBPackBuild(const std::vector<std::pair<std::string, std::string>>& tables, uint32_t key,
                     std::string& pack, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::map<uint32_t, std::string> hashes;
  std::string body;
  std::string directory;
  for (const auto& [name, bytes] : tables) {
    const uint32_t hash = DecryptName(name.c_str(), 0);
    auto [it, fresh] = hashes.emplace(hash, name);
    if (!fresh) return fail("names hash alike: " + it->second + " and " + name);
    // Offsets count from the start of the file: the first table lies at 16, and if it has 100
    // bytes the second lies at 116.
    const uint64_t offset = kGameDBPackHeadSize + body.size();
    if (offset + bytes.size() > 0xFFFFFFFFull) return fail("pack over 4 GiB");
    body += bytes;
    // The word order must match the accessors of K5_GAMEDB_FILE_ENTRY: hash at 0, offset at 1,
    // length at 3. The words not named here are 0.
    uint32_t words[kGameDBEntryWords] = {hash, static_cast<uint32_t>(offset), 0, static_cast<uint32_t>(bytes.size())};
    EncryptData(words, kGameDBEntryWords, key);
    uint8_t entry[kGameDBEntryWords * 4];
    for (size_t w = 0; w < kGameDBEntryWords; ++w) PutLe32(entry + 4 * w, words[w]);
    directory.append(reinterpret_cast<const char*>(entry), sizeof entry);
  }
  uint8_t head[kGameDBPackHeadSize];
  PutLe32(head, kGameDBPackId);
  PutLe32(head + 4, 0);
  PutLe32(head + 8, static_cast<uint32_t>(kGameDBPackHeadSize + body.size()));
  PutLe32(head + 12, static_cast<uint32_t>(tables.size()));
  pack.assign(reinterpret_cast<const char*>(head), sizeof head);
  pack += body;
  pack += directory;
  return true;
}
