/*
 * Stores files as zlib-compressed blocks in a data file (.zpd), with an index file (.zpi) that
 * names each file and tells where its blocks lie. Open loads the index into m_files and m_free and
 * pairs it with the data file by comparing their heads; reads then find an entry and inflate its
 * blocks. Adding fills holes or extends the data file, deleting makes holes, and UpdateIndex,
 * Close or a finished repack writes the index. Repack copies one file per call into a new data
 * file and swaps it in at the end. The shared buffers and data stream are used under m_cs.
 */
#include "engine/ZyPackage.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/LeBytes.h"
#include "engine/ZyFileName.h"

namespace {

const char kMagic[16] = "ThornvaleDatPkg";
constexpr uint32_t kPackageVersion = 1000;
constexpr uint32_t kDefaultLevel = 3;
constexpr size_t kGenerationOffset = 20;  // first reserved word: bumped by each repack
// An index record is a length byte, the name, these fixed bytes and 12 bytes for each block. A
// 10-byte name with two blocks takes 1 + 10 + 10 + 24 = 45 bytes.
constexpr size_t kFixedRecordBytes = 10;  // block count, file size, compressed total
constexpr size_t kBlockRecordBytes = 12;

// Rounds up: no bytes need no block, one byte needs one, and kZyBlockSize + 1 bytes need two. The
// 64-bit parameter keeps the sum from wrapping for sizes near 4 GiB.
uint32_t BlocksFor(uint64_t size) { return static_cast<uint32_t>((size + kZyBlockSize - 1) / kZyBlockSize); }

// Blocks before the last are full and the last holds the rest. A file of 2 * kZyBlockSize + 5
// bytes has two full blocks and one of 5. The count must fit the size, or the subtraction wraps.
uint32_t ExpectedBlockSize(uint32_t fileSize, int k, int count) {
  return k + 1 < count ? kZyBlockSize : fileSize - static_cast<uint32_t>(k) * kZyBlockSize;
}

// The format must take a string and then an int. Text beyond 1023 bytes is cut off.
std::string Format(const char* format, const std::string& name, int code) {
  char text[1024];
  std::snprintf(text, sizeof text, format, name.c_str(), code);
  return text;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  uint8_t chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + got);
  // fread returns 0 both at the end and on an error; ferror tells the two apart.
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

// Writes bytes to path through a temporary file renamed over it.
bool WriteFileSafely(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temp = path + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Each step stands left of "&& ok" so that it runs even after an earlier failure; the stream has
  // to be closed in either case.
  ok = std::fflush(f) == 0 && ok;
  // The bytes must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  ok = fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::remove(temp.c_str());
    return false;
  }
  return ReplaceFileAtomically(temp, path);
}

bool ReadHead(const std::string& path, uint8_t head[kZyHeadSize]) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  const bool ok = std::fread(head, 1, kZyHeadSize, f) == kZyHeadSize;
  std::fclose(f);
  return ok;
}

}  // namespace

// The count is held in 16 signed bits, so it is capped at 0x7FFF rather than turning negative. The
// caller still has to point blocks at pool memory before AddBlock is used.
CFileBlockInfo::CFileBlockInfo(uint32_t size)
    : blockCount(static_cast<int16_t>(std::min<uint32_t>(BlocksFor(size), 0x7FFF))), fileSize(size) {}

// Fills the next free slot and adds to the compressed total; false when all blockCount slots are
// taken.
bool CFileBlockInfo::AddBlock(uint32_t compSize, uint32_t size, uint32_t offset) {
  if (filled >= blockCount) return false;
  blocks[filled] = {compSize, size, offset};
  ++filled;
  compTotal += compSize;
  return true;
}

CMyBufferManage::CMyBufferManage(size_t recordSize, size_t recordsPerChunk)
    : m_recordSize(recordSize), m_perChunk(recordsPerChunk) {}

// Hands out n records that lie side by side. Earlier chunks are not moved when a new one is added,
// so pointers stay good until Clear. A request for none gives null, which suits an empty file
// because its block loops do not run.
void* CMyBufferManage::GetBuf(size_t n) {
  if (n > m_perChunk) return nullptr;
  if (n == 0) return nullptr;
  // The comparison is strict: with 1000 records per chunk and 990 used, 9 more fit here while 10
  // start a new chunk.
  if (!m_chunks.empty() && n < m_perChunk - m_used) {
    void* p = m_chunks.back().get() + m_used * m_recordSize;
    m_used += n;
    return p;
  }
  m_chunks.push_back(std::make_unique<uint8_t[]>(m_recordSize * m_perChunk));
  m_used = n;
  return m_chunks.back().get();
}

void CMyBufferManage::Clear() {
  m_chunks.clear();
  m_used = 0;
}

