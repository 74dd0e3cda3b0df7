#pragma once
// The hero pick lists' shared reader: fills a list with one hero cell per
// idle hero of a city from a hero list reply (op 402) and keeps the listed
// heroes' cards, row n of the list being card n of the store.
#include <json/json.h>

#include <vector>

#include "heroes/HeroRecord.h"

class CMyListCtrl;

// The cards of the list filled last, in row order; it grows with the
// number of eligible heroes.
extern std::vector<HERO_INFO> g_CurHeroList;
// The number of cards the last fill wrote.
extern int g_CurHeroCount;

// Fills a card from a hero record of the hero list reply as the pick lists
// show it: the tavern's fields, then level, experience, energy, power, the
// hero's status, its "soldierMax", and the troop's soldier type and
// soldiers. Values of another type are skipped.
void ReadListedHero(const Json::Value& hero, HERO_INFO& card);
// The same, then the troop's carried amounts, formation, forecast round and
// status too.
void ReadHeroCard(const Json::Value& hero, HERO_INFO& card);

// Empties the list and the store, then for every hero whose troop is in
// the city and idle ("troop"."status" 0), in reply order, appends a row
// holding a hero cell (dialog 184) given the card, and the card to the
// store. The cards are read as the pick lists show them (ReadListedHero):
// their carried amounts, troop formation, forecast round and troop status
// stay 0.
void ReadHeroToListCtrl(int cityId, CMyListCtrl& list, const Json::Value& reply);

// The card held by the hero cell of a row of such a list; null for a row
// without one.
const HERO_INFO* HeroCardOfRow(CMyListCtrl& list, int row);
