#pragma once
// Guards between other players' text and the chat markup. The markup has no
// escape, and link targets reach code that reads ids and item records out of
// them, so what a player types is written back as text that cannot turn
// into markup, and what arrives is accepted as a link only when its target
// has one of the shapes this client writes.
#include <string>

class CCtrlEdit;

// Link kinds a target names (the numbers the chat view dispatches on).
enum {
  enCHATLINK_NONE = -1,
  enCHATLINK_PLAYER = 0,
  enCHATLINK_HERO = 1,
  enCHATLINK_CITY = 2,
  enCHATLINK_ITEM = 3,
  enCHATLINK_CORPS = 5,
};

// The largest item record a link target may carry, in bytes.
constexpr size_t kChatItemJsonMax = 2048;
// Longer received bodies are cut (at a character boundary) before parsing.
constexpr size_t kChatBodyMax = 4096;

struct ChatLinkTarget {
  int kind = enCHATLINK_NONE;
  int id = 0;            // 1..INT_MAX for the numbered forms
  std::string itemJson;  // "{...}" of an item record, else empty
};

// "event:" + player, hero, city, corps or item (any letter case) + "-" + 1
// to 10 digits in 1..INT_MAX, or "event:item-" + "{" ... "}" (trailing
// blanks allowed) of at most kChatItemJsonMax bytes with no control byte
// (below 0x20, or 0x7F) before those blanks. Anything else is no link: false,
// out untouched.
bool ParseChatLinkTarget(const std::string& target, ChatLinkTarget& out);
inline bool IsValidChatLinkTarget(const std::string& target) {
  ChatLinkTarget ignored;
  return ParseChatLinkTarget(target, ignored);
}

// A GB18030 text that the markup reads as text only: "<" and ">" become
// their full-width forms, a "[" before digits (then "#" or the text's end)
// the full-width bracket, and "#]" a full-width "#" and "]". Works per
// character, since a GB18030 trail byte can be "[" or "]".
std::string NeutraliseChatText(const std::string& gb18030);

// The same, written as character references: "<" as "&lt;", ">" as "&gt;",
// "&" as "&amp;", that "#" as "&#35;" and that "[" as "&#91;". The markup's
// reader turns them back into the characters once it has read the markup,
// so the text shows as typed and still cannot turn into markup.
std::string EscapeChatText(const std::string& gb18030);

// Inside the JSON strings of an item link target, "'", "<", ">", "[" and "#"
// written as \u escapes, so the target cannot end its attribute early nor
// hold markup. Other targets come back unchanged.
std::string EscapeChatLinkTarget(const std::string& target);

// The edit's content as chat markup (GB18030) with the typed text escaped
// (EscapeChatText): colour runs and links the edit really carries are written as
// markup, a link whose target is not valid as neutralised text.
void GenSafeFormatStrWithEdit(const CCtrlEdit& edit, std::string& out);

// A received UTF-8 body cut to kChatBodyMax bytes at a character boundary.
std::string CutChatBody(const std::string& utf8);

// Strict UTF-8: shortest forms, no surrogates, at most U+10FFFF.
bool IsTextUTF8(const char* text, size_t length);
