#pragma once
// The resource table pack "ini/k5.wdb": one file holding the engine's .dbc
// tables, found through a directory of enciphered entries keyed by a hash of
// each table's name. Opened at start-up, read by the table loaders, closed
// when they are done.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

constexpr uint32_t kGameDBPackId = 0x474D4442;  // "BDMG" in file order
constexpr size_t kGameDBPackHeadSize = 16;
constexpr size_t kGameDBEntryWords = 21;  // 84 bytes, enciphered on their own

// The 16-byte head of the pack.
struct K5_GAMEDB_PACK_HEADER {
  uint32_t dwFileId;
  uint32_t dwReserved;
  uint32_t dwEntryOffset;
  uint32_t dwFileEntryCount;
};

// One deciphered directory entry; the words past the length are not read.
struct K5_GAMEDB_FILE_ENTRY {
  uint32_t words[kGameDBEntryWords];
  uint32_t NameHash() const { return words[0]; }
  uint32_t Offset() const { return words[1]; }
  uint32_t Length() const { return words[3]; }
};

// The crypt table of the published MPQ archive format (1280 words), built
// once per process.
const uint32_t* PrepareStormBuffer();
// MPQ block encryption and decryption over count words with the key.
void EncryptData(uint32_t* words, size_t count, uint32_t key);
void DecryptData(uint32_t* words, size_t count, uint32_t key);
// MPQ string hash with each byte upper-cased (ASCII); the hash type is added
// to the table index as it is (the engine always passes 0).
uint32_t DecryptName(const char* name, uint32_t hashType);

// The entry key the packs are made with: [engine] ResPackKey.
uint32_t GameDBPackKey();

class CGameDBPack {
 public:
  static CGameDBPack& Instance();

  // Opens "<folder>/ini/k5.wdb" and reads its directory; true when open.
  bool UpdateAndOpen(const char* folder);
  // After a failed open: what is wrong with the file.
  const std::string& OpenFault() const { return m_openFault; }
  // Length of the named table, 0 when it is not in the pack.
  uint32_t GetDBFileLenth(const char* name);
  // True when exactly size bytes of the named table were read.
  bool LoadDBFile(const char* name, void* buffer, uint32_t size);
  void Close();

  size_t EntryCount() const { return m_mapPackFileEntries.size(); }

 private:
  CGameDBPack();
  ~CGameDBPack();
  CGameDBPack(const CGameDBPack&) = delete;
  CGameDBPack& operator=(const CGameDBPack&) = delete;

  FILE* m_pK5WDBFile = nullptr;
  std::map<uint32_t, K5_GAMEDB_FILE_ENTRY> m_mapPackFileEntries;
  std::string m_openFault;
};