// A compaction in progress: the new data file and where each file's blocks
// landed in it. The offsets are applied only at the final switch, so reads
// between steps still find the blocks in the old data file.
struct CZyPackage::RepackState {
  // Null once FinishRepack has taken the stream over, so that CancelRepack does not close it
  // twice.
  FILE* out = nullptr;
  uint64_t outSize = 0;
  // The next step goes on with the first name after this one in map order.
  std::string lastName;
  // False until one file has been copied; it tells a fresh start from a resumed walk.
  bool any = false;
  int copied = 0;
  uint8_t newHead[kZyHeadSize];
  // The new offsets by file name, in block order.
  std::map<std::string, std::vector<uint32_t>> newOffsets;
};

// A pool chunk has room for kZyMaxBlocks records, so the blocks of any permitted file fit in one.
CZyPackage::CZyPackage()
    : m_blockBuffer(new uint8_t[kZyBlockSize]),
      m_compBuffer(new uint8_t[kZyCompBufferSize]),
      m_pool(sizeof(ZyBlockRecord), kZyMaxBlocks) {
  InitPackageHead();
}

// Close writes a changed index, but a failure to do so cannot be reported from here; call Close
// directly to learn of it.
CZyPackage::~CZyPackage() { Close(); }

// The object must have been made with new, and no pointer to it may be used afterwards.
int CZyPackage::Release() {
  delete this;
  return ZY_OK;
}

// Builds the head that both files begin with. The word at offset 20 is the generation that Repack
// raises, and the one at 28 is the compression level that CompressFile reads back.
void CZyPackage::InitPackageHead() {
  std::memset(m_head, 0, sizeof m_head);
  // The text has 15 characters, so its closing zero fills the sixteenth byte and takes part in
  // comparisons.
  std::memcpy(m_head, kMagic, sizeof kMagic);
  PutLe32(m_head + 16, kPackageVersion);
  PutLe32(m_head + 20, 0);
  PutLe32(m_head + 24, 1);
  PutLe32(m_head + 28, kDefaultLevel);
}

// Drops the whole state without writing the index, so unsaved changes are lost unless Close has
// written them. It also runs inside callers that already hold m_cs, so the lock has to allow
// nesting on one thread.
void CZyPackage::Clear() {
  CMyCsLock lock(m_cs);
  // This needs m_dataPath to remove the unfinished copy, so it comes before the paths are emptied.
  CancelRepack();
  m_files.clear();
  m_free.clear();
  if (m_data) std::fclose(m_data);
  m_data = nullptr;
  // The entries' block arrays lie in the pool, so the pool is emptied after the entries are gone.
  m_pool.Clear();
  InitPackageHead();
  m_indexPath.clear();
  m_dataPath.clear();
  m_modified = false;
  m_writeOffset = 0;
  m_lastError.clear();
  m_openFault.clear();
  m_dataFault.clear();
}

// "ani", "ani.zpd" and "ani.zpi" all lead to the same pair of files. The cut falls at the first
// match, so whatever follows the suffix is dropped too.
void CZyPackage::SetFileName(const std::string& normalised) {
  std::string base = normalised;
  size_t cut = base.find(".zpd");
  if (cut == std::string::npos) cut = base.find(".zpi");
  if (cut != std::string::npos) base.resize(cut);
  const std::string& folder = AppFolderPath();
  const std::string path = (folder.empty() ? std::string(".") : folder) + "/" + base;
  m_indexPath = path + ".zpi";
  m_dataPath = path + ".zpd";
}

// The name is normalised for the search but the keys are compared as stored, so an index must hold
// normalised names for its files to be found.
CFileBlockInfo* CZyPackage::FindFilebyCompressPkg(const char* name) {
  auto it = m_files.find(My_CopyFileName(name));
  return it == m_files.end() ? nullptr : it->second.get();
}

// On success info points into m_files, so the caller must hold m_cs for as long as it uses it.
int CZyPackage::FindForRead(const char* name, const CFileBlockInfo*& info) {
  if (!IsValidPackName(name)) return ZY_BAD_NAME;
  if (!m_data) return ZY_NOT_OPEN;
  info = FindFilebyCompressPkg(name);
  return info ? ZY_OK : ZY_NOT_FOUND;
}

int CZyPackage::CheckFile(const char* name, uint32_t* size) {
  if (!IsValidPackName(name) || !m_data) return 0;
  CMyCsLock lock(m_cs);
  const CFileBlockInfo* info = FindFilebyCompressPkg(name);
  if (!info) return 0;
  if (size) *size = info->fileSize;
  return 1;
}

// Starts an empty package, dropping the one that was open and truncating an existing data file. No
// index is written yet; that happens with UpdateIndex, a finished repack or a Close after a
// change.
int CZyPackage::Create(const char* name) {
  if (!IsValidPackName(name)) return ZY_BAD_NAME;
  const std::string normalised = My_CopyFileName(name);
  if (!IsSafeDataPath(normalised)) return ZY_BAD_NAME;
  CMyCsLock lock(m_cs);
  Clear();
  SetFileName(normalised);
  m_data = std::fopen(m_dataPath.c_str(), "w+b");
  if (!m_data) {
    Clear();
    return ZY_CANNOT_OPEN;
  }
  // The head goes in at once, so block data starts behind it and Open has something to compare
  // with the index.
  if (std::fwrite(m_head, 1, kZyHeadSize, m_data) != kZyHeadSize || std::fflush(m_data) != 0) {
    Clear();
    return ZY_CANNOT_WRITE;
  }
  return ZY_OK;
}

