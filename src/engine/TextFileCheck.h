#pragma once
// A text file of the bundle read whole and judged as the bundle writes its
// text files: UTF-8 lines, every one ended. A file cut inside a line, or
// holding bytes no text has, is refused; one cut at a line end reads as
// sound text and is caught by what its reader finds missing.
#include <string>

// "" when the file at path is sound text, with its bytes in text; else what
// is wrong ("missing or unreadable", "empty", "cut short (...)", "damaged
// (...)", or a folder in its place).
std::string TextFileFault(const std::string& path, std::string& text);

// True when text is UTF-8 without control bytes other than a tab or a line
// end.
bool IsUtf8Text(const std::string& text);
