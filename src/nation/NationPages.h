#pragma once
// What the nation window's pages (strategy, buildings, relations, tasks,
// election) share: language texts, the floating alert, chat-markup-safe
// names, city lookups and the request limit.
#include <string>

// The most a request body may hold: a frame's body less its field length.
constexpr size_t kNationRequestMax = 1022;

// The UTF-8 text of a language id ("" when there is none).
std::string NationText(int id);
// The floating alert line with a language text.
void NationAlert(int id);
// Another player's UTF-8 text made one that chat markup reads as text
// only, through the chat's neutraliser.
std::string NationPlainMarkup(const std::string& utf8);
// A city of the city table whose name equals a UTF-8 text, ignoring case;
// its id, or -1.
int NationCityByName(const std::string& utf8);
// The UTF-8 name of a city of the city table, "" when unknown.
std::string NationCityName(int cityId);
