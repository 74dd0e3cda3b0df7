#pragma once
// A TrueType font or collection read whole before FreeType opens it: the
// header, each face's table directory, every table inside the file and
// holding its check sum, and a character map in each face. A font cut short
// opens and then draws nothing past the cut; one with bytes overwritten draws
// wrong glyphs or none. The "head" table's own sum is left out: font tools
// commonly leave it stale, and its magic number is checked instead.
#include <string>
#include <string_view>

// "" when the font file at path is whole; else what is wrong ("missing or
// unreadable", "empty", "cut short (...)", "damaged (...)"). A ".tzy" file's
// scrambled head is unscrambled first (FontStream.h).
std::string FontFileFault(const std::string& path);

// The same over the bytes of a plain (unscrambled) font file.
std::string FontBytesFault(std::string_view bytes);
