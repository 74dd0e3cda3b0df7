/*
 * Reads named tables out of ini/k5.wdb with the MPQ cipher and string hash. UpdateAndOpen checks
 * the head, then deciphers each directory entry into a map keyed by name hash. GetDBFileLenth and
 * LoadDBFile hash the name asked for, look it up there and rely on the file still being open, so
 * they work only between a successful UpdateAndOpen and Close. One static crypt table serves both
 * the cipher and the hash. The table bytes themselves are read as stored, without deciphering.
 */
#include "engine/GameDBPack.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstring>
#include <mutex>
#include <string>

#include "engine/BaseFunc.h"
#include "engine/SoftCheck.h"
#include "engine/LeBytes.h"
#include "platform/ClientSettings.h"

namespace {

uint32_t g_dwStormBuffer[0x500];

struct K5DBFileDesc {
  const char* name;
  // Only names with true here are logged when a length lookup misses; the others may be absent
  // without notice.
  bool reportMissing;
};

const K5DBFileDesc s_K5DBFileDescs[] = {
    {"ini/3DObj.dbc", true},        {"ini/3deffectobj.dbc", true}, {"ini/3DTexture.dbc", true},
    {"ini/3dscene.dbc", false},     {"ini/sound.dbc", false},      {"ini/3DObjProp.dbc", false},
    {"ini/3DEffect.dbc", true},     {"ini/3DEffect2.dbc", false},  {"ini/3DSkeleton.dbc", false},
    {"ini/3DSimpleObj.dbc", true},  {"ini/3DSimpleObjEx.dbc", false}, {"ini/Material.dbc", true},
    {"ini/EmotionIco.dbc", true},   {"ini/RolePart.dbc", true},
};

uint8_t AsciiUpper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

// Why a pack's head is not a table pack's head.
std::string HeadFault(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return "unreadable";
  if (S_ISDIR(st.st_mode)) return "a folder stands where the file should be";
  // Tested before the short-head case, which a size of 0 would also meet and so hide the plainer
  // reason.
  if (st.st_size == 0) return "empty";
  if (static_cast<size_t>(st.st_size) < kGameDBPackHeadSize) return "cut short (no whole head)";
  return "damaged (its head is no table pack's)";
}

}  // namespace

const uint32_t* PrepareStormBuffer() {
  static std::once_flag once;
  std::call_once(once, [] {
    uint32_t seed = 0x00100001;
    for (uint32_t index1 = 0; index1 < 0x100; ++index1) {
      // Each pass fills one slot in all five 256-word sections: index1 = 3 writes 0x003, 0x103,
      // 0x203, 0x303 and 0x403. The generator's values are dealt out in this order, so swapping
      // the loops would give another table.
      for (uint32_t index2 = index1, i = 0; i < 5; ++i, index2 += 0x100) {
        seed = (seed * 125 + 3) % 0x2AAAAB;
        const uint32_t high = (seed & 0xFFFF) << 16;
        seed = (seed * 125 + 3) % 0x2AAAAB;
        g_dwStormBuffer[index2] = high | (seed & 0xFFFF);
      }
    }
  });
  return g_dwStormBuffer;
}

void EncryptData(uint32_t* words, size_t count, uint32_t key) {
  const uint32_t* table = PrepareStormBuffer();
  uint32_t seed = 0xEEEEEEEE;
  for (size_t i = 0; i < count; ++i) {
    seed += table[0x400 + (key & 0xFF)];
    const uint32_t plain = words[i];
    words[i] = plain ^ (key + seed);
    key = ((~key << 21) + 0x11111111) | (key >> 11);
    // The seed takes in the plain word, so each word's cipher depends on the ones before it;
    // DecryptData must recover the plain word before it can take the same step.
    seed = plain + seed + (seed << 5) + 3;
  }
}

void DecryptData(uint32_t* words, size_t count, uint32_t key) {
  const uint32_t* table = PrepareStormBuffer();
  uint32_t seed = 0xEEEEEEEE;
  for (size_t i = 0; i < count; ++i) {
    seed += table[0x400 + (key & 0xFF)];
    const uint32_t plain = words[i] ^ (key + seed);
    words[i] = plain;
    key = ((~key << 21) + 0x11111111) | (key >> 11);
    seed = plain + seed + (seed << 5) + 3;
  }
}

// A null or empty name skips the loop and gives 0x7FED7FED. With hash type 0 the table index is
// the character itself, so only the first 256 words are used.
uint32_t DecryptName(const char* name, uint32_t hashType) {
  const uint32_t* table = PrepareStormBuffer();
  uint32_t seed1 = 0x7FED7FED;
  uint32_t seed2 = 0xEEEEEEEE;
  for (const uint8_t* p = reinterpret_cast<const uint8_t*>(name); p && *p; ++p) {
    const uint32_t ch = AsciiUpper(*p);
    seed1 = table[(hashType + ch) % 0x500] ^ (seed1 + seed2);
    seed2 = ch + seed1 + seed2 + (seed2 << 5) + 3;
  }
  return seed1;
}

