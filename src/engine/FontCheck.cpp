#include "engine/FontCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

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

// Where a font's bytes come from: memory, or a file read a piece at a time
// (a face file is megabytes: faulting them all into fresh memory costs more
// than reading them through one small buffer).
class FontSource {
 public:
  virtual ~FontSource() = default;
  virtual uint64_t Size() const = 0;
  // n bytes at offset into out; false when they are not all there.
  virtual bool Read(uint64_t offset, size_t n, char* out) = 0;
};

class MemorySource : public FontSource {
 public:
  explicit MemorySource(std::string_view bytes) : m_bytes(bytes) {}
  uint64_t Size() const override { return m_bytes.size(); }
  bool Read(uint64_t offset, size_t n, char* out) override {
    if (offset > m_bytes.size() || m_bytes.size() - offset < n) return false;
    std::memcpy(out, m_bytes.data() + offset, n);
    return true;
  }

 private:
  std::string_view m_bytes;
};

// A ".tzy" file's first bytes are unscrambled as they are read.
class FileSource : public FontSource {
 public:
  FileSource(int fd, uint64_t size, bool scrambled) : m_fd(fd), m_size(size), m_scrambled(scrambled) {}
  uint64_t Size() const override { return m_size; }
  bool Read(uint64_t offset, size_t n, char* out) override {
    if (offset > m_size || m_size - offset < n) return false;
    for (size_t got = 0; got < n;) {
      const ssize_t r = pread(m_fd, out + got, n - got, static_cast<off_t>(offset + got));
      if (r <= 0) return false;
      got += static_cast<size_t>(r);
    }
    if (m_scrambled && offset < kFontScrambledBytes)
      FontScramble(out, static_cast<size_t>(std::min<uint64_t>(n, kFontScrambledBytes - offset)), FontScrambleByte());
    return true;
  }

 private:
  int m_fd;
  uint64_t m_size;
  bool m_scrambled;
};

constexpr size_t kPiece = 64 * 1024;

// The table's bytes as big-endian words, the last padded with zeros, read a
// piece at a time (pieces of whole words, so no word straddles two).
bool TableSum(FontSource& source, uint64_t offset, uint64_t length, std::vector<char>& piece, uint32_t& sum) {
  sum = 0;
  for (uint64_t done = 0; done < length;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(kPiece, length - done));
    if (!source.Read(offset + done, n, piece.data())) return false;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
      uint32_t word;
      std::memcpy(&word, piece.data() + i, sizeof word);
      sum += __builtin_bswap32(word);
    }
    if (i < n) {
      uint8_t last[4] = {};
      std::memcpy(last, piece.data() + i, n - i);
      sum += GetBe32(last);
    }
    done += n;
  }
  return true;
}

// "table glyf", or "a table" when its tag is no plain text (a damaged tag is
// never printed).
std::string TableName(const char* record) {
  std::string tag(record, 4);
  for (char c : tag)
    if (c < 0x20 || c > 0x7E) return "a table";
  while (!tag.empty() && tag.back() == ' ') tag.pop_back();  // "cvt "
  return "table " + tag;
}

uint32_t Be32(const char* p) { return GetBe32(reinterpret_cast<const uint8_t*>(p)); }

// One face's table directory and its tables; a table two faces share is
// summed once.
std::string FaceFault(FontSource& source, uint64_t offset, std::set<std::pair<uint32_t, uint32_t>>& summed,
                      std::vector<char>& piece) {
  char head[kFaceHeader];
  if (!source.Read(offset, sizeof head, head)) return "cut short (a face's header is missing)";
  const uint32_t version = Be32(head);
  if (version != 0x00010000u && version != 0x74727565u /* true */ && version != 0x4F54544Fu /* OTTO */)
    return "damaged (a face's header is no font header)";
  const uint16_t tables = GetBe16(reinterpret_cast<const uint8_t*>(head) + 4);
  if (tables == 0 || tables > kMaxTables) return "damaged (a face's table count)";
  std::vector<char> records(size_t{tables} * kTableRecord);
  if (!source.Read(offset + kFaceHeader, records.size(), records.data()))
    return "cut short (a face's tables are missing)";
  bool cmap = false;
  for (uint16_t t = 0; t < tables; ++t) {
    const char* record = records.data() + size_t{t} * kTableRecord;
    const uint32_t tag = Be32(record);
    const uint32_t at = Be32(record + 8);
    const uint32_t length = Be32(record + 12);
    if (uint64_t{at} + length > source.Size()) return "cut short (a table lies beyond its end)";
    cmap = cmap || tag == kCmapTag;
    if (!summed.insert({at, length}).second) continue;
    if (tag == kHeadTag) {
      char magic[4];
      if (length < kHeadMagicAt + 4 || !source.Read(at + kHeadMagicAt, 4, magic) || Be32(magic) != kHeadMagic)
        return "damaged (its head table)";
      continue;
    }
    uint32_t sum = 0;
    if (!TableSum(source, at, length, piece, sum)) return "unreadable";
    if (sum != Be32(record + 4)) return "damaged (" + TableName(record) + " fails its check sum)";
  }
  return cmap ? "" : "damaged (a face has no character map)";
}

std::string SourceFault(FontSource& source) {
  if (source.Size() == 0) return "empty";
  char head[kFaceHeader];
  if (!source.Read(0, sizeof head, head)) return "cut short (no font header)";
  std::set<std::pair<uint32_t, uint32_t>> summed;
  std::vector<char> piece(kPiece);
  if (Be32(head) != kCollectionTag) return FaceFault(source, 0, summed, piece);
  const uint32_t faces = Be32(head + 8);
  if (faces == 0 || faces > kMaxFaces) return "damaged (the collection's face count)";
  std::vector<char> offsets(size_t{faces} * 4);
  if (!source.Read(kFaceHeader, offsets.size(), offsets.data())) return "cut short (the collection's face list)";
  for (uint32_t f = 0; f < faces; ++f) {
    const std::string fault = FaceFault(source, Be32(offsets.data() + size_t{f} * 4), summed, piece);
    if (!fault.empty()) return fault;
  }
  return "";
}

}  // namespace

std::string FontBytesFault(std::string_view bytes) {
  MemorySource source(bytes);
  return SourceFault(source);
}

std::string FontFileFault(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "missing or unreadable";
  struct stat st {};
  std::string fault;
  if (fstat(fd, &st) != 0) {
    fault = "unreadable";
  } else if (S_ISDIR(st.st_mode)) {
    fault = "a folder stands where the file should be";
  } else {
    FileSource source(fd, static_cast<uint64_t>(std::max<off_t>(st.st_size, 0)), IsScrambledFontName(path.c_str()));
    fault = SourceFault(source);
  }
  close(fd);
  return fault;
}
