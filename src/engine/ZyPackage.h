#pragma once
// A package: an index file (.zpi) and a data file (.zpd) holding many files
// in independent zlib blocks of 2 MiB, so a positioned read inflates only the
// blocks it touches. The game only reads; tools create and edit packages.
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/BaseFunc.h"

// Result codes of the package system (numeric queries answer -1 and yes/no
// queries 0 on failure).
enum ZyResult {
  ZY_OK = 0,
  ZY_BAD_NAME = 1,        // missing, empty or over-long name; bad open mode
  ZY_BEYOND = 2,          // buffer too small, or position beyond the file
  ZY_NOT_FOUND = 3,
  ZY_CANNOT_OPEN = 4,     // cannot open or find a file; unreadable index
  ZY_SHORT_READ = 5,
  ZY_CANNOT_WRITE = 6,
  ZY_COMPRESS = 9,        // compression or decompression failed
  ZY_HEAD_MISMATCH = 10,  // data file head differs from the index header
  ZY_NOT_OPEN = 11,
  ZY_REPACK_DONE = 12,
  ZY_NOT_INIT = 15,
  ZY_BLOCK_RANGE = 16,
  ZY_NO_MEMORY = 17,
};

enum OpenFileMode { ZY_OPEN_READ = 0, ZY_OPEN_READWRITE = 1 };

constexpr uint32_t kZyBlockSize = 2 * 1024 * 1024;
constexpr uint32_t kZyCompBufferSize = kZyBlockSize + 64 * 1024;
constexpr int kZyMaxBlocks = 1000;
constexpr size_t kZyHeadSize = 32;    // shared by the index and the data file
constexpr size_t kZyHeaderSize = 48;  // the index header

// One compressed block of a file: where it lies and how big it is.
struct ZyBlockRecord {
  uint32_t compSize;
  uint32_t size;
  uint32_t offset;
};

// One packaged file: its size and block records (owned by the pool).
struct CFileBlockInfo {
  explicit CFileBlockInfo(uint32_t fileSize);
  // Fills the next record; false when all are filled.
  bool AddBlock(uint32_t compSize, uint32_t size, uint32_t offset);

  int16_t blockCount;
  uint32_t fileSize;
  uint32_t compTotal = 0;
  ZyBlockRecord* blocks = nullptr;
  int16_t filled = 0;
};

// A hole left in the data file by a deleted file.
struct CFreeBlockInfo {
  uint32_t size;
  uint32_t offset;
};

// One decompressed block as a reader caches it.
struct CUncompBlockInfo {
  int index = -1;  // -1: nothing cached
  int count = 0;   // blocks of the file
  // Room for the largest block read into it so far, kept from block to
  // block: inflating writes every byte of a block, so it is never cleared
  // first.
  std::unique_ptr<uint8_t[]> buffer;
  uint32_t capacity = 0;
  uint32_t size = 0;   // bytes of the block
  uint32_t start = 0;  // offset of the block's first byte within the file
};

// Hands out runs of fixed-size records from chunks, so block records need
// no allocation per file.
class CMyBufferManage {
 public:
  CMyBufferManage(size_t recordSize, size_t recordsPerChunk);
  // The next n records (n at most recordsPerChunk), or null when n is larger.
  void* GetBuf(size_t n);
  void Clear();

 private:
  size_t m_recordSize;
  size_t m_perChunk;
  std::vector<std::unique_ptr<uint8_t[]>> m_chunks;
  size_t m_used = 0;  // records handed out from the last chunk
};

class IZyPackage {
 public:
  virtual int Release() = 0;
  virtual int CheckFile(const char* name, uint32_t* size) = 0;
  virtual int Create(const char* name) = 0;
  virtual int Open(const char* name, int mode) = 0;
  virtual int Load(const char* name, void* buffer, uint32_t& size) = 0;
  virtual int Close() = 0;
  virtual int AddFile(const char* path) = 0;
  virtual int UpdateIndex() = 0;
  virtual int DelFile(const char* name) = 0;
  // One step of compaction: 0 after each file copied (progress 0..100 and,
  // when given, the file's name), 12 when finished, else an error code.
  virtual int Repack(int& progress, std::string* currentName) = 0;
  virtual int GetFileAmount() = 0;