// Reads and checks the whole index: every record must lie inside the file
// and every file's blocks must match its size, else the index is unreadable.
int CZyPackage::ReadIndexFile(std::string& what) {
  std::vector<uint8_t> bytes;
  // The comma expression sets the fault text and then yields the code.
  if (IsFolder(m_indexPath)) return what = "a folder stands where the file should be", ZY_CANNOT_OPEN;
  if (!ReadWholeFile(m_indexPath, bytes)) return what = "missing or unreadable", ZY_CANNOT_OPEN;
  if (bytes.size() < kZyHeaderSize) return what = "cut short (no whole header)", ZY_CANNOT_OPEN;
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return what = "damaged (its header is no package index's)", ZY_CANNOT_OPEN;
  // Past the header, a record that runs beyond the end or holds sizes no
  // package writes.
  what = "cut short or damaged (a record runs past its end or holds impossible sizes)";
  // Opening compares this head with the data file's, and WriteIndexFile later writes it back.
  std::memcpy(m_head, bytes.data(), kZyHeadSize);
  const uint32_t fileCount = GetLe32(&bytes[36]);
  const uint32_t freeCount = GetLe32(&bytes[44]);

  const size_t end = bytes.size();
  size_t pos = kZyHeaderSize;
  // A return from inside this loop leaves the entries read so far in m_files; Open clears them.
  for (uint32_t i = 0; i < fileCount; ++i) {
    if (pos + 1 > end) return ZY_CANNOT_OPEN;
    const size_t nameLength = bytes[pos];
    if (nameLength == 0 || pos + 1 + nameLength + kFixedRecordBytes > end) return ZY_CANNOT_OPEN;
    std::string name(reinterpret_cast<const char*>(&bytes[pos + 1]), nameLength);
    pos += 1 + nameLength;
    const int16_t count = static_cast<int16_t>(GetLe16(&bytes[pos]));
    const uint32_t fileSize = GetLe32(&bytes[pos + 2]);
    const uint32_t compTotal = GetLe32(&bytes[pos + 6]);
    pos += kFixedRecordBytes;
    // The count must match the size exactly. This keeps ExpectedBlockSize from wrapping and makes
    // the block sizes add up to fileSize, the amount that Load checks the buffer for.
    if (count < 0 || count > kZyMaxBlocks || static_cast<uint32_t>(count) != BlocksFor(fileSize))
      return ZY_CANNOT_OPEN;
    // The whole block table is checked once, so the loop below can read without further tests.
    if (pos + kBlockRecordBytes * static_cast<size_t>(count) > end) return ZY_CANNOT_OPEN;

    auto info = std::make_unique<CFileBlockInfo>(fileSize);
    info->blocks = static_cast<ZyBlockRecord*>(m_pool.GetBuf(static_cast<size_t>(count)));
    for (int k = 0; k < count; ++k, pos += kBlockRecordBytes) {
      const ZyBlockRecord block{GetLe32(&bytes[pos]), GetLe32(&bytes[pos + 4]), GetLe32(&bytes[pos + 8])};
      if (block.size != ExpectedBlockSize(fileSize, k, count)) return ZY_CANNOT_OPEN;
      info->AddBlock(block.compSize, block.size, block.offset);
    }
    // AddBlock has summed its own total; the stored value replaces it and goes back unchanged when
    // the index is rewritten.
    info->compTotal = compTotal;
    // When a name occurs twice, the later record replaces the earlier one.
    m_files[name] = std::move(info);
  }

  // The product is taken in 64 bits, since 0x20000000 holes of 8 bytes would come to 0 in 32.
  // Checking before the reserve also keeps a damaged count from requesting a huge list.
  if (pos + static_cast<uint64_t>(freeCount) * 8 > end) return ZY_CANNOT_OPEN;
  m_free.reserve(freeCount);
  for (uint32_t i = 0; i < freeCount; ++i, pos += 8) m_free.push_back({GetLe32(&bytes[pos]), GetLe32(&bytes[pos + 4])});
  // Returns past the header leave the fault text set above in place, so only success clears it.
  what.clear();
  return ZY_OK;
}

