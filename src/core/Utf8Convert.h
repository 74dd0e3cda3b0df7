#pragma once
// The game code's conversions between UTF-8 (the server's and the
// keyboard's text) and wide text (the alert and the text renderer). Both
// return a new zero-terminated buffer from malloc that the caller frees
// with free(); null only when memory runs out. A null text counts as empty.
#include <string>


// Decodes up to the terminator. A malformed or cut-short sequence (stray
// continuation byte, overlong form, surrogate, beyond U+10FFFF) becomes one
// U+FFFD and decoding goes on after it.
wchar_t* ConvertUtf8ToUnicode(const char* text);
wchar_t* ConvertUtf8ToUnicode1(const char* text);

// Standard UTF-8: one to four bytes a character; a value that is no
// character (surrogate, beyond U+10FFFF) is written as U+FFFD.
char* ConvertUnicodeToUtf8(const wchar_t* text);

// ConvertUtf8ToUnicode into a string that frees itself.
std::wstring Utf8ToWide(const std::string& text);
