#include "social/ChatGuard.h"

#include <climits>
#include <cstring>

#include "hud/ChatColor.h"
#include "ui/CtrlEdit.h"
#include "ui/UITextTools.h"

namespace chat_guard {

constexpr const char* kEvent = "event:";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }
// A zero byte would cut the target short on its way through the markup, and
// no control byte is part of a record this client writes (its JSON escapes
// them); none is a GB18030 trail byte either.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

int KindOf(const std::string& word) {
  struct Kind {
    const char* name;
    int kind;
  };
  static const Kind kinds[] = {{"player", enCHATLINK_PLAYER}, {"hero", enCHATLINK_HERO}, {"city", enCHATLINK_CITY},
                               {"corps", enCHATLINK_CORPS},   {"item", enCHATLINK_ITEM}};
  for (const Kind& k : kinds) {
    if (word.size() != std::strlen(k.name)) continue;
    bool same = true;
    for (size_t i = 0; i < word.size() && same; ++i) same = (word[i] | 0x20) == k.name[i];
    if (same) return k.kind;
  }
  return enCHATLINK_NONE;
}

// The byte length of the GB18030 character at text[at], read as the
// markup parser reads it, so both walk the same characters.
size_t CharLength(const std::string& text, size_t at) {
  return static_cast<size_t>(Gb18030CharLength(text.c_str() + at));
}

// Is text[at] a "[" that, with the digits after it, could open a colour
// run: digits then "#", or digits up to the end (markup may follow)?
bool OpensRun(const std::string& text, size_t at) {
  size_t j = at + 1;
  while (j < text.size() && IsDigitChar(text[j])) ++j;
  return j == text.size() || text[j] == '#';
}

// The \u escape of a byte that would end the attribute or start markup
// wherever it stands ("'", "<", ">", "#"), or null. None of them is ever a
// GB18030 trail byte, so only broken characters lose one this way.
const char* AttributeEscape(char c) {
  switch (c) {
    case '\'': return "\\u0027";
    case '<': return "\\u003c";
    case '>': return "\\u003e";
    case '#': return "\\u0023";
    default: return nullptr;
  }
}

std::string EscapeJsonStrings(const std::string& json) {
  std::string out;
  out.reserve(json.size());
  bool inString = false;
  for (size_t i = 0; i < json.size();) {
    const size_t n = CharLength(json, i);
    const char c = json[i];
    if (n == 1 && inString && c == '\\' && i + 1 < json.size()) {
      // An escape; a byte that needs escaping itself is still escaped below.
      out += c;
      ++i;
      if (const char* escape = AttributeEscape(json[i])) {
        out.pop_back();
        out += escape;
      } else {
        out += json[i];
      }
      ++i;
      continue;
    }
    if (n == 1 && c == '"') inString = !inString;
    if (n == 1 && inString && c == '[') {
      // "[" can be a trail byte, so only a whole "[" is escaped, and only in
      // strings (outside them it opens an array).
      out += "\\u005b";
    } else {
      for (size_t k = 0; k < n; ++k) {
        const char* escape = AttributeEscape(json[i + k]);
        if (escape) {
          out += escape;
        } else {
          out += json[i + k];
        }
      }
    }
    i += n;
  }
  return out;
}

}  // namespace chat_guard

bool ParseChatLinkTarget(const std::string& target, ChatLinkTarget& out) {
  using namespace chat_guard;
  const size_t prefix = std::strlen(kEvent);
  if (target.compare(0, prefix, kEvent) != 0) return false;
  const size_t dash = target.find('-', prefix);
  if (dash == std::string::npos) return false;
  const int kind = KindOf(target.substr(prefix, dash - prefix));
  if (kind == enCHATLINK_NONE) return false;
  const std::string rest = target.substr(dash + 1);
  if (kind == enCHATLINK_ITEM && !rest.empty() && rest[0] == '{') {
    size_t end = rest.size();
    while (end > 0 && IsBlank(rest[end - 1])) --end;
    if (end < 2 || rest[end - 1] != '}' || end > kChatItemJsonMax) return false;
    for (size_t i = 0; i < end; ++i) {
      if (IsControl(rest[i])) return false;
    }
    out.kind = kind;
    out.id = 0;
    out.itemJson = rest.substr(0, end);
    return true;
  }
  if (rest.empty() || rest.size() > 10) return false;
  long long id = 0;
  for (char c : rest) {
    if (!IsDigitChar(c)) return false;
    id = id * 10 + (c - '0');
  }
  if (id < 1 || id > INT_MAX) return false;
  out.kind = kind;
  out.id = static_cast<int>(id);
  out.itemJson.clear();
  return true;
}

namespace chat_guard {

bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFE); }
bool IsFourDigit(unsigned char c) { return c >= 0x30 && c <= 0x39; }

// Every broken GB18030 character as "?": in a whole text the parser and
// this walk read the same characters, and the full-width forms put in
// cannot pair with a neighbour.
std::string RepairGb18030(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  for (size_t i = 0; i < size;) {
    if (p[i] < 0x80) {
      out += static_cast<char>(p[i++]);
    } else if (IsLeadByte(p[i]) && i + 3 < size && IsFourDigit(p[i + 1]) && IsLeadByte(p[i + 2]) &&
               IsFourDigit(p[i + 3])) {
      out.append(text, i, 4);
      i += 4;
    } else if (IsLeadByte(p[i]) && i + 1 < size && IsTrailByte(p[i + 1])) {
      out.append(text, i, 2);
      i += 2;
    } else {
      out += '?';
      ++i;
    }
  }
  return out;
}

}  // namespace chat_guard