int CZyPackage::Open(const char* name, int mode) {
  if (!IsValidPackName(name) || (mode != ZY_OPEN_READ && mode != ZY_OPEN_READWRITE)) return ZY_BAD_NAME;
  const std::string normalised = My_CopyFileName(name);
  if (!IsSafeDataPath(normalised)) return ZY_BAD_NAME;
  const char* stdioMode = mode == ZY_OPEN_READ ? "rb" : "r+b";
  CMyCsLock lock(m_cs);
  // From here on the former package is gone, even if this open fails. A bad name or mode has
  // already returned and left it open.
  Clear();
  SetFileName(normalised);
  // The two files by the names the package list gives them.
  const size_t cut = std::min(normalised.find(".zpd"), normalised.find(".zpi"));
  const std::string base = normalised.substr(0, cut);
  // Clear empties m_openFault, so the text is set after it.
  const auto fail = [this](int code, const std::string& file, const std::string& what) {
    Clear();
    m_openFault = file + ": " + what;
    return code;
  };
  std::string what;
  if (ReadIndexFile(what) != ZY_OK) return fail(ZY_CANNOT_OPEN, base + ".zpi", what);
  if (IsFolder(m_dataPath)) return fail(ZY_CANNOT_OPEN, base + ".zpd", "a folder stands where the file should be");
  m_data = std::fopen(m_dataPath.c_str(), stdioMode);
  if (!m_data) return fail(ZY_CANNOT_OPEN, base + ".zpd", "missing or unreadable");
  uint8_t head[kZyHeadSize];
  if (std::fread(head, 1, kZyHeadSize, m_data) != kZyHeadSize) {
    // The code is returned separately because m_lastError must be set after fail, whose Clear
    // would empty it.
    fail(ZY_SHORT_READ, base + ".zpd", "cut short (no whole head)");
    // not a language text: the package's own error record ("data file read failed")
    m_lastError = "\xCA\xFD\xBE\xDD\xCE\xC4\xBC\xFE\xB6\xC1\xCA\xA7\xB0\xDC";
    return ZY_SHORT_READ;
  }
  if (std::memcmp(head, m_head, kZyHeadSize) != 0) {
    // A repack that stopped between writing the new index and moving its new
    // data file into place left that file beside the old one: finish it.
    const std::string pending = m_dataPath + ".NEW";
    uint8_t pendingHead[kZyHeadSize];
    // With the index at generation 5 and the data file at 4, a .NEW file at 5 is the match. A copy
    // that never reached the switch is one generation ahead of the index and does not qualify.
    const bool resumable = ReadHead(pending, pendingHead) && std::memcmp(pendingHead, m_head, kZyHeadSize) == 0;
    std::fclose(m_data);
    m_data = nullptr;
    if (resumable && std::rename(pending.c_str(), m_dataPath.c_str()) == 0)
      m_data = std::fopen(m_dataPath.c_str(), stdioMode);
    if (!m_data) return fail(ZY_HEAD_MISMATCH, base + ".zpd", "damaged (its head differs from " + base + ".zpi's)");
  }
  struct stat st {};
  if (fstat(fileno(m_data), &st) != 0) return fail(ZY_CANNOT_OPEN, base + ".zpd", "unreadable");
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  // A hole inside the head would let a later block overwrite it, and one past the end would place
  // a block outside the file. The sum is taken in 64 bits so that it cannot wrap.
  for (const CFreeBlockInfo& hole : m_free) {
    if (hole.offset < kZyHeadSize || uint64_t{hole.offset} + hole.size > size)
      return fail(ZY_CANNOT_OPEN, base + ".zpd", "cut short or damaged (a free block lies past its end)");
  }
  // The index says where each entry's blocks lie: one past the data's end
  // means the data file was cut (a copy or download that stopped). The
  // package still opens, its other entries readable, and the reads of that
  // one fail; whoever lists the package can tell it is damaged.
  for (const auto& [entry, info] : m_files) {
    // The empty test ends the checks at the first fault, which is the one reported.
    for (int k = 0; k < info->blockCount && m_dataFault.empty(); ++k) {
      const ZyBlockRecord& block = info->blocks[k];
      if (uint64_t{block.offset} + block.compSize > size) m_dataFault = base + ".zpd: cut short (" + entry + " lies past its end)";
    }
  }
  return ZY_OK;
}

// Inflates one block into out, which needs room for block.size bytes. The caller must hold m_cs,
// because m_compBuffer and the position of m_data are shared.
int CZyPackage::ReadBlock(const std::string& name, const ZyBlockRecord& block, uint8_t* out) {
  // These limits keep the read inside m_compBuffer and the output within one block.
  if (block.compSize > kZyCompBufferSize || block.size > kZyBlockSize) {
    m_lastError = Format("uncompress file error, File=[%s],ErrorNo=[%d]", name, Z_BUF_ERROR);
    return ZY_COMPRESS;
  }
  if (fseeko(m_data, static_cast<off_t>(block.offset), SEEK_SET) != 0 ||
      std::fread(m_compBuffer.get(), 1, block.compSize, m_data) != block.compSize)
    return ZY_SHORT_READ;
  uLongf length = block.size;
  int rc = uncompress(out, &length, m_compBuffer.get(), block.compSize);
  // uncompress also reports success when it yields less than the room given. The index promises an
  // exact size, so a shorter result counts as damaged data.
  if (rc == Z_OK && length != block.size) rc = Z_DATA_ERROR;
  if (rc != Z_OK) {
    m_lastError = Format("uncompress file error, File=[%s],ErrorNo=[%d]", name, rc);
    return ZY_COMPRESS;
  }
  return ZY_OK;
}

