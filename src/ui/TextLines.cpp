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

// Characters from `from` to the next space or the end.
size_t WordLength(const std::wstring& text, size_t from, size_t end) {
  size_t to = from;
  while (to < end && !IsSpace(text[to])) ++to;
  return to - from;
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
    if (cut == at || WordLength(text, cut + 1, end) > count) {
      // No space on the line, or the word crossing its end would not fit a
      // line of its own either: it is cut where the line is full.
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
