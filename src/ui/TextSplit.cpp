#include "ui/TextSplit.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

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
  const int len = static_cast<int>(std::strlen(text));
  auto measure = [&](int start, int count) {
    count = std::min(count, len - start);
    if (count <= 0) return 0;
    return r.CalcuTextExtent(std::string(text + start, static_cast<size_t>(count)).c_str(), font, size).width;
  };

  if (!std::strchr(text, '\n') && r.CalcuTextExtent(text, font, size).width < width) {
    lines->emplace_back(text);
    return 1;
  }

  int limit = std::max(width, 2 * r.GetFontSize() + 1);
  if (keepMarkers) limit = std::max(limit, r.CalcuTextExtent("#30", font, size).width);
  // A text written with spaces keeps its words whole whatever the data's
  // language is called: an English text under a "Chinese" code page read
  // "one ho" / "ur". A text without them breaks at any character.
  const bool western = BreaksAtWords(language) || (breakChar != '\0' && std::strchr(text, breakChar) != nullptr);

  std::vector<int> bounds = {0};
  int s = 0;  // start of the current line
  int n = 0;  // bytes of the current line taken into the measurement
  for (int i = 0; i < len; ++i) {
    if (r.IsDBCSLeadByte(text, i)) {
      n += 2;
      ++i;  // the second byte (or the terminator of a cut-short text)
    } else {
      n += 1;
    }
    if (i >= len) break;
    if (text[i] == '\n') {
      s = i + 1;
      bounds.push_back(s);
      n = 0;
      continue;
    }
    if (measure(s, n) <= limit) continue;

    if (western) {
      for (int j = i; j >= s + 1; --j) {
        if (text[j] == breakChar) {
          i = j;
          break;
        }
      }
    }
    int b = i;
    if (i - 1 >= 0 && r.IsDBCSLeadByte(text, i - 1)) b = moveDoubleByte ? i - 1 : i + 1;
    if (keepMarkers && IsDigit(text[i])) {
      if (i - 2 >= s && text[i - 2] == '#' && IsDigit(text[i - 1])) {
        b -= 2;
      } else if (i - 1 >= s && text[i - 1] == '#' && i + 1 < len && IsDigit(text[i + 1])) {
        b -= 1;
      }
    }
    // Nothing of this line would stay on it (one character wider than the
    // whole width): the character keeps the line, so the walk moves on.
    if (b <= s) b = std::min(i + 1, len);
    // The next line holds what lies from b up to i; the measure of its
    // first character already counts, or the line would run one past it.
    n = b <= i ? i + 1 - b : 0;
    s = b;
    bounds.push_back(b);
  }
  if (bounds.back() < len) bounds.push_back(len);

  for (size_t k = 0; k + 1 < bounds.size(); ++k) {
    std::string line(text + bounds[k], static_cast<size_t>(bounds[k + 1] - bounds[k]));
    if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) line.resize(line.size() - 2);
    lines->push_back(line);
  }
  return static_cast<int>(lines->size());
}
