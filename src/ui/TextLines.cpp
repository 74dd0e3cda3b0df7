#include "ui/TextLines.h"

#include <algorithm>

namespace {

bool IsSpace(wchar_t c) { return c == L' '; }

// A space with a word on either side.
bool HasInnerSpace(const std::wstring& text, size_t end) {
  const size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos || first >= end) return false;
  const size_t space = text.find(L' ', first);
  return space != std::wstring::npos && space < end;
}

}  // namespace

std::vector<std::wstring> CutTextLines(const std::wstring& text, size_t count) {
  std::vector<std::wstring> lines;
  if (count == 0) return lines;
  size_t end = text.size();
  while (end > 0 && IsSpace(text[end - 1])) --end;
  if (!HasInnerSpace(text, end)) {
    for (size_t at = 0; at < end; at += count) lines.push_back(text.substr(at, std::min(count, end - at)));
    return lines;
  }
  size_t at = 0;
  while (at < end) {
    while (at < end && IsSpace(text[at])) ++at;
    if (at == end) break;
    if (end - at <= count) {
      lines.push_back(text.substr(at, end - at));
      break;
    }
    // A space right after a full line ends it as well as one inside it.
    size_t cut = at + count;
    while (cut > at && !IsSpace(text[cut])) --cut;
    if (cut == at) {
      lines.push_back(text.substr(at, count));
      at += count;
      continue;
    }
    size_t lineEnd = cut;
    while (lineEnd > at && IsSpace(text[lineEnd - 1])) --lineEnd;
    lines.push_back(text.substr(at, lineEnd - at));
    at = cut;
  }
  return lines;
}
