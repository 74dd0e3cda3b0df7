#include "hud/ChatHtml.h"

#include <htmlcxx/html/ParserSax.h>

#include <climits>
#include <cstring>

#include "hud/ChatColor.h"
#include "ui/Caption.h"
#include "ui/CtrlEdit.h"
#include "ui/UITextTools.h"

namespace chat_html {

// Every match of a fixed pattern replaced, left to right; matchAt gives the
// length of the match starting at a byte, 0 for none.
template <typename MatchAt>
std::string ReplaceMatches(const std::string& text, const char* replacement, MatchAt matchAt) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t n = matchAt(text, i);
    if (n > 0) {
      out += replacement;
      i += n;
    } else {
      out += text[i++];
    }
  }
  return out;
}

size_t MatchLiteral(const std::string& text, size_t at, const char* literal) {
  if (text[at] != literal[0]) return 0;  // most bytes begin no match
  const size_t n = std::strlen(literal);
  return text.compare(at, n, literal) == 0 ? n : 0;
}

// "<", the letters of tag in either case, any number of "/", then ">".
size_t MatchBareTag(const std::string& text, size_t at, const char* tag) {
  size_t i = at;
  if (text[i++] != '<') return 0;
  for (const char* t = tag; *t; ++t, ++i) {
    if (i >= text.size() || (text[i] | 0x20) != *t) return 0;
  }
  while (i < text.size() && text[i] == '/') ++i;
  return i < text.size() && text[i] == '>' ? i + 1 - at : 0;
}

// The decimal index of a colour opener; one too large for an int is in no
// table (-1).
int OpenerIndex(const std::string& text, size_t first, size_t last) {
  long long n = 0;
  for (size_t i = first; i < last; ++i) {
    n = n * 10 + (text[i] - '0');
    if (n > INT_MAX) return -1;
  }
  return static_cast<int>(n);
}

// Colour openers "[<digits>#" become font tags in the table's colour. The
// scan walks whole GB18030 characters: a "[" that is the second byte of a
// character (0x5B is a valid trail byte) opens nothing.
std::string RewriteOpeners(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::string colour;
  const size_t size = text.size();
  for (size_t i = 0; i < size;) {
    if (text[i] == '[') {
      size_t j = i + 1;
      while (j < size && IsDigit(text[j])) ++j;
      if (j > i + 1 && j < size && text[j] == '#') {
        MapColor(OpenerIndex(text, i + 1, j), colour);
        out += "<font color=\"";
        out += colour;
        out += "\"/>";
        i = j + 1;
        continue;
      }
    }
    const size_t n = static_cast<size_t>(Gb18030CharLength(text.c_str() + i));
    out.append(text, i, n);
    i += n;
  }
  return out;
}

// The rewriting before the tags are read, step by step in this order.
std::string Rewrite(const std::string& text) {
  std::string s = RewriteOpeners(text);
  s = ReplaceMatches(s, "<fontEnd></fontEnd>", [](const std::string& t, size_t i) { return MatchLiteral(t, i, "#]"); });
  s = ReplaceMatches(s, "\n", [](const std::string& t, size_t i) { return MatchBareTag(t, i, "br"); });
  s = ReplaceMatches(s, "", [](const std::string& t, size_t i) { return MatchBareTag(t, i, "b"); });
  return ReplaceMatches(s, "<fontEnd></fontEnd>",
                        [](const std::string& t, size_t i) { return MatchLiteral(t, i, "</font>"); });
}

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// Reads the tokens of the rewritten text in document order (opening tags,
// texts; closing tags and comments make nothing) and turns them into runs.
// The tokens are taken as they come rather than built into a tree first:
// the walk needs only their order, and a tree of hostile nesting costs
// time with the square of its depth.
class MarkupWalk : public htmlcxx::HTML::ParserSax {
 public:
  MarkupWalk(std::vector<structObj>& runs, unsigned defaultColour) : m_runs(runs), m_colour(defaultColour) {
    m_stack.push_back(defaultColour);
  }

 protected:
  void foundTag(htmlcxx::HTML::Node node, bool isEnd) override {
    if (!isEnd) Visit(node, Lower(node.tagName()));
  }
  void foundText(htmlcxx::HTML::Node node) override { Visit(node, std::string()); }

 private:
  void Visit(htmlcxx::HTML::Node& node, const std::string& name) {
    if (name == "a") {
      structObj run;
      run.colour = m_colour;
      run.link = true;
      node.parseAttributes();
      const auto href = node.attribute("href");
      if (!href.second.empty()) run.href = href.second;
      m_runs.push_back(std::move(run));
      m_afterLink = true;
    } else if (name == "font") {
      node.parseAttributes();
      const std::string value = Lower(node.attribute("color").second);
      unsigned colour = 0;
      if (!value.empty() && ScanColourText(value, value[0] == '0' ? "0x" : "#", colour)) m_colour = colour;
      m_stack.push_back(m_colour);
      m_afterLink = false;
    } else if (name == "fontend") {
      if (!m_stack.empty()) {
        m_stack.pop_back();
        if (!m_stack.empty()) m_colour = m_stack.back();
      }
      m_afterLink = false;
    } else {
      // A text, or a tag of another name shown as it was written.
      const std::string& own = node.text();
      if (m_afterLink) {
        if (!own.empty()) m_runs.back().text = own;
      } else if (!own.empty()) {
        structObj run;
        run.colour = m_colour;
        run.text = own;
        m_runs.push_back(std::move(run));
      }
      m_afterLink = false;
    }
  }

