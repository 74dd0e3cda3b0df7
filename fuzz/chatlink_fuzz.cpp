// Other players' text against the chat guards: a link target is accepted
// only in this client's shapes, neutralised or escaped text parses back
// with no link and no colour (escaped printable ASCII, its references read,
// as the very text), and
// an item target escaped for a link stays one attribute
// that reads back unchanged but for its trailing blanks.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hud/ChatColor.h"
#include "hud/ChatHtml.h"
#include "social/ChatGuard.h"
#include "ui/UIRenderer.h"
#include "ui/UITextTools.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CNullUIRenderer renderer;
  SetUIRenderer(&renderer);
  const std::string text(reinterpret_cast<const char*>(data), size);

  ChatLinkTarget link;
  if (ParseChatLinkTarget(text, link)) {
    if (text.compare(0, 6, "event:") != 0) std::abort();
    if (link.itemJson.empty() && (link.id < 1 || link.id > INT_MAX)) std::abort();
    if (!link.itemJson.empty() &&
        (link.kind != enCHATLINK_ITEM || link.itemJson.size() > kChatItemJsonMax || link.itemJson.front() != '{' ||
         link.itemJson.back() != '}')) {
      std::abort();
    }
    if (!link.itemJson.empty()) {
      const std::string escaped = EscapeChatLinkTarget(text);
      // The markup reads an attribute without the blanks at its ends: the
      // record's trailing blanks (a written record ends in a line feed)
      // need not come back.
      const std::string record = escaped.substr(0, escaped.find_last_not_of(" \t\r\n") + 1);
      CChatHtml parse;
      parse.Parse("<a href='" + escaped + "'>x</a>", kChatDefaultColour);
      int links = 0;
      for (const structObj& run : parse.GetObjs()) {
        if (!run.link) continue;
        ++links;
        if (!run.href || *run.href != record) std::abort();
      }
      if (links != 1) std::abort();
    }
  }

  CChatHtml parse;
  parse.Parse(NeutraliseChatText(text), kChatDefaultColour);
  for (const structObj& run : parse.GetObjs()) {
    if (run.link || run.colour != kChatDefaultColour) std::abort();
  }
  parse.Parse(EscapeChatText(text), kChatDefaultColour);
  std::string read;
  for (const structObj& run : parse.GetObjs()) {
    if (run.link || run.colour != kChatDefaultColour) std::abort();
    if (run.text) read += DecodeCharRefs(*run.text);
  }
  const bool printable =
      std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
  if (printable && read != text) std::abort();

  const std::string cut = CutChatBody(text);
  if (cut.size() > kChatBodyMax || text.compare(0, cut.size(), cut) != 0) std::abort();
  IsTextUTF8(text.data(), text.size());
  return 0;
}