 protected:
  virtual ~IZyPackage() = default;
};

class CZyPackage : public IZyPackage {
 public:
  CZyPackage();
  ~CZyPackage() override;
  CZyPackage(const CZyPackage&) = delete;
  CZyPackage& operator=(const CZyPackage&) = delete;

  int Release() override;
  int CheckFile(const char* name, uint32_t* size) override;
  // name: the package path below the application folder, with or without
  // ".zpi"/".zpd".
  int Create(const char* name) override;
  int Open(const char* name, int mode) override;
  int Load(const char* name, void* buffer, uint32_t& size) override;
  int Close() override;
  int AddFile(const char* path) override;
  int UpdateIndex() override;
  int DelFile(const char* name) override;
  int Repack(int& progress, std::string* currentName) override;
  int GetFileAmount() override;

  // Inflates block k of a file into out.
  int ReadFileBlock(const char* name, int k, CUncompBlockInfo& out);
  // Describes the block that holds a position (no data read): the first
  // block whose end is at or beyond it.
  int GetBlockInfo(const char* name, uint32_t position, CUncompBlockInfo& out);

  const std::string& LastError() const { return m_lastError; }
  // Why the last Open failed, naming the file at fault ("sample.zpi: ..."),
  // empty after a good one.
  const std::string& OpenFault() const { return m_openFault; }
  // After a good Open: an entry the index places past the data file's end
  // ("sample.zpd: cut short (...)"), else empty.
  const std::string& DataFault() const { return m_dataFault; }
  const std::string& IndexPath() const { return m_indexPath; }
  const std::string& DataPath() const { return m_dataPath; }
  // The names in index order, with their records (read-only).
  const std::map<std::string, std::unique_ptr<CFileBlockInfo>>& Files() const { return m_files; }
  const std::vector<CFreeBlockInfo>& FreeBlocks() const { return m_free; }

 private:
  struct RepackState;

  void Clear();
  void InitPackageHead();
  void SetFileName(const std::string& normalised);
  // ZY_OK, or ZY_CANNOT_OPEN with what is wrong with the index in `what`.
  int ReadIndexFile(std::string& what);
  bool WriteIndexFile();
  bool CompressDirectory(const std::string& folder);
  bool CompressFile(const std::string& path, uint64_t size);
  uint32_t SeekFreeBlock(uint32_t compSize, bool* ok);
  void DropFileRecord(std::map<std::string, std::unique_ptr<CFileBlockInfo>>::iterator it);
  int ReadBlock(const std::string& name, const ZyBlockRecord& block, uint8_t* out);
  void CancelRepack();
  int FinishRepack();
  CFileBlockInfo* FindFilebyCompressPkg(const char* name);
  // The checks every read starts with: 1, 11, 3 or 0 with the record.
  int FindForRead(const char* name, const CFileBlockInfo*& info);

  bool m_modified = false;
  uint8_t m_head[kZyHeadSize];
  std::map<std::string, std::unique_ptr<CFileBlockInfo>> m_files;
  std::vector<CFreeBlockInfo> m_free;
  std::string m_indexPath;
  std::string m_dataPath;
  FILE* m_data = nullptr;
  std::unique_ptr<uint8_t[]> m_blockBuffer;
  std::unique_ptr<uint8_t[]> m_compBuffer;
  uint32_t m_writeOffset = 0;
  CMyBufferManage m_pool;
  std::string m_lastError;
  std::string m_openFault;
  std::string m_dataFault;
  CMyCs m_cs;
  std::unique_ptr<RepackState> m_repack;
};
