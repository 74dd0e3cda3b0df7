#include "engine/FontCheck.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <utility>

#include "engine/FontStream.h"
#include "engine/LeBytes.h"

namespace {

constexpr uint32_t kCollectionTag = 0x74746366u;  // "ttcf"
constexpr uint32_t kMaxFaces = 64;
constexpr uint16_t kMaxTables = 512;
constexpr uint32_t kHeadTag = 0x68656164u;  // "head"
constexpr uint32_t kCmapTag = 0x636D6170u;  // "cmap"
constexpr uint32_t kHeadMagic = 0x5F0F3CF5u;
constexpr size_t kHeadMagicAt = 12;
constexpr size_t kFaceHeader = 12;
constexpr size_t kTableRecord = 16;

uint32_t Be32(const std::string& b, size_t at) { return GetBe32(reinterpret_cast<const uint8_t*>(b.data()) + at); }
uint16_t Be16(const std::string& b, size_t at) { return GetBe16(reinterpret_cast<const uint8_t*>(b.data()) + at); }

// The table's bytes as big-endian words, the last padded with zeros.
uint32_t TableSum(const std::string& b, size_t offset, size_t length) {
  uint32_t sum = 0;
  size_t i = 0;
  for (; i + 4 <= length; i += 4) sum += Be32(b, offset + i);
  if (i < length) {
    uint32_t last = 0;
    for (size_t k = 0; k < 4; ++k)
      last = last << 8 | (i + k < length ? static_cast<unsigned char>(b[offset + i + k]) : 0);
    sum += last;
  }
  return sum;
}

// "table glyf", or "a table" when its tag is no plain text (a damaged tag is
// never printed).
std::string TableName(const std::string& b, size_t record) {
  std::string tag = b.substr(record, 4);
  for (char c : tag)
    if (c < 0x20 || c > 0x7E) return "a table";
  while (!tag.empty() && tag.back() == ' ') tag.pop_back();  // "cvt "
  return "table " + tag;
}

// One face's table directory and its tables; a table two faces share is
// summed once.
std::string FaceFault(const std::string& b, size_t offset, std::set<std::pair<uint32_t, uint32_t>>& summed) {
  if (offset > b.size() || b.size() - offset < kFaceHeader) return "cut short (a face's header is missing)";
  const uint32_t version = Be32(b, offset);
  if (version != 0x00010000u && version != 0x74727565u /* true */ && version != 0x4F54544Fu /* OTTO */)
    return "damaged (a face's header is no font header)";
  const uint16_t tables = Be16(b, offset + 4);
  if (tables == 0 || tables > kMaxTables) return "damaged (a face's table count)";
  if (b.size() - offset - kFaceHeader < size_t{tables} * kTableRecord) return "cut short (a face's tables are missing)";
  bool cmap = false;
  for (uint16_t t = 0; t < tables; ++t) {
    const size_t record = offset + kFaceHeader + size_t{t} * kTableRecord;
    const uint32_t tag = Be32(b, record);
    const uint32_t sum = Be32(b, record + 4);
    const uint32_t at = Be32(b, record + 8);
    const uint32_t length = Be32(b, record + 12);
    if (uint64_t{at} + length > b.size()) return "cut short (a table lies beyond its end)";
    cmap = cmap || tag == kCmapTag;
    if (!summed.insert({at, length}).second) continue;
    if (tag == kHeadTag) {
      if (length < kHeadMagicAt + 4 || Be32(b, at + kHeadMagicAt) != kHeadMagic) return "damaged (its head table)";
    } else if (TableSum(b, at, length) != sum) {
      return "damaged (" + TableName(b, record) + " fails its check sum)";
    }
  }
  return cmap ? "" : "damaged (a face has no character map)";
}

}  // namespace

std::string FontBytesFault(const std::string& bytes) {
  if (bytes.empty()) return "empty";
  if (bytes.size() < kFaceHeader) return "cut short (no font header)";
  std::set<std::pair<uint32_t, uint32_t>> summed;
  if (Be32(bytes, 0) != kCollectionTag) return FaceFault(bytes, 0, summed);
  const uint32_t faces = Be32(bytes, 8);
  if (faces == 0 || faces > kMaxFaces) return "damaged (the collection's face count)";
  if (bytes.size() - kFaceHeader < size_t{faces} * 4) return "cut short (the collection's face list)";
  for (uint32_t f = 0; f < faces; ++f) {
    const std::string fault = FaceFault(bytes, Be32(bytes, kFaceHeader + size_t{f} * 4), summed);
    if (!fault.empty()) return fault;
  }
  return "";
}

std::string FontFileFault(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "a folder stands where the file should be";
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return "missing or unreadable";
  std::string bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return "unreadable";
  if (IsScrambledFontName(path.c_str())) FontScramble(bytes, FontScrambleByte());
  return FontBytesFault(bytes);
}
