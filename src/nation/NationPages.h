#pragma once
// What the nation window's pages (strategy, buildings, relations, tasks,
// election) share: language texts, the floating alert, chat-markup-safe
// names, and the request limit.
#include <string>

// The most a request body may hold: a frame's body less its field length.
constexpr size_t kNationRequestMax = 1022;

// The UTF-8 text of a language id ("" when there is none).
std::string NationText(int id);
// The floating alert line with a language text.
void NationAlert(int id);
// The floating alert for a feature that is not open yet.
void NationShowDeveloping();
// A UTF-8 text that chat markup reads as text only: "<" and ">" become
// their full-width forms, a "[" that would open a colour run the full-width
// bracket, and "#]" a full-width "#" and "]". UTF-8 has no ASCII bytes
// inside its characters, so the work is byte by byte.
std::string NationPlainMarkup(const std::string& utf8);
// A city of the city table whose name equals a UTF-8 text, ignoring case;
// its id, or -1.
int NationCityByName(const std::string& utf8);
// The UTF-8 name of a city of the city table, "" when unknown.
std::string NationCityName(int cityId);
