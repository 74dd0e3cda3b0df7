// Chat markup from other players, in GB18030 or UTF-8: parsed into runs and
// into a rich edit, written back as the chat input writes what it sends and
// parsed again: every link of what it wrote has a valid target. A third mode
// builds an edit from coloured texts and links and writes it out the same
// way: whatever it holds, the markup it writes parses back to the same
// characters (its character references read, as the chat view reads them),
// and to a link exactly where the edit held a valid one.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ByteScript.h"
#include "FuzzRoot.h"
#include "hud/ChatColor.h"
#include "hud/ChatHtml.h"
#include "social/ChatGuard.h"
#include "ui/CtrlEdit.h"
#include "ui/UIRenderer.h"
#include "ui/UITextTools.h"

namespace chatmarkup_fuzz {

// Inserting into an edit costs more per character than parsing: longer
// inputs are parsed only, and a longer script only its first bytes build.
constexpr size_t kEditLimit = 4096;

void LoadTable() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  const std::string path = fuzzsupport::DocumentsDir() + "/chatcolor.ini";
  const char table[] =
      "[colorindex]\nmax_index=401\n0=0xd2c2b2\n3=0x00ff00\n5=0xFFCC00\n7=0x112233\n9=0x00ff00\n12=zz\n"
      "401=0xaa00aa\nspecialindex=5\n";
  fuzzsupport::WriteInput(path, reinterpret_cast<const uint8_t*>(table), sizeof table - 1);
  LoadChatColorIndex(path.c_str());
}

// Characters that mean nothing to the markup: letters, blanks, "&" (no ";"
// follows it, so it starts no character reference), and
// GB18030 characters whose bytes are no markup either.
std::string SafeText(fuzzsupport::ByteScript& script) {
  static const char* const pieces[] = {"a", "B", " ", "&", "7", "\xB0\xA1", "\xC4\xE3", "\x81\x30\x81\x30", ".", "x"};
  std::string text;
  const int n = script.Byte() % 8;
  for (int i = 0; i < n; ++i) text += pieces[script.Byte() % 10];
  return text;
}

const unsigned kColours[] = {kChatDefaultColour, 0x00ff00, 0xffcc00, 0x112233, 0x123456, 0xaa00aa, 0};

// A link target: a valid one (a kind and an id) or one the writer must not
// pass on as a link.
std::string Target(fuzzsupport::ByteScript& script) {
  static const char* const kinds[] = {"event:player-", "event:item-", "event:city-", "event:bad-"};
  const int kind = script.Byte() % 4;
  const int id = script.Byte();
  return kinds[kind] + (script.Byte() & 1 ? std::to_string(id) : SafeText(script));
}

void CheckLinks(const CChatHtml& parse) {
  for (const structObj& run : parse.GetObjs()) {
    if (run.link && (!run.href || !IsValidChatLinkTarget(*run.href))) std::abort();
  }
}

void WriteAndReadBack(fuzzsupport::ByteScript& script) {
  CChatHtml parse;
  CCtrlEdit edit;
  edit.m_bMultiLine = script.Byte() & 1;
  int validLinks = 0;
  while (script.More()) {
    const std::string text = SafeText(script);
    const unsigned colour = kColours[script.Byte() % 7];
    if (script.Byte() & 1) {
      const std::string target = Target(script);
      parse.AppendLink(edit, text, target, colour);
      if (IsValidChatLinkTarget(target)) ++validLinks;
    } else {
      parse.AppendText(edit, text, colour, 0, nullptr);
    }
  }
  std::string markup;
  GenSafeFormatStrWithEdit(edit, markup);
  CCtrlEdit again;
  again.m_bMultiLine = edit.m_bMultiLine;
  parse.ParseToEdit(markup, again, kChatDefaultColour);
  // The typed text comes back once its character references are read, as
  // the chat view reads them.
  if (DecodeCharRefs(again.GetText()) != edit.GetText()) std::abort();
  parse.Parse(markup, kChatDefaultColour);
  CheckLinks(parse);
  int links = 0;
  for (const structObj& run : parse.GetObjs()) links += run.link ? 1 : 0;
  if (links > validLinks) std::abort();
}

void ParseText(const std::string& text, int flags) {
  CChatHtml parse;
  const unsigned colour = kColours[(flags >> 2) % 7];
  if (flags & 1)
    parse.ParseWithUTF8(text, colour);
  else
    parse.Parse(text, colour);
  for (const structObj& run : parse.GetObjs()) {
    if (run.text && run.text->empty()) std::abort();
    if (!run.link && (!run.text || run.href)) std::abort();
  }
  if (text.size() > kEditLimit) return;
  CCtrlEdit edit;
  edit.m_bMultiLine = (flags & 2) != 0;
  if (flags & 1)
    parse.ParseToEditWithUTF8(text, edit, colour);
  else
    parse.ParseToEdit(text, edit, colour);
  std::string markup;
  GenSafeFormatStrWithEdit(edit, markup);
  parse.Parse(markup, kChatDefaultColour);
  CheckLinks(parse);
}

}  // namespace chatmarkup_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CNullUIRenderer renderer;
  SetUIRenderer(&renderer);
  chatmarkup_fuzz::LoadTable();
  if (size == 0) return 0;
  const int flags = data[0];
  if ((flags & 0xC0) == 0xC0) {
    fuzzsupport::ByteScript script(data + 1, std::min(size - 1, chatmarkup_fuzz::kEditLimit));
    chatmarkup_fuzz::WriteAndReadBack(script);
  } else {
    chatmarkup_fuzz::ParseText(std::string(reinterpret_cast<const char*>(data + 1), size - 1), flags);
  }
  return 0;
}