uint32_t GameDBPackKey() { return static_cast<uint32_t>(GetClientSettings().GetInt("engine", "ResPackKey")); }

CGameDBPack& CGameDBPack::Instance() {
  static CGameDBPack pack;
  return pack;
}

CGameDBPack::CGameDBPack() { PrepareStormBuffer(); }

CGameDBPack::~CGameDBPack() { Close(); }

bool CGameDBPack::UpdateAndOpen(const char* folder) {
  if (m_pK5WDBFile) std::fclose(m_pK5WDBFile);
  m_openFault.clear();
  const std::string path = std::string(folder ? folder : ".") + "/ini/k5.wdb";
  m_pK5WDBFile = std::fopen(path.c_str(), "rb");
  if (!m_pK5WDBFile) {
    LogMsg("Fail to open ini/k5.wdb!");
    m_openFault = "missing or unreadable";
    return false;
  }
  uint8_t head[kGameDBPackHeadSize] = {};
  // A short head is logged and read as far as it goes.
  if (IF_NOT(std::fread(head, 1, sizeof head, m_pK5WDBFile) == sizeof head)) {
  }
  // Bytes that a short read did not fill are still 0 from the initialiser, so a file without a
  // whole id fails the check below.
  const K5_GAMEDB_PACK_HEADER header{GetLe32(head), GetLe32(head + 4), GetLe32(head + 8), GetLe32(head + 12)};
  if (header.dwFileId != kGameDBPackId) {
    LogMsg("Invalid k5.wdb FileID!");
    m_openFault = HeadFault(path);
    Close();
    return false;
  }
  const uint32_t key = GameDBPackKey();
  const uint32_t dwFileEntryCount = header.dwFileEntryCount;
  // The seek result is tested inside the loop, so it matters only when the head counts at least
  // one entry.
  const bool seeked = fseeko(m_pK5WDBFile, static_cast<off_t>(header.dwEntryOffset), SEEK_SET) == 0;
  for (uint32_t i = 0; i < dwFileEntryCount; ++i) {
    uint8_t bytes[kGameDBEntryWords * 4];
    if (!seeked || std::fread(bytes, 1, sizeof bytes, m_pK5WDBFile) != sizeof bytes) {
      LogMsg("Fail to read %d FileEntry, total %d in k5.wdb!", static_cast<int>(i),
             static_cast<int>(dwFileEntryCount));
      m_openFault = "cut short or damaged (its table directory runs past its end)";
      Close();
      return false;
    }
    K5_GAMEDB_FILE_ENTRY entry;
    // The words must be in host order before DecryptData, which works on whole 32-bit values.
    for (size_t w = 0; w < kGameDBEntryWords; ++w) entry.words[w] = GetLe32(bytes + 4 * w);
    DecryptData(entry.words, kGameDBEntryWords, key);
    // A repeated hash overwrites the earlier entry, which leaves the map smaller than the count
    // and trips the check after the loop.
    m_mapPackFileEntries[entry.NameHash()] = entry;
  }
  if (IF_NOT(m_mapPackFileEntries.size() == dwFileEntryCount)) {
  }
  return true;
}

uint32_t CGameDBPack::GetDBFileLenth(const char* name) {
  if (IF_NOT(m_pK5WDBFile)) return 0;
  if (IF_NOT(name)) return 0;
  auto it = m_mapPackFileEntries.find(DecryptName(name, 0));
  if (it != m_mapPackFileEntries.end()) return it->second.Length();
  for (const K5DBFileDesc& desc : s_K5DBFileDescs) {
    if (desc.reportMissing && strcasecmp(name, desc.name) == 0) {
      LogMsg("Error! Can not find %s in k5.wdb", name);
      break;
    }
  }
  return 0;
}

bool CGameDBPack::LoadDBFile(const char* name, void* buffer, uint32_t size) {
  if (IF_NOT(m_pK5WDBFile)) return false;
  if (IF_NOT(name && buffer)) return false;
  auto it = m_mapPackFileEntries.find(DecryptName(name, 0));
  if (it == m_mapPackFileEntries.end()) return false;
  const uint32_t length = it->second.Length();
  // The size must match exactly, so a larger buffer is refused too; GetDBFileLenth gives the
  // number to pass.
  if (length != size) {
    LogMsg("Error! Need [%d] bytes buffer to load %s", static_cast<int>(length), name);
    return false;
  }
  if (fseeko(m_pK5WDBFile, static_cast<off_t>(it->second.Offset()), SEEK_SET) != 0 ||
      std::fread(buffer, 1, size, m_pK5WDBFile) != size) {
    LogMsg("Fail to read [%d] length with [%s]", static_cast<int>(length), name);
    return false;
  }
  return true;
}

// May be called with nothing open. It keeps m_openFault, so the reason outlives the Close inside a
// failed UpdateAndOpen.
void CGameDBPack::Close() {
  if (m_pK5WDBFile) std::fclose(m_pK5WDBFile);
  m_pK5WDBFile = nullptr;
  m_mapPackFileEntries.clear();
}
