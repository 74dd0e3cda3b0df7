#pragma once
// Small text and file helpers shared by the toolkit and the dialogs:
// character-set conversion (the interface draws GB18030, the wire and the
// keyboard speak UTF-8) and opening files of the application bundle.
#include <cstdio>
#include <string>

// Converts inLen bytes of in from the character set `from` to `to` (iconv
// names such as "UTF-8" and "GB18030") into out, which is zero-filled first
// and always left zero-terminated. Returns false when out is null or empty,
// the converter cannot be opened, the input stops on an invalid or cut-short
// character, or the result does not fit in outSize - 1 bytes; what was
// converted before that stays in out. Callers size out 3 * inLen + 3 bytes.
bool Code_Convert(const char* from, const char* to, const char* in, int inLen, char* out, int outSize);

// The application bundle's folder (UTF-8).
std::string GetCurrentExePath();

// Opens path as given, else below the bundle folder (backslashes turned into
// slashes). Null when path or mode is null or neither opens.
FILE* CQfopen(const char* path, const char* mode);

// Bytes of the GB18030 character starting at text[0]: 4 for a four-byte
// sequence, 2 for a lead byte with a second byte, else 1 (a lone lead byte
// at the end is one byte).
int Gb18030CharLength(const char* text);

// "0" to "9" only; bytes of 0x80 and above are never digits.
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A text of a rich text's run (GB18030 or UTF-8) with its character
// references read: "&lt;", "&gt;", "&amp;", "&quot;", "&apos;" and numeric
// ones ("&#35;", "&#x5B;") of a printable ASCII character. Any other "&" is
// kept as it stands.
std::string DecodeCharRefs(const std::string& text);
