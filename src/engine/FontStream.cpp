/*
 * Feeds font files to FreeType through stdio streams and undoes the XOR on the head of scrambled
 * ones while they are read. FT_Stream_Open fills a stream record and picks its read function by
 * file name; FontFile_OpenFace allocates that record, hands it to FreeType and leaves the freeing
 * to the close callback. The XOR byte sits in one process-wide atomic, set when a scrambled file
 * is opened, so all open scrambled streams share it.
 */
#include "engine/FontStream.h"

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/ClientSettings.h"

namespace {

// The byte in use, read from the settings each time a stream opens.
std::atomic<uint8_t> g_scrambleByte{0};

FILE* StreamFile(FT_Stream stream) { return static_cast<FILE*>(stream->descriptor.pointer); }

unsigned long PlainRead(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  // A count of 0 is a seek, which answers non-zero for a position past
  // the end.
  if (count == 0) return offset > stream->size ? 1 : 0;
  FILE* file = StreamFile(stream);
  if (!file || std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return 0;
  return static_cast<unsigned long>(std::fread(buffer, 1, count, file));
}

void StandardClose(FT_Stream stream) {
  if (FILE* file = StreamFile(stream)) std::fclose(file);
  stream->descriptor.pointer = nullptr;
  stream->size = 0;
  stream->base = nullptr;
}

// The record FontFile_OpenFace allocates is freed when FreeType closes it.
void CloseAndFree(FT_Stream stream) {
  StandardClose(stream);
  delete stream;
}

}  // namespace

bool IsScrambledFontName(const char* path) {
  const size_t length = std::strlen(path);
  // The minimum of 5 characters keeps the suffix pointer inside the string and leaves out a bare
  // ".tzy"; "a.tzy" has the shortest length that matches, in either letter case.
  return length >= 5 && strcasecmp(path + length - 4, ".tzy") == 0;
}

uint8_t FontScrambleByte() {
  return static_cast<uint8_t>(GetClientSettings().GetInt("engine", "FontScrambleByte"));
}

FT_Error FT_Stream_Open(FT_Stream stream, const char* path) {
  if (!stream) return FT_Err_Invalid_Stream_Handle;
  stream->descriptor.pointer = nullptr;
  stream->pathname.pointer = const_cast<char*>(path);
  stream->base = nullptr;
  stream->pos = 0;
  stream->read = nullptr;
  stream->close = nullptr;
  FILE* file = path ? std::fopen(path, "rb") : nullptr;
  if (!file) return FT_Err_Cannot_Open_Resource;
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  // ftell gives -1 on failure, which becomes size 0 here instead of a huge unsigned number.
  stream->size = size > 0 ? static_cast<unsigned long>(size) : 0;
  stream->descriptor.pointer = file;
  if (IsScrambledFontName(path)) {
    g_scrambleByte = FontScrambleByte();
    stream->read = ft_ansi_stream_io_encrypt;
  } else {
    stream->read = PlainRead;
  }
  stream->close = StandardClose;
  return FT_Err_Ok;
}

unsigned long ft_ansi_stream_io_encrypt(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                                        unsigned long count) {
  const unsigned long read = PlainRead(stream, offset, buffer, count);
  // For a count of 0 the result is a seek status, not a byte count, so the buffer must not be
  // touched.
  if (count != 0 && offset < kFontScrambledBytes) {
    const uint8_t key = g_scrambleByte;
    // With offset 120 and 20 bytes read, min(20, 128 - 120) leaves 8 bytes to XOR. The bytes
    // really read set the limit, so a short read leaves the rest of the buffer alone.
    const unsigned long scrambled = std::min(read, kFontScrambledBytes - offset);
    for (unsigned long i = 0; i < scrambled; ++i) buffer[i] ^= key;
  }
  return read;
}

FT_Error FontFile_OpenFace(FT_Library library, const char* path, FT_Long faceIndex, FT_Face* face) {
  FT_Stream stream = new FT_StreamRec();
  const FT_Error error = FT_Stream_Open(stream, path);
  if (error) {
    delete stream;
    return error;
  }
  // Replaced only after a successful open, since the error path above deletes the record itself.
  stream->close = CloseAndFree;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  // FreeType closes (and so frees) the stream itself, on failure too.
  return FT_Open_Face(library, &args, faceIndex, face);
}

void FontScramble(char* bytes, size_t size, uint8_t scrambleByte) {
  const size_t n = std::min<size_t>(size, kFontScrambledBytes);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(bytes[i] ^ scrambleByte);
}

void FontScramble(std::string& bytes, uint8_t scrambleByte) { FontScramble(bytes.data(), bytes.size(), scrambleByte); }
