/*
 * Puts links to players, heroes, cities, items and corps into the chat input, each framed by a
 * text before and a text after in the link's colour. The calls by kind and id build an "event:"
 * target from one table, then meet in the PublishDirect that takes a finished href. The JSON call
 * bypasses that table and carries the whole item object in its target. All output passes through
 * three thin wrappers around g_dlgChatInput, which drop the text while that dialog does not exist.
 */
#include "hud/ChatPublish.h"

#include <climits>
#include <cstdio>
#include <string>

#include "hud/ChatColor.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "social/DlgChat.h"
#include "ui/Caption.h"

namespace chat_publish {

// Framing texts around player, hero, city and corps links, and around items.
constexpr int kTextBeforeLink = 57040057;
constexpr int kTextAfterLink = 57040058;
constexpr int kTextBeforeItem = 57040059;
constexpr int kTextAfterItem = 57040060;

// Language ids of names: 7 * 1000000 + id * 100 + 1 for an item, 11 *
// 1000000 + id * 100 + 3 for an equipment piece; 0 (no text) when the id
// does not make one.
int NameTextId(int family, long long id, int field) {
  // Item 57 gives 7000000 + 5700 + 1 = 7005701, and equipment 57 gives 11000000 + 5700 + 3 =
  // 11005703.
  const long long textId = family * 1000000LL + id * 100 + field;
  return id < 0 || textId > INT_MAX ? 0 : static_cast<int>(textId);
}

struct LinkKind {
  const char* target;  // format with one %d
  int before;
  int after;
  int chatKind;
};

const LinkKind* FindKind(int kind) {
  // The position in the table is the kind number, so rows must keep their order. Kinds 3 and 4
  // both make item links, and kind 1 with id 42 gives "event:hero-42".
  static const LinkKind kinds[] = {
      {"event:player-%d", kTextBeforeLink, kTextAfterLink, enCHAT_KIND_SPECIAL},
      {"event:hero-%d", kTextBeforeLink, kTextAfterLink, enCHAT_KIND_HERO},
      {"event:city-%d", kTextBeforeLink, kTextAfterLink, enCHAT_KIND_SPECIAL},
      {"event:item-%d", kTextBeforeItem, kTextAfterItem, enCHAT_KIND_SPECIAL},
      {"event:item-%d", kTextBeforeItem, kTextAfterItem, enCHAT_KIND_SPECIAL},
      {"event:corps-%d", kTextBeforeLink, kTextAfterLink, enCHAT_KIND_SPECIAL},
  };
  return kind >= 0 && kind < static_cast<int>(sizeof kinds / sizeof kinds[0]) ? &kinds[kind] : nullptr;
}

// The target of a link kind for id, "" for any other kind.
std::string PublishTarget(int kind, int id) {
  const LinkKind* k = FindKind(kind);
  if (!k) return std::string();
  char target[64];
  std::snprintf(target, sizeof target, k->target, id);
  return target;
}

}  // namespace chat_publish

void InfoPublishWithUTF8(const char* utf8, unsigned colour, bool remember) {
  if (g_dlgChatInput) g_dlgChatInput->PublishTextWithUTF8(utf8, colour, remember);
}

void LinkPublish(const char* text, const char* href, unsigned colour) {
  if (g_dlgChatInput) g_dlgChatInput->PublishLink(text, href, colour);
}

void LinkPublishWithUTF8(const char* utf8, const char* hrefUtf8, unsigned colour) {
  if (g_dlgChatInput) g_dlgChatInput->PublishLinkWithUTF8(utf8, hrefUtf8, colour);
}

void PublishDirect(int kind, const char* name, const char* href, int colorIndex) {
  const chat_publish::LinkKind* k = chat_publish::FindKind(kind);
  if (!k || !g_dlgChatInput) return;
  // A colorIndex of -1 takes the colour of the row's chat kind, so a hero link gets index 401.
  // Another index missing from the colour table ends up as the default colour.
  const unsigned colour = GetColorWithIndex(colorIndex != -1 ? colorIndex : GetTypeColorIndex(k->chatKind));
  InfoPublishWithUTF8(HudText(k->before), colour, false);
  LinkPublish(name, href, colour);
  InfoPublishWithUTF8(HudText(k->after), colour, false);
}

void PublishDirect(int kind, const char* name, int id) {
  const std::string target = chat_publish::PublishTarget(kind, id);
  if (!target.empty()) PublishDirect(kind, name, target.c_str(), -1);
}

void PublishDirectWithUTF8(int kind, const char* utf8Name, int id) {
  if (!utf8Name) return;
  // The converted name is a temporary that lives until the call returns, so its pointer must not
  // be kept beyond it.
  PublishDirect(kind, Utf8ToGb18030(utf8Name).c_str(), id);
}

void PublishDirectWithJson(const Json::Value& item) {
  if (!item.isObject() || !item.isMember("itemID")) return;
  const long long id = jsonget::Int64(item, "itemID");
  // The mere presence of the key decides between the two name ranges; its value is not looked at.
  const bool equipment = item.isMember("equipment");
  const char* name = HudText(equipment ? chat_publish::NameTextId(11, id, 3) : chat_publish::NameTextId(7, id, 1));
  std::printf("Title:%s\n", name);
  const unsigned colour = GetColorWithIndex(GetTypeColorIndex(enCHAT_KIND_SPECIAL));
  Json::FastWriter writer;
  const std::string target = "event:item-" + writer.write(item);
  std::printf("href:%s\n", target.c_str());
  InfoPublishWithUTF8(HudText(chat_publish::kTextBeforeItem), colour, false);
  LinkPublishWithUTF8(name, target.c_str(), colour);
  InfoPublishWithUTF8(HudText(chat_publish::kTextAfterItem), colour, false);
}
