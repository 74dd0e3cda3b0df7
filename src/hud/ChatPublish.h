#pragma once
// Publishing into the chat input bar: prepared texts and clickable links to
// a player, hero, city, corps or item, framed by two fixed texts, which the
// player can then send as a chat line. All of it does nothing while the bar
// does not exist.
#include <json/json.h>

// Link kinds of PublishDirect.
enum {
  enPUBLISH_PLAYER = 0,
  enPUBLISH_HERO = 1,
  enPUBLISH_CITY = 2,
  enPUBLISH_ITEM = 3,
  enPUBLISH_ITEM2 = 4,
  enPUBLISH_CORPS = 5,
};

// A text in a colour; with remember set the bar also keeps text and colour.
void InfoPublishWithUTF8(const char* utf8, unsigned colour, bool remember);
// A link whose colour serves as both link colours.
void LinkPublish(const char* text, const char* href, unsigned colour);
void LinkPublishWithUTF8(const char* utf8, const char* hrefUtf8, unsigned colour);

// One framed link of a kind: the framing text before, the link, the framing
// text after, all in the kind's colour, or in the colour of colorIndex when
// it is not -1. Any other kind publishes nothing. name is GB18030.
void PublishDirect(int kind, const char* name, const char* href, int colorIndex);
// The same with the kind's own target for id ("event:hero-12").
void PublishDirect(int kind, const char* name, int id);
void PublishDirectWithUTF8(int kind, const char* utf8Name, int id);
// An item or, with an "equipment" member, an equipment piece: its name from
// the language texts, its whole record as the target. Nothing without
// "itemID".
void PublishDirectWithJson(const Json::Value& item);
