/*
 * Reads a whole file and names the first fault found, going from the path to the bytes to the last
 * line end.
 */
#include "engine/TextFileCheck.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

bool IsUtf8Text(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    // No text file of the bundle holds a control byte but a tab or a line
    // end: overwritten bytes often come out as ASCII ones.
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) return false;
    if (c >= 0x80) {
      if ((c & 0xE0) == 0xC0) extra = 1;
      else if ((c & 0xF0) == 0xE0) extra = 2;
      else if ((c & 0xF8) == 0xF0) extra = 3;
      else return false;
    }
    // i + extra is the index of the character's last byte: a three-byte character starting at 1
    // needs index 3, so a text of 3 bytes is refused.
    if (i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

std::string TextFileFault(const std::string& path, std::string& text) {
  struct stat st {};
  // Asked first because a folder can open as a stream and would then be reported as empty.
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "a folder stands where the file should be";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "missing or unreadable";
  std::ostringstream all;
  all << in.rdbuf();
  // Filled before the checks, so a refused file still leaves its bytes here.
  text = all.str();
  if (text.empty()) return "empty";
  if (!IsUtf8Text(text)) return "damaged (bytes that are no text)";
  if (text.back() != '\n') return "cut short (its last line has no end)";
  return "";
}
