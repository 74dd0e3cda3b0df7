#include "core/LangText.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/MultLangController.h"

namespace {

// Replaces each mark in pattern by the next argument; the rest stays.
std::string FillPlaceholders(const std::string& pattern, const std::string& mark,
                             const std::vector<std::string>& args) {
  std::string text;
  size_t from = 0;
  for (const std::string& arg : args) {
    const size_t at = pattern.find(mark, from);
    if (at == std::string::npos) break;
    text.append(pattern, from, at - from);
    text += arg;
    from = at + mark.size();
  }
  text.append(pattern, from, std::string::npos);
  return text;
}

}  // namespace

const char* HudText(int id) { return getIMultLangController()->get_SysResStringByID(id); }

std::string FillTexts(const std::string& pattern, const std::vector<std::string>& args) {
  return FillPlaceholders(pattern, "%s", args);
}

std::string FillNumbers(const std::string& pattern, const std::vector<long long>& numbers) {
  std::vector<std::string> args;
  args.reserve(numbers.size());
  for (long long number : numbers) args.push_back(std::to_string(number));
  return FillPlaceholders(pattern, "%d", args);
}

std::string FillCount(int manyId, int oneId, long long count) {
  return FillNumbers(HudText(count == 1 ? oneId : manyId), {count});
}

std::string LevelMark(long long level) {
  constexpr int kTextLevelMark = 60000210;
  return FillNumbers(HudText(kTextLevelMark), {level});
}

namespace {

// One conversion read from a language text: where it ends and how to
// write it.
struct HudConversion {
  std::string flags;
  int width = -1;
  int precision = -1;
  char letter = 0;
  size_t end = 0;  // index after the conversion letter
};

// Reads the conversion starting at pattern[at] == '%'; false when what
// follows is not one this formatter writes.
bool ReadHudConversion(const std::string& pattern, size_t at, HudConversion& c) {
  size_t i = at + 1;
  while (i < pattern.size() && std::strchr("-+ 0#", pattern[i]) && c.flags.size() < 5) c.flags += pattern[i++];
  auto number = [&](int& out) {
    size_t digits = 0;
    int value = 0;
    while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9' && digits < 3) {
      value = value * 10 + (pattern[i++] - '0');
      ++digits;
    }
    if (digits) out = value;
    return digits < 3;  // widths and precisions have at most two digits
  };
  if (!number(c.width)) return false;
  if (i < pattern.size() && pattern[i] == '.') {
    ++i;
    c.precision = 0;
    if (!number(c.precision)) return false;
  }
  while (i < pattern.size() && (pattern[i] == 'l' || pattern[i] == 'h') && i - at < 12) ++i;
  if (i >= pattern.size() || !std::strchr("diuxXfegs", pattern[i])) return false;
  c.letter = pattern[i];
  c.end = i + 1;
  return true;
}

// The printf format of a conversion rebuilt from its checked parts.
std::string HudPrintfFormat(const HudConversion& c, const char* length, char letter) {
  std::string format = "%" + c.flags;
  if (c.width >= 0) format += std::to_string(c.width);
  if (c.precision >= 0) format += "." + std::to_string(c.precision);
  return format + length + letter;
}

// Cuts a text to at most n bytes without splitting a UTF-8 character.
std::string HudCutText(const std::string& text, int n) {
  if (n < 0 || static_cast<size_t>(n) >= text.size()) return text;
  size_t end = static_cast<size_t>(n);
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// A real number as an integer conversion reads it: truncated, held within
// the range (a cast of a real beyond it would be undefined).
long long HudWhole(double d) {
  if (!(d == d)) return 0;
  if (d >= 9.2e18) return INT64_MAX;
  if (d <= -9.2e18) return INT64_MIN;
  return static_cast<long long>(d);
}

// The conversion written with its value; false when the kinds do not meet.
bool HudWrite(const HudConversion& c, const TextArg& arg, std::string& out) {
  char buffer[256];
  int n = -1;
  switch (c.letter) {
    case 'd':
    case 'i':
      if (arg.kind == TextArg::kText) return false;
      n = std::snprintf(buffer, sizeof buffer, HudPrintfFormat(c, "ll", 'd').c_str(),
                        arg.kind == TextArg::kInteger ? arg.integer : HudWhole(arg.real));
      break;
    case 'u':
    case 'x':
    case 'X': {
      if (arg.kind == TextArg::kText) return false;
      const long long v = arg.kind == TextArg::kInteger ? arg.integer : HudWhole(arg.real);
      // A 32-bit value reads as the unsigned 32-bit number it is.
      const unsigned long long u = v >= INT32_MIN && v <= static_cast<long long>(UINT32_MAX)
                                       ? static_cast<uint32_t>(v)
                                       : static_cast<unsigned long long>(v);
      n = std::snprintf(buffer, sizeof buffer, HudPrintfFormat(c, "ll", c.letter).c_str(), u);
      break;
    }
    case 'f':
    case 'e':
    case 'g':
      if (arg.kind == TextArg::kText) return false;
      n = std::snprintf(buffer, sizeof buffer, HudPrintfFormat(c, "", c.letter).c_str(),
                        arg.kind == TextArg::kReal ? arg.real : static_cast<double>(arg.integer));
      break;
    default: {  // 's'
      std::string text = arg.kind == TextArg::kText      ? arg.text
                         : arg.kind == TextArg::kInteger ? std::to_string(arg.integer)
                                                         : FillFormat("%g", {arg.real});
      text = HudCutText(text, c.precision);
      const size_t width = c.width > 0 ? static_cast<size_t>(c.width) : 0;
      const size_t pad = width > text.size() ? width - text.size() : 0;
      if (c.flags.find('-') != std::string::npos) {
        out += text;
        out.append(pad, ' ');
      } else {
        out.append(pad, ' ');
        out += text;
      }
      return true;
    }
  }
  if (n < 0) return false;
  out.append(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
  return true;
}

}  // namespace

std::string FillFormat(const std::string& pattern, const std::vector<TextArg>& args) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size();) {
    if (pattern[i] != '%') {
      out += pattern[i++];
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    HudConversion c;
    if (!ReadHudConversion(pattern, i, c) || next >= args.size()) {
      out += pattern[i++];
      continue;
    }
    if (!HudWrite(c, args[next++], out)) out.append(pattern, i, c.end - i);
    i = c.end;
  }
  return out;
}