  std::vector<structObj>& m_runs;
  std::vector<unsigned> m_stack;
  unsigned m_colour;
  // The last run is a link still waiting for its text.
  bool m_afterLink = false;
};

// The markup of a colour index: "[", the index, "#".
void AppendOpener(std::string& out, const std::string& index) {
  out += '[';
  out += index;
  out += '#';
}

}  // namespace chat_html

void CChatHtml::Parse(const std::string& text, unsigned defaultColour) {
  m_vecObjs.clear();
  if (text.empty()) return;
  const std::string markup = chat_html::Rewrite(text);
  chat_html::MarkupWalk walk(m_vecObjs, defaultColour);
  walk.parse(markup);
}

void CChatHtml::ParseWithUTF8(const std::string& utf8, unsigned defaultColour) {
  Parse(Utf8ToGb18030(utf8.c_str()), defaultColour);
}

void CChatHtml::InsertObjs(CCtrlEdit& edit) const {
  // One layout for the whole text, not one per run.
  CCtrlEdit::Batch batch(edit);
  for (const structObj& run : m_vecObjs) {
    if (run.link) {
      // The edit inserts nothing for a link without text or target.
      edit.ReplaceLink(run.text ? run.text->c_str() : nullptr, run.href ? run.href->c_str() : nullptr, run.colour,
                       kChatDefaultColour, 0, nullptr);
    } else if (run.text) {
      edit.Replace(run.text->c_str(), run.colour, 0, nullptr, 0);
    }
  }
}

void CChatHtml::ParseToEdit(const std::string& text, CCtrlEdit& edit, unsigned defaultColour) {
  Parse(text, defaultColour);
  InsertObjs(edit);
}

void CChatHtml::ParseToEditWithUTF8(const std::string& utf8, CCtrlEdit& edit, unsigned defaultColour) {
  ParseWithUTF8(utf8, defaultColour);
  InsertObjs(edit);
}

void CChatHtml::GenFormatStrWithEdit(const CCtrlEdit& edit, std::string& out) {
  using chat_html::AppendOpener;
  std::string markup;
  const tagLinkAtt* link = nullptr;  // the link being written, if any
  bool linkColoured = false;
  bool runOpen = false;
  unsigned current = kChatDefaultColour;
  std::string index;

  auto closeLink = [&] {
    markup += "</a>";
    if (linkColoured) markup += "#]";
    link = nullptr;
  };
  auto openLink = [&](const tagTextItem& item) {
    if (runOpen) markup += "#]";
    linkColoured = GetColorIndexStr(item.link->colour, index);
    if (linkColoured) AppendOpener(markup, index);
    markup += "<a href='";
    markup += item.link->href;
    markup += "'>";
    markup += item.text;
    link = item.link;
    current = kChatDefaultColour;
    runOpen = false;
  };

  const int count = edit.GetItemCount();
  for (int i = 0; i < count; ++i) {
    const tagTextItem& item = *edit.GetItem(i);
    if (item.isWindow) continue;
    if (item.link) {
      if (link == item.link) {
        markup += item.text;
        continue;
      }
      if (link) closeLink();
      openLink(item);
      continue;
    }
    if (link) closeLink();
    const unsigned c = item.att ? item.att->colour : kChatDefaultColour;
    if (!runOpen) {
      if (c != current && c != kChatDefaultColour && GetColorIndexStr(c, index)) {
        AppendOpener(markup, index);
        runOpen = true;
      }
      if (c != kChatDefaultColour) current = c;
    } else if (c == kChatDefaultColour) {
      markup += "#]";
      runOpen = false;
      current = kChatDefaultColour;
    } else if (c != current) {
      markup += "#]";
      current = c;
      runOpen = GetColorIndexStr(c, index);
      if (runOpen) AppendOpener(markup, index);
    }
    markup += item.text;
  }
  if (link) closeLink();
  // A run still open stays open: an unclosed run lasts to the end.
  out.swap(markup);
}

void CChatHtml::AppendLink(CCtrlEdit& edit, const std::string& text, const std::string& href, unsigned colour) {
  edit.ReplaceLink(text.c_str(), href.c_str(), colour, colour, 0, nullptr);
}

void CChatHtml::AppendLinkWithUTF8(CCtrlEdit& edit, const std::string& utf8, const std::string& hrefUtf8,
                                   unsigned colour) {
  edit.ReplaceLinkWithUTF8(utf8.c_str(), hrefUtf8.c_str(), colour, colour, 0, nullptr);
}

void CChatHtml::AppendText(CCtrlEdit& edit, const std::string& text, unsigned colour, int size, const char* font) {
  edit.Replace(text.c_str(), colour, size, font, 0);
}

void CChatHtml::AppendTextWithUTF8(CCtrlEdit& edit, const std::string& utf8, unsigned colour, int size,
                                   const char* font) {
  edit.ReplaceWithUTF8(utf8.c_str(), colour, size, font);
}

CChatParse* CreateChatParse() { return new CChatHtml; }

void DeleteChatParse(CChatParse* parse) { delete parse; }

void WriteChatMarkupToEdit(CCtrlEdit& edit, const char* utf8, unsigned colour) {
  CChatHtml parse;
  parse.ParseToEditWithUTF8(utf8 ? utf8 : "", edit, colour);
}
