#pragma once
// Font files read through FreeType with a stream of our own: a file whose
// name ends in ".tzy" has its first 128 bytes scrambled (each XORed with one
// byte) and is unscrambled while it is read; any other file reads plain.
#include <cstddef>
#include <cstdint>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYSTEM_H

// Bytes at file positions below this are scrambled in a ".tzy" file.
constexpr unsigned long kFontScrambledBytes = 128;

// True for a path ending in ".tzy" after at least one character.
bool IsScrambledFontName(const char* path);

// The scramble byte: [engine] FontScrambleByte.
uint8_t FontScrambleByte();

// Fills the stream record for the file at path (size, position 0, the stdio
// stream, the read function chosen by the extension, the standard close):
// 0, or FreeType's errors 40 (null stream) and 1 (cannot open).
FT_Error FT_Stream_Open(FT_Stream stream, const char* path);

// The de-scrambling read function of ".tzy" files.
unsigned long ft_ansi_stream_io_encrypt(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                                        unsigned long count);

// Opens face faceIndex of a font file through FT_Stream_Open; the stream
// lives until FT_Done_Face (or a failed open) closes it. FreeType's errors.
FT_Error FontFile_OpenFace(FT_Library library, const char* path, FT_Long faceIndex, FT_Face* face);

// XORs the first 128 bytes with the byte: scrambles a plain font and
// unscrambles a scrambled one.
void FontScramble(std::string& bytes, uint8_t scrambleByte);
void FontScramble(char* bytes, size_t size, uint8_t scrambleByte);
