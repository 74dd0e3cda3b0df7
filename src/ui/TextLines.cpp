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

// CutTextLines' lines up to maxLines of them; more tells whether text is
// left after them.
std::vector<std::wstring> CutLines(const std::wstring& text, size_t count, size_t maxLines, bool& more) {
  std::vector<std::wstring> lines;
  more = false;
  if (count == 0 || maxLines == 0) return lines;
  size_t end = text.size();
  while (end > 0 && IsSpace(text[end - 1])) --end;
  if (!HasInnerSpace(text, end)) {
    size_t at = 0;
    for (; at < end && lines.size() < maxLines; at += count) lines.push_back(text.substr(at, std::min(count, end - at)));
    more = at < end;
    return lines;
  }
  size_t at = 0;
  while (at < end) {
    while (at < end && IsSpace(text[at])) ++at;
    if (at == end) break;
    if (lines.size() == maxLines) {
      more = true;
      break;
    }
    if (end - at <= count) {
      lines.push_back(text.substr(at, end - at));
      break;
    }
    // A space right after a full line ends it as well as one inside it.
    size_t cut = at + count;
    while (cut > at && !IsSpace(text[cut])) --cut;
    // Only whether the word after the space is longer than a line counts.
    if (cut == at || WordLength(text, cut + 1, std::min(end, cut + count + 2)) > count) {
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

}  // namespace

std::vector<std::wstring> CutTextLines(const std::wstring& text, size_t count) {
  bool more = false;
  return CutLines(text, count, text.size(), more);
}

std::vector<std::wstring> CutTextFirstLines(const std::wstring& text, size_t count, size_t maxLines) {
  // The renderer draws what follows a line feed a line lower: kept in a
  // line, it would be drawn below the box's lines.
  std::wstring flat;
  const bool feeds = text.find_first_of(L"\r\n") != std::wstring::npos;
  if (feeds) {
    flat = text;
    std::replace_if(flat.begin(), flat.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }, L' ');
  }
  bool more = false;
  std::vector<std::wstring> lines = CutLines(feeds ? flat : text, count, maxLines, more);
  if (more && !lines.empty()) {
    std::wstring& last = lines.back();
    while (!last.empty() && (last.size() + 1 > count || IsSpace(last.back()))) last.pop_back();
    last += L'\u2026';
  }
  return lines;
}