// On entry size is the room in buffer, on success the bytes stored. A failure leaves size as it
// was, though earlier blocks may already be in the buffer.
int CZyPackage::Load(const char* name, void* buffer, uint32_t& size) {
  CMyCsLock lock(m_cs);
  const CFileBlockInfo* info = nullptr;
  if (const int rc = FindForRead(name, info)) return rc;
  const uint32_t capacity = size;
  if (capacity < info->fileSize) return ZY_BEYOND;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  uint32_t stored = 0;
  for (int k = 0; k < info->blockCount; ++k) {
    const ZyBlockRecord& block = info->blocks[k];
    if (uint64_t{stored} + block.size > capacity) return ZY_BEYOND;
    const int rc = ReadBlock(name, block, out + stored);
    if (rc != ZY_OK) return rc;
    stored += block.size;
  }
  size = stored;
  return ZY_OK;
}

// Inflates block k into the caller's one-block cache and records where it lies in the file. A
// failed call past the range check leaves the cache marked empty.
int CZyPackage::ReadFileBlock(const char* name, int k, CUncompBlockInfo& out) {
  CMyCsLock lock(m_cs);
  const CFileBlockInfo* info = nullptr;
  if (const int rc = FindForRead(name, info)) return rc;
  if (k < 0 || k >= info->blockCount) return ZY_BLOCK_RANGE;
  const ZyBlockRecord& block = info->blocks[k];
  // The mark is cleared first because a failed read may leave mixed bytes in the buffer; it is set
  // again only when the block is whole.
  out.index = -1;
  // A buffer that is large enough is kept. A block above kZyBlockSize gets no new buffer, as
  // ReadBlock refuses it before writing.
  if (out.capacity < block.size && block.size <= kZyBlockSize) {
    out.buffer.reset(new (std::nothrow) uint8_t[block.size]);
    out.capacity = out.buffer ? block.size : 0;
    if (!out.buffer) return ZY_NO_MEMORY;
  }
  const int rc = ReadBlock(name, block, out.buffer.get());
  if (rc != ZY_OK) return rc;
  uint32_t start = 0;
  for (int i = 0; i < k; ++i) start += info->blocks[i].size;
  out.index = k;
  out.count = info->blockCount;
  out.size = block.size;
  out.start = start;
  return ZY_OK;
}

// Finds the block for a position without reading it, leaving out.buffer alone. Blocks are matched
// by their end: with sizes 100 and 50, position 100 gives block 0 and position 101 gives block 1,
// which starts at 100. An empty file has no block and answers ZY_BLOCK_RANGE.
int CZyPackage::GetBlockInfo(const char* name, uint32_t position, CUncompBlockInfo& out) {
  CMyCsLock lock(m_cs);
  const CFileBlockInfo* info = nullptr;
  if (const int rc = FindForRead(name, info)) return rc;
  if (position > info->fileSize) return ZY_BEYOND;
  uint64_t total = 0;
  for (int k = 0; k < info->blockCount; ++k) {
    total += info->blocks[k].size;
    if (total >= position) {
      out.index = k;
      out.count = info->blockCount;
      out.size = info->blocks[k].size;
      out.start = static_cast<uint32_t>(total - info->blocks[k].size);
      return ZY_OK;
    }
  }
  return ZY_BLOCK_RANGE;
}

// Builds the whole index in memory and writes it in one go. The header's space is reserved first
// and filled last, when the size of the records is known.
bool CZyPackage::WriteIndexFile() {
  std::vector<uint8_t> bytes(kZyHeaderSize);
  uint32_t recordsSize = 0;
  for (const auto& [name, info] : m_files) {
    const size_t at = bytes.size();
    const size_t length = 1 + name.size() + kFixedRecordBytes + kBlockRecordBytes * info->blockCount;
    bytes.resize(at + length);
    // Taken after the resize, which may move the bytes; the pointer holds only for this record.
    uint8_t* p = &bytes[at];
    *p++ = static_cast<uint8_t>(name.size());
    std::memcpy(p, name.data(), name.size());
    p += name.size();
    PutLe16(p, static_cast<uint16_t>(info->blockCount));
    PutLe32(p + 2, info->fileSize);
    PutLe32(p + 6, info->compTotal);
    p += kFixedRecordBytes;
    for (int k = 0; k < info->blockCount; ++k, p += kBlockRecordBytes) {
      PutLe32(p, info->blocks[k].compSize);
      PutLe32(p + 4, info->blocks[k].size);
      PutLe32(p + 8, info->blocks[k].offset);
    }
    recordsSize += static_cast<uint32_t>(length);
  }
  for (const CFreeBlockInfo& hole : m_free) {
    uint8_t record[8];
    PutLe32(record, hole.size);
    PutLe32(record + 4, hole.offset);
    bytes.insert(bytes.end(), record, record + 8);
  }
  std::memcpy(bytes.data(), m_head, kZyHeadSize);
  PutLe32(&bytes[32], kZyHeaderSize);
  PutLe32(&bytes[36], static_cast<uint32_t>(m_files.size()));
  PutLe32(&bytes[40], recordsSize);
  PutLe32(&bytes[44], static_cast<uint32_t>(m_free.size()));
  if (!WriteFileSafely(m_indexPath, bytes)) return false;
  // Cleared only once the file is in place, so a failed write leaves the change pending.
  m_modified = false;
  return true;
}

