#include "ui/TextSplit.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "ui/TextFit.h"
#include "ui/UIRenderer.h"
#include "ui/UITextTools.h"

namespace {

// Languages whose words are separated by the break character.
bool BreaksAtWords(const char* language) {
  static const char* const kWestern[] = {"English", "French", "German", "Spanish", "Arabic",
                                         "Russia",  "Thai",   "Vietnam", "Brazil"};
  if (!language) return false;
  for (const char* name : kWestern) {
    if (strcasecmp(language, name) == 0) return true;
  }
  return false;
}

}  // namespace

int SplitText2MLine(const char* text, const char* font, int size, int width, std::vector<std::string>* lines,
                    const char* language, char breakChar, bool moveDoubleByte, bool keepMarkers) {
  if (!text || !*text || !lines || width == 0) return 0;
  lines->clear();
  IUIRenderer& r = GetUIRenderer();
  const std::string whole = text;
  const int len = static_cast<int>(whole.size());

  if (whole.find('\n') == std::string::npos && r.CalcuTextExtent(text, font, size).width < width) {
    lines->push_back(whole);
    return 1;
  }

  int limit = std::max(width, 2 * r.GetFontSize() + 1);
  if (keepMarkers) limit = std::max(limit, r.CalcuTextExtent("#30", font, size).width);
  // A text written with spaces keeps its words whole whatever the data's
  // language is called: an English text under a "Chinese" code page read
  // "one ho" / "ur". A text without them breaks at any character.
  const bool western = BreaksAtWords(language) || (breakChar != '\0' && whole.find(breakChar) != std::string::npos);

  // Each character measured once: a line's width is the difference of two
  // running sums, however often the walk asks for it.
  std::vector<int> starts;  // each character's first byte, and the text's end
  std::vector<int> sums = {0};  // the advances of the characters before each
  for (CTextPen pen(whole, font, size); pen.Step();) {
    starts.push_back(static_cast<int>(pen.Start()));
    sums.push_back(sums.back() + pen.Advance());
  }
  const int count = static_cast<int>(starts.size());
  starts.push_back(len);
  const auto single = [&](int k, char c) { return starts[k + 1] - starts[k] == 1 && text[starts[k]] == c; };
  const auto digit = [&](int k) { return starts[k + 1] - starts[k] == 1 && IsDigit(text[starts[k]]); };

  std::vector<int> bounds = {0};
  int s = 0;  // the current line's first character
  for (int k = 0; k < count; ++k) {
    if (single(k, '\n')) {
      s = k + 1;
      bounds.push_back(starts[s]);
      continue;
    }
    if (sums[k + 1] - sums[s] <= limit) continue;

    // Character k is the first past the limit. A word breaks before its
    // blank, which begins the next line; the walk goes on from there.
    int b = k;
    if (western) {
      int j = k;
      while (j > s && !single(j, breakChar)) --j;
      if (j > s) {
        s = k = j;
        bounds.push_back(starts[s]);
        continue;
      }
    }
    // A character of two or four bytes starts the next line, or stays.
    if (starts[k + 1] - starts[k] > 1 && !moveDoubleByte) b = k + 1;
    if (keepMarkers && digit(k)) {
      if (k - 2 >= s && single(k - 2, '#') && digit(k - 1)) {
        b = k - 2;
      } else if (k - 1 >= s && single(k - 1, '#') && k + 1 < count && digit(k + 1)) {
        b = k - 1;
      }
    }
    // Nothing of this line would stay on it (one character wider than the
    // whole width): the character keeps the line, so the walk moves on.
    if (b <= s) b = k + 1;
    s = b;
    bounds.push_back(starts[s]);
    // The characters from b to k already count on the new line.
  }
  if (bounds.back() < len) bounds.push_back(len);

  for (size_t k = 0; k + 1 < bounds.size(); ++k) {
    std::string line = whole.substr(static_cast<size_t>(bounds[k]), static_cast<size_t>(bounds[k + 1] - bounds[k]));
    if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) line.resize(line.size() - 2);
    lines->push_back(line);
  }
  return static_cast<int>(lines->size());
}
