/*
 * Wraps one stdio stream: both opening calls go through OpenStream, which closes the previous
 * stream first, and reading, writing and measuring act on the current one, giving 0 when there is
 * none.
 */
#include "ui/MyFile.h"

CMyFile::~CMyFile() { Close(); }

bool CMyFile::OpenStream(const char* path, const char* mode) {
  Close();
  if (!path) return false;
  m_pFile = std::fopen(path, mode);
  return m_pFile != nullptr;
}

bool CMyFile::IsFileExist(const char* path) { return OpenStream(path, "r"); }

bool CMyFile::Open(const char* path, int /*flag*/) { return OpenStream(path, "w+"); }

size_t CMyFile::Read(void* buffer, size_t n) {
  if (!m_pFile || !buffer) return 0;
  return std::fread(buffer, 1, n, m_pFile);
}

size_t CMyFile::Write(const void* data, size_t n) {
  if (!m_pFile || !data) return 0;
  return std::fwrite(data, 1, n, m_pFile);
}

long CMyFile::GetLength() {
  if (!m_pFile) return 0;
  // Measuring moves to the end, so the position is saved here and restored afterwards.
  const long pos = std::ftell(m_pFile);
  if (pos < 0 || std::fseek(m_pFile, 0, SEEK_END) != 0) return 0;
  const long length = std::ftell(m_pFile);
  std::fseek(m_pFile, pos, SEEK_SET);
  return length < 0 ? 0 : length;
}

bool CMyFile::Close() {
  if (!m_pFile) return false;
  std::fclose(m_pFile);
  m_pFile = nullptr;
  return true;
}