int CZyPackage::UpdateIndex() {
  CMyCsLock lock(m_cs);
  if (m_indexPath.empty()) return ZY_CANNOT_WRITE;
  return WriteIndexFile() ? ZY_OK : ZY_CANNOT_WRITE;
}

// The package is closed even when the index cannot be written; the result then tells that its
// changes are lost.
int CZyPackage::Close() {
  CMyCsLock lock(m_cs);
  const bool written = !m_modified || WriteIndexFile();
  Clear();
  return written ? ZY_OK : ZY_CANNOT_WRITE;
}

int CZyPackage::GetFileAmount() {
  CMyCsLock lock(m_cs);
  return static_cast<int>(m_files.size());
}

// The path serves twice: as given it opens the source, and normalised it becomes the entry's name.
// Compression failures of every kind return ZY_COMPRESS, with the detail in m_lastError.
int CZyPackage::AddFile(const char* path) {
  if (!IsValidPackName(path)) return ZY_BAD_NAME;
  if (!m_data) return ZY_NOT_OPEN;
  bool isDirectory = false;
  uint64_t size = 0;
  if (!My_isExistFile(path, &isDirectory, &size)) return ZY_CANNOT_OPEN;
  CMyCsLock lock(m_cs);
  CancelRepack();
  bool ok;
  if (isDirectory) {
    std::string folder = path;
    if (folder.back() != '/' && folder.back() != '\\') folder += '/';
    ok = CompressDirectory(folder);
  } else {
    ok = CompressFile(path, size);
    if (ok) m_modified = true;
  }
  return ok ? ZY_OK : ZY_COMPRESS;
}

// Adds everything below a folder in name order; the first failure ends the
// walk, keeping the files already added.
bool CZyPackage::CompressDirectory(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    m_lastError = "cannot list folder " + folder;
    return false;
  }
  std::vector<std::string> entries;
  while (const dirent* entry = readdir(dir)) {
    const std::string entryName = entry->d_name;
    if (entryName != "." && entryName != "..") entries.push_back(entryName);
  }
  // Closed before the walk goes deeper, so nested folders do not keep one open directory per
  // level.
  closedir(dir);
  // readdir gives no fixed order; sorting makes the order of adding repeatable.
  std::sort(entries.begin(), entries.end());

  for (const std::string& entryName : entries) {
    const std::string path = folder + entryName;
    bool isDirectory = false;
    uint64_t size = 0;
    // An entry that stat cannot reach, such as a dangling link, is skipped and does not end the
    // walk.
    if (!My_isExistFile(path.c_str(), &isDirectory, &size)) continue;
    if (isDirectory) {
      if (!CompressDirectory(path + "/")) return false;
    } else {
      if (!CompressFile(path, size)) return false;
      // Set after each file, so the files already added are saved even if a later one fails.
      m_modified = true;
    }
  }
  return true;
}

// Compresses a file into new blocks and only then replaces any earlier entry
// of the same name, so a failure leaves the old entry readable.
bool CZyPackage::CompressFile(const std::string& path, uint64_t size) {
  const std::string name = My_CopyFileName(path.c_str());
  if (name.empty() || name.size() > 255) {
    m_lastError = "compress file error, name too long: " + path;
    return false;
  }
  // This also ensures that the pool request below fits one chunk.
  if (size > uint64_t{kZyMaxBlocks} * kZyBlockSize) {
    m_lastError = "compress file error, more than 1000 blocks: " + path;
    return false;
  }
  FILE* source = std::fopen(path.c_str(), "rb");
  if (!source) {
    m_lastError = "cannot open " + path;
    return false;
  }
  CMyCsLock lock(m_cs);
  const uint32_t fileSize = static_cast<uint32_t>(size);
  auto info = std::make_unique<CFileBlockInfo>(fileSize);
  info->blocks = static_cast<ZyBlockRecord*>(m_pool.GetBuf(static_cast<size_t>(info->blockCount)));
  // The level comes from the package's own head, so an opened package goes on with the level it
  // was made with.
  const int level = static_cast<int>(GetLe32(m_head + 28));

  std::vector<CFreeBlockInfo> written;
  bool ok = true;
  for (int k = 0; ok && k < info->blockCount; ++k) {
    const uint32_t want = ExpectedBlockSize(fileSize, k, info->blockCount);
    if (std::fread(m_blockBuffer.get(), 1, want, source) != want) {
      m_lastError = "short read of " + path;
      ok = false;
      break;
    }
    uLongf compSize = kZyCompBufferSize;
    const int rc = compress2(m_compBuffer.get(), &compSize, m_blockBuffer.get(), want, level);
    if (rc != Z_OK) {
      m_lastError = Format("compress file error, File=[%s],ErrorNo=[%d]", name, rc);
      ok = false;
      break;
    }
    const uint32_t offset = SeekFreeBlock(static_cast<uint32_t>(compSize), &ok);
    if (!ok) break;
    // Noted before the write, so that the space is given back when the write fails as well.
    written.push_back({static_cast<uint32_t>(compSize), offset});
    // The flush brings a write error out here, while the file can still be abandoned, instead of
    // at some later call.
    if (std::fwrite(m_compBuffer.get(), 1, compSize, m_data) != compSize || std::fflush(m_data) != 0) {
      m_lastError = "cannot write " + m_dataPath;
      ok = false;
      break;
    }
    info->AddBlock(static_cast<uint32_t>(compSize), want, offset);
  }
  std::fclose(source);
  if (!ok) {
    // The space taken so far goes back to the free list.
    m_free.insert(m_free.end(), written.begin(), written.end());
    return false;
  }
  auto old = m_files.find(name);
  // The old blocks become holes only after the new ones are stored, so replacing a file needs room
  // for both at once.
  if (old != m_files.end()) DropFileRecord(old);
  m_files[name] = std::move(info);
  return true;
}

