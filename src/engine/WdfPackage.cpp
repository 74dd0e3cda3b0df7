/*
 * Reads WDF packages and computes the name hash they are indexed by. Open loads the whole entry
 * table into a map by id; later calls hash the name they are given, look up the entry and seek in
 * the one stream kept open. Names are not compared, only their hashes.
 */
#include "engine/WdfPackage.h"

#include <sys/stat.h>

#include <cstring>
#include <new>
#include <vector>

#include "engine/LeBytes.h"
#include "engine/ZyFileName.h"
#include "engine/ZyPackage.h"

namespace wdf {
namespace {

CMyCs& HashLock() {
  static CMyCs cs;
  return cs;
}

uint32_t RotateLeft1(uint32_t v) { return v << 1 | v >> 31; }

}  // namespace

uint32_t My_String2Id(const char* text) {
  CMyCsLock lock(HashLock());
  // 64 words of name plus room for the two closing words: a name of up to
  // 255 bytes never writes past the area.
  uint32_t m[66] = {};
  uint8_t area[256] = {};
  if (text) std::memcpy(area, text, strnlen(text, 255));
  for (int i = 0; i < 64; ++i) m[i] = GetLe32(area + 4 * i);
  // A zero word can only lie past the text, so n counts the words of the name: "main" gives n = 1,
  // the closing words go to m[1] and m[2], and the loop below makes three rounds.
  int n = 0;
  while (n < 64 && m[n] != 0) ++n;
  m[n] = 0x9BE74448u;
  m[n + 1] = 0x66F42C48u;

  uint32_t v = 0xF4FA8928u;
  uint32_t x = 0x37A8470Eu;
  uint32_t y = 0x7758B42Bu;
  for (int k = 0; k <= n + 1; ++k) {
    v = RotateLeft1(v);
    const uint32_t w = v ^ 0x267B0B11u;
    x ^= m[k];
    y ^= m[k];
    // The fixed bits survive both masks, so neither multiplier can be zero and wipe out x or y.
    const uint32_t a = ((w + y) & 0xBDEB77DEu) | 0x02040801u;
    const uint32_t b = ((w + x) | 0x00804021u) & 0x7DFEFBFFu;

    // The high half is folded into the low one, with 1 more when it is not zero, and a carry is
    // added back. x = 0x80 and a = 0x02040801 give p = 0x102040080, so x becomes 0x02040080 + 1 +
    // 1 = 0x02040082.
    const uint64_t p = uint64_t{x} * a;
    const uint32_t high = static_cast<uint32_t>(p >> 32);
    const uint64_t s = uint64_t{static_cast<uint32_t>(p)} + high + (high != 0 ? 1u : 0u);
    x = static_cast<uint32_t>(s) + static_cast<uint32_t>(s >> 32);

    // Here the high half counts twice, the bit lost by the shift is added at the bottom, and a
    // carry adds 2.
    const uint64_t q = uint64_t{y} * b;
    const uint32_t high2 = static_cast<uint32_t>(q >> 32);
    const uint64_t t = uint64_t{static_cast<uint32_t>(q)} + (high2 << 1) + (high2 >> 31);
    y = static_cast<uint32_t>(t) + ((t >> 32) != 0 ? 2u : 0u);
  }
  return x ^ y;
}

uint32_t My_FileName2Id(const char* name) { return My_String2Id(My_CopyFileName(name).c_str()); }

std::string GetPackName(const char* name) {
  std::string out;
  for (const char* p = name; p && *p && *p != '/'; ++p)
    out.push_back(*p >= 'A' && *p <= 'Z' ? static_cast<char>(*p - 'A' + 'a') : *p);
  return out;
}

uint32_t GetPackNameId(const char* name) {
  const std::string pack = GetPackName(name);
  return pack.empty() ? 0 : My_String2Id(pack.c_str());
}

CZyPackage::~CZyPackage() { Close(); }

int CZyPackage::Open(const char* name, int) {
  CMyCsLock lock(m_cs);
  // Close takes the lock again, so m_cs has to be one its holder can re-enter. Closing first also
  // leaves the package empty when a check below fails.
  Close();
  if (!name || !IsSafeDataPath(name)) return ZY_BAD_NAME;
  const std::string& folder = AppFolderPath();
  m_path = (folder.empty() ? std::string(".") : folder) + "/" + name;
  m_stream = std::fopen(m_path.c_str(), "rb");
  if (!m_stream) return ZY_CANNOT_OPEN;

  uint8_t head[kWdfHeadSize];
  struct stat st {};
  if (std::fread(head, 1, sizeof head, m_stream) != sizeof head || fstat(fileno(m_stream), &st) != 0) {
    Close();
    return ZY_SHORT_READ;
  }
  const uint32_t count = GetLe32(head + 4);
  const uint32_t tableOffset = GetLe32(head + 8);
  const uint64_t tableBytes = uint64_t{count} * kWdfEntrySize;
  // The sum runs in 64 bits: a count of 0x10000000 needs 4 GiB of table, which would wrap to 0 in
  // 32. Checking against the file size first also bounds the allocation below.
  if (uint64_t{tableOffset} + tableBytes > static_cast<uint64_t>(st.st_size)) {
    Close();
    return ZY_SHORT_READ;
  }
  std::vector<uint8_t> table;
  try {
    table.resize(tableBytes);
  } catch (const std::bad_alloc&) {
    Close();
    return ZY_NO_MEMORY;
  }
  if (fseeko(m_stream, static_cast<off_t>(tableOffset), SEEK_SET) != 0 ||
      std::fread(table.data(), 1, table.size(), m_stream) != table.size()) {
    Close();
    return ZY_SHORT_READ;
  }
  m_count = count;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* e = &table[i * kWdfEntrySize];
    const WdfEntry entry{GetLe32(e), GetLe32(e + 4), GetLe32(e + 8)};
    // Of two entries with the same id the later one wins. The fourth word of an entry is not read.
    m_entries[entry.id] = entry;
  }
  return ZY_OK;
}

// Takes no lock itself. The pointer leads into the map and holds only until the next Open or
// Close, so CheckFile and ReadFile keep the lock while they use it.
const WdfEntry* CZyPackage::FindFile(const char* name) {
  if (!m_stream || !IsValidPackName(name)) return nullptr;
  auto it = m_entries.find(My_FileName2Id(name));
  return it == m_entries.end() ? nullptr : &it->second;
}

int CZyPackage::CheckFile(const char* name, uint32_t* size) {
  CMyCsLock lock(m_cs);
  const WdfEntry* entry = FindFile(name);
  if (!entry) return 0;
  if (size) *size = entry->size;
  return 1;
}

int CZyPackage::ReadFile(const char* name, void* buffer, uint32_t length, uint32_t position) {
  CMyCsLock lock(m_cs);
  const WdfEntry* entry = FindFile(name);
  if (!entry) return ZY_NOT_FOUND;
  if (uint64_t{position} + length > entry->size) return ZY_BEYOND;
  if (fseeko(m_stream, static_cast<off_t>(uint64_t{entry->offset} + position), SEEK_SET) != 0 ||
      std::fread(buffer, 1, length, m_stream) != length)
    return ZY_SHORT_READ;
  return ZY_OK;
}

int CZyPackage::Load(const char* name, void* buffer, uint32_t& length) {
  return ReadFile(name, buffer, length, 0);
}

void CZyPackage::Close() {
  CMyCsLock lock(m_cs);
  if (m_stream) std::fclose(m_stream);
  m_stream = nullptr;
  m_entries.clear();
  m_count = 0;
}

}  // namespace wdf
