#pragma once
// The chat colour table: the colour indices written in chat markup
// ("[5#text#]") and the colour values they stand for, read once from the
// bundle, with the colour index of each chat kind.
#include <map>
#include <string>

extern const char* const GUI_COLOR_FILE;  // "ini/chatcolor.ini"

// The default text colour of chat lines, rich edits and message texts.
constexpr unsigned kChatDefaultColour = 0xD2C2B2;
// The colour index of hero links, whatever the kind indices say.
constexpr int kHeroLinkColorIndex = 401;

// Chat kinds, the argument of GetTypeColorIndex.
enum {
  enCHAT_KIND_SYSTEM = 0,
  enCHAT_KIND_WORLD = 1,
  enCHAT_KIND_NATION = 2,
  enCHAT_KIND_CORPS = 3,
  enCHAT_KIND_PRIVATE = 4,
  enCHAT_KIND_SPECIAL = 5,
  enCHAT_KIND_HERO = 6,
};

// Index -> colour text exactly as the file stores it.
extern std::map<int, std::string> g_ColorIndex;
extern int g_sysColorIndex;
extern int g_wordColorIndex;
extern int g_rangeColorIndex;
extern int g_armColorIndex;
extern int g_personalColorIndex;
extern int g_specialIndex;
extern bool b_ColorInit;

// Reads GUI_COLOR_FILE on the first call; later calls return at once, also
// when the file was missing.
void ReadChatColorIndex();
// Replaces the table and the kind indices by those of an INI file (section
// "colorindex"); a missing file or section leaves them empty and 0. Marks
// the table read.
void LoadChatColorIndex(const char* path);
// The colour text of the index as stored, or "0xd2c2b2" when the table has
// no such index.
void MapColor(int index, std::string& out);
// The colour value of the index: its text read as "0x" and hexadecimal
// digits in any case; 0 when the text is not such a number; the default
// colour when the table has no such index.
unsigned GetColorWithIndex(int index);
// The smallest index whose colour equals colour, as decimal text; false
// (out unchanged) when none does.
bool GetColorIndexStr(unsigned colour, std::string& out);
// The colour index of a chat kind; 0 for a kind not listed.
int GetTypeColorIndex(int kind);

// A colour text after its prefix ("0x" or "#"), as the font colours and the
// table write them: false when prefix or digits are missing.
bool ScanColourText(const std::string& text, const char* prefix, unsigned& out);