// Positions the data file where a block of compSize bytes goes: the smallest
// hole that holds it (the first of equal ones), shrunk from the front, else
// the end of the file.
uint32_t CZyPackage::SeekFreeBlock(uint32_t compSize, bool* ok) {
  // For a block of 25 bytes and holes of 50, 20 and 30, the 30-byte hole is chosen and 5 bytes of
  // it stay free, 25 bytes further on.
  auto best = m_free.end();
  for (auto it = m_free.begin(); it != m_free.end(); ++it)
    if (it->size >= compSize && (best == m_free.end() || it->size < best->size)) best = it;
  off_t position;
  if (best == m_free.end()) {
    position = fseeko(m_data, 0, SEEK_END) == 0 ? ftello(m_data) : -1;
  } else {
    position = best->offset;
    // The hole is shrunk or removed only after the seek has worked, so a failed seek leaves the
    // free list as it was.
    if (fseeko(m_data, position, SEEK_SET) != 0) position = -1;
    if (position >= 0) {
      if (best->size > compSize) {
        best->size -= compSize;
        best->offset += compSize;
      } else {
        m_free.erase(best);
      }
    }
  }
  // Block offsets are 32-bit: the data file cannot grow past 4 GiB.
  if (position < 0 || static_cast<uint64_t>(position) + compSize > 0xFFFFFFFFull) {
    m_lastError = "cannot place a block in " + m_dataPath;
    *ok = false;
    return 0;
  }
  *ok = true;
  m_writeOffset = static_cast<uint32_t>(position);
  return m_writeOffset;
}

// Turns the entry's blocks into holes and forgets the entry. The data bytes stay, neighbouring
// holes are not joined, and the iterator is invalid afterwards.
void CZyPackage::DropFileRecord(std::map<std::string, std::unique_ptr<CFileBlockInfo>>::iterator it) {
  const CFileBlockInfo& info = *it->second;
  for (int k = 0; k < info.filled; ++k) m_free.push_back({info.blocks[k].compSize, info.blocks[k].offset});
  m_files.erase(it);
}

int CZyPackage::DelFile(const char* name) {
  if (!IsValidPackName(name)) return ZY_BAD_NAME;
  if (!m_data) return ZY_NOT_OPEN;
  CMyCsLock lock(m_cs);
  auto it = m_files.find(My_CopyFileName(name));
  if (it == m_files.end()) return ZY_NOT_FOUND;
  // This leaves m_files alone, so the iterator found above is still good.
  CancelRepack();
  m_modified = true;
  DropFileRecord(it);
  return ZY_OK;
}

// A change to the package while a repack runs would leave the copy behind:
// the repack is dropped and starts over on its next call.
void CZyPackage::CancelRepack() {
  if (!m_repack) return;
  if (m_repack->out) std::fclose(m_repack->out);
  std::remove((m_dataPath + ".NEW").c_str());
  m_repack.reset();
}