namespace chat_guard {

// What stands for each character that would be markup; null keeps it.
struct MarkupForms {
  const char* less;
  const char* greater;
  const char* hash;     // the "#" of "#]"
  const char* bracket;  // a "[" that could open a colour run
  const char* amp;
};

std::string ReplaceMarkup(const std::string& broken, const MarkupForms& forms) {
  const std::string text = RepairGb18030(broken);
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size();) {
    const size_t n = CharLength(text, i);
    // "<", ">" and "#]" are found byte by byte by the parser, so they are
    // replaced wherever they stand, inside broken characters too; "[" only
    // where the parser would read it as a character.
    for (size_t k = 0; k < n; ++k) {
      const size_t at = i + k;
      const char c = text[at];
      const char* form = nullptr;
      if (c == '<') {
        form = forms.less;
      } else if (c == '>') {
        form = forms.greater;
      } else if (c == '#' && at + 1 < text.size() && text[at + 1] == ']') {
        form = forms.hash;
      } else if (n == 1 && c == '[' && OpensRun(text, at)) {
        form = forms.bracket;
      } else if (c == '&') {
        form = forms.amp;
      }
      if (form) {
        out += form;
      } else {
        out += c;
      }
    }
    i += n;
  }
  return out;
}

}  // namespace chat_guard

std::string NeutraliseChatText(const std::string& broken) {
  // The full-width forms (GB18030) stand for the player's own characters.
  static const chat_guard::MarkupForms kFullWidth = {
      "\xA3\xBC",  // not a language text: the full-width "<" standing for the player's own
      "\xA3\xBE",  // not a language text: the full-width ">" standing for the player's own
      "\xA3\xA3",  // not a language text: the full-width "#" standing for the player's own
      "\xA3\xDB",  // not a language text: the full-width "[" standing for the player's own
      nullptr};
  return chat_guard::ReplaceMarkup(broken, kFullWidth);
}

std::string EscapeChatText(const std::string& broken) {
  // Character references, which the markup's reader turns back into the
  // characters once it has read the markup; "&" too, so that a typed
  // reference stays as typed.
  static const chat_guard::MarkupForms kReferences = {"&lt;", "&gt;", "&#35;", "&#91;", "&amp;"};
  return chat_guard::ReplaceMarkup(broken, kReferences);
}

std::string EscapeChatLinkTarget(const std::string& target) {
  ChatLinkTarget parsed;
  if (!ParseChatLinkTarget(target, parsed) || parsed.itemJson.empty()) return target;
  const size_t at = target.find('{');
  return target.substr(0, at) + chat_guard::EscapeJsonStrings(target.substr(at));
}

void GenSafeFormatStrWithEdit(const CCtrlEdit& edit, std::string& out) {
  std::string markup;
  std::string plain;  // text waiting to be written, neutralised as a whole
  auto flushPlain = [&] {
    markup += EscapeChatText(plain);
    plain.clear();
  };
  std::string index;
  const int count = edit.GetItemCount();
  for (int i = 0; i < count;) {
    const tagTextItem& first = *edit.GetItem(i);
    if (first.isWindow) {
      ++i;
      continue;
    }
    // One segment: the items of one link, or of one colour outside links.
    std::string text;
    const tagLinkAtt* link = first.link;
    const unsigned colour = link ? link->colour : (first.att ? first.att->colour : kChatDefaultColour);
    int j = i;
    for (; j < count; ++j) {
      const tagTextItem& item = *edit.GetItem(j);
      if (item.isWindow) continue;
      if (item.link != link) break;
      if (!link && (item.att ? item.att->colour : kChatDefaultColour) != colour) break;
      text += item.text;
    }
    i = j;
    const bool coloured = colour != kChatDefaultColour && GetColorIndexStr(colour, index);
    if (link && IsValidChatLinkTarget(link->href)) {
      flushPlain();
      if (GetColorIndexStr(link->colour, index)) {
        markup += "[" + index + "#<a href='" + EscapeChatLinkTarget(link->href) + "'>" + EscapeChatText(text) +
                  "</a>#]";
      } else {
        markup += "<a href='" + EscapeChatLinkTarget(link->href) + "'>" + EscapeChatText(text) + "</a>";
      }
    } else if (coloured) {
      flushPlain();
      markup += "[" + index + "#" + EscapeChatText(text) + "#]";
    } else {
      plain += text;
    }
  }
  flushPlain();
  out.swap(markup);
}

std::string CutChatBody(const std::string& utf8) {
  if (utf8.size() <= kChatBodyMax) return utf8;
  size_t end = kChatBodyMax;
  // Back off continuation bytes so no character is split.
  while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
  return utf8.substr(0, end);
}

bool IsTextUTF8(const char* text, size_t length) {
  if (!text) return false;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  size_t i = 0;
  while (i < length) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t n = 0;
    unsigned cp = 0;
    unsigned min = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
      cp = c & 0x1F;
      min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      cp = c & 0x0F;
      min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      cp = c & 0x07;
      min = 0x10000;
    } else {
      return false;
    }
    if (length - i <= n) return false;
    for (size_t k = 1; k <= n; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}
