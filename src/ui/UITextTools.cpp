#include "ui/UITextTools.h"

#include <iconv.h>

#include <algorithm>
#include <cstring>

#include "platform/Paths.h"

bool Code_Convert(const char* from, const char* to, const char* in, int inLen, char* out, int outSize) {
  if (!out || outSize < 1) return false;
  std::memset(out, 0, static_cast<size_t>(outSize));
  if (!from || !to || inLen < 0 || (!in && inLen > 0)) return false;

  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  char* src = const_cast<char*>(in);
  size_t srcLeft = static_cast<size_t>(inLen);
  char* dst = out;
  // The last byte is kept for the terminator: a text that does not fit is a
  // failure, never an unterminated buffer.
  size_t dstLeft = static_cast<size_t>(outSize) - 1;
  bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1);
  // Flush any shift state the target encoding may still hold.
  if (ok) ok = iconv(cd, nullptr, nullptr, &dst, &dstLeft) != static_cast<size_t>(-1);
  iconv_close(cd);
  return ok;
}

std::string GetCurrentExePath() { return platform::BundleDir(); }

FILE* CQfopen(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  if (FILE* f = std::fopen(path, mode)) return f;
  std::string full = GetCurrentExePath() + "/" + path;
  std::replace(full.begin(), full.end(), '\\', '/');
  return std::fopen(full.c_str(), mode);
}