// Copies one file per call and returns ZY_OK until the switch is made. With four files, progress
// reads 25, 50, 75 and 100, and the fifth call returns ZY_REPACK_DONE. An empty package goes to
// the switch on its first call.
int CZyPackage::Repack(int& progress, std::string* currentName) {
  CMyCsLock lock(m_cs);
  if (!m_data) return ZY_NOT_OPEN;
  auto next = m_files.begin();
  if (!m_repack) {
    auto state = std::make_unique<RepackState>();
    state->out = std::fopen((m_dataPath + ".NEW").c_str(), "wb");
    if (!state->out) return ZY_CANNOT_OPEN;
    // The new pair gets a new generation, so an index never pairs with the
    // other generation's data file.
    std::memcpy(state->newHead, m_head, kZyHeadSize);
    PutLe32(state->newHead + kGenerationOffset, GetLe32(m_head + kGenerationOffset) + 1);
    m_repack = std::move(state);
    if (std::fwrite(m_repack->newHead, 1, kZyHeadSize, m_repack->out) != kZyHeadSize) {
      CancelRepack();
      return ZY_CANNOT_WRITE;
    }
    m_repack->outSize = kZyHeadSize;
  } else if (m_repack->any) {
    // Adding or deleting cancels the repack, so the map order has not changed since the last step.
    next = m_files.upper_bound(m_repack->lastName);
  }
  if (next == m_files.end()) return FinishRepack();

  const CFileBlockInfo& info = *next->second;
  if (currentName) *currentName = next->first;
  std::vector<uint32_t> offsets;
  // The blocks are copied in compressed form without inflating them, so this step does not notice
  // damage inside a block.
  for (int k = 0; k < info.blockCount; ++k) {
    const ZyBlockRecord& block = info.blocks[k];
    if (block.compSize > kZyCompBufferSize) {
      CancelRepack();
      return ZY_COMPRESS;
    }
    if (fseeko(m_data, static_cast<off_t>(block.offset), SEEK_SET) != 0 ||
        std::fread(m_compBuffer.get(), 1, block.compSize, m_data) != block.compSize) {
      CancelRepack();
      return ZY_SHORT_READ;
    }
    // Block offsets are 32-bit, so the new file is held to the same 4 GiB limit as SeekFreeBlock
    // keeps.
    if (m_repack->outSize + block.compSize > 0xFFFFFFFFull ||
        std::fwrite(m_compBuffer.get(), 1, block.compSize, m_repack->out) != block.compSize) {
      CancelRepack();
      return ZY_CANNOT_WRITE;
    }
    offsets.push_back(static_cast<uint32_t>(m_repack->outSize));
    m_repack->outSize += block.compSize;
  }
  m_repack->newOffsets[next->first] = std::move(offsets);
  m_repack->lastName = next->first;
  m_repack->any = true;
  ++m_repack->copied;
  progress = static_cast<int>(int64_t{m_repack->copied} * 100 / static_cast<int64_t>(m_files.size()));
  return ZY_OK;
}

// The switch: the new index first (through a temporary file), then the new
// data file renamed over the old one. Open finishes a switch that stopped
// between the two.
int CZyPackage::FinishRepack() {
  FILE* out = m_repack->out;
  // CancelRepack must not close this stream again, so the state gives it up before the first step
  // that can fail.
  m_repack->out = nullptr;
  bool ok = std::fflush(out) == 0;
  // The new data has to be on disk before an index that describes it is written.
  ok = fsync(fileno(out)) == 0 && ok;
  ok = std::fclose(out) == 0 && ok;
  if (!ok) {
    CancelRepack();
    return ZY_CANNOT_WRITE;
  }

  std::map<std::string, std::vector<uint32_t>> oldOffsets;
  // WriteIndexFile works from m_files, so the new offsets go in before it runs; the old ones are
  // kept for the way back.
  for (auto& [name, info] : m_files) {
    std::vector<uint32_t>& fresh = m_repack->newOffsets[name];
    std::vector<uint32_t>& saved = oldOffsets[name];
    for (int k = 0; k < info->blockCount; ++k) {
      saved.push_back(info->blocks[k].offset);
      info->blocks[k].offset = k < static_cast<int>(fresh.size()) ? fresh[k] : 0;
    }
  }
  uint8_t oldHead[kZyHeadSize];
  std::memcpy(oldHead, m_head, kZyHeadSize);
  std::memcpy(m_head, m_repack->newHead, kZyHeadSize);
  std::vector<CFreeBlockInfo> oldFree;
  // The new data file is packed without gaps, so the swap leaves the free list empty.
  oldFree.swap(m_free);
  const bool wasModified = m_modified;

  // Up to here the old data file is still open and in place, so restoring offsets, head, free list
  // and flag brings the package back as it was.
  if (!WriteIndexFile()) {
    for (auto& [name, info] : m_files)
      for (int k = 0; k < info->blockCount; ++k) info->blocks[k].offset = oldOffsets[name][k];
    std::memcpy(m_head, oldHead, kZyHeadSize);
    m_free.swap(oldFree);
    m_modified = wasModified;
    CancelRepack();
    return ZY_CANNOT_WRITE;
  }
  std::fclose(m_data);
  m_data = nullptr;
  const std::string pending = m_dataPath + ".NEW";
  // Unlike CancelRepack, this leaves the .NEW file on disk: the index now describes it, and
  // deleting it would lose the data.
  m_repack.reset();
  // After a failure here m_data stays null, so reads answer ZY_NOT_OPEN until the package is
  // opened again.
  if (std::rename(pending.c_str(), m_dataPath.c_str()) != 0) return ZY_CANNOT_OPEN;
  m_data = std::fopen(m_dataPath.c_str(), "r+b");
  return m_data ? ZY_REPACK_DONE : ZY_CANNOT_OPEN;
}
