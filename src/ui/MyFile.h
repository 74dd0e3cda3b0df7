#pragma once
// A thin owner of one stdio stream, used for whole small files (cached server
// lists, packet dumps, text tables).
#include <cstddef>
#include <cstdio>

class CMyFile {
 public:
  CMyFile() = default;
  virtual ~CMyFile();
  CMyFile(const CMyFile&) = delete;
  CMyFile& operator=(const CMyFile&) = delete;

  // Opens path for reading and keeps it open; true when it opened.
  bool IsFileExist(const char* path);
  // Creates or truncates path for writing and reading; true when it opened.
  // The flag is not used.
  bool Open(const char* path, int flag = 0);
  // Both opens close a stream still open from before.

  size_t Read(void* buffer, size_t n);
  size_t Write(const void* data, size_t n);
  // The file's length; the position is left where it was. 0 without a stream
  // or when the end cannot be reached.
  long GetLength();
  // True when a stream was open and is now closed.
  bool Close();

 private:
  bool OpenStream(const char* path, const char* mode);

  FILE* m_pFile = nullptr;
};
