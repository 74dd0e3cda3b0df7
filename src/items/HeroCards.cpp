/*
 * Reads hero records into cards and fills a hero pick list. The readers build on one another:
 * ReadHeroCard starts with ReadListedHero, which starts with ReadOfferedHero. ReadHeroToListCtrl
 * adds each row and its stored card together, so that both keep the same order.
 */
#include "items/HeroCards.h"

#include "heroes/DlgChildHeroList.h"
#include "hud/HoldRows.h"
#include "platform/JsonGet.h"
#include "ui/CtrlList.h"

std::vector<HERO_INFO> g_CurHeroList;
int g_CurHeroCount = 0;

void ReadListedHero(const Json::Value& hero, HERO_INFO& card) {
  ReadOfferedHero(hero, card);
  HeroInt(hero, "lv", card.iLv);
  HeroInt(hero, "exp", card.iExp);
  HeroInt(hero, "expMax", card.iExpMax);
  HeroInt(hero, "energy", card.iEnergy);
  HeroInt(hero, "energyMax", card.iEnergyMax);
  HeroInt(hero, "power", card.iPower);
  HeroInt(hero, "powerMax", card.iPowerMax);
  HeroInt(hero, "status", card.iStatus);
  HeroInt(hero, "soldierMax", card.iSoldierMax);
  const Json::Value& troop = jsonget::Member(hero, "troop");
  HeroInt(troop, "soldierID", card.iSoldierID);
  HeroInt(troop, "soldierNum", card.iSoldierNum);
}

void ReadHeroCard(const Json::Value& hero, HERO_INFO& card) {
  ReadListedHero(hero, card);
  const Json::Value& troop = jsonget::Member(hero, "troop");
  const Json::Value& carrys = jsonget::Member(troop, "carrys");
  // Amounts are matched by position; an entry that is not an integer leaves its slot unchanged.
  for (unsigned i = 0; i < 4; ++i) {
    const Json::Value& amount = jsonget::Element(carrys, i);
    if (amount.isInt()) card.iCarrys[i] = amount.asInt();
  }
  HeroInt(troop, "formationID", card.iTroopFormationID);
  HeroInt(troop, "forecastRound", card.iForecastRound);
  HeroInt(troop, "status", card.iTroopStatus);
}

void ReadHeroToListCtrl(int cityId, CMyListCtrl& list, const Json::Value& reply) {
  // Both are emptied before the reply is checked, so one without a hero array leaves no old rows.
  list.ClearAllItems();
  g_CurHeroList.clear();
  g_CurHeroCount = 0;
  const Json::Value& heroes = jsonget::Member(reply, "heroes");
  if (!heroes.isArray()) return;
  for (const Json::Value& hero : heroes) {
    const Json::Value& troop = jsonget::Member(hero, "troop");
    const Json::Value& city = jsonget::Member(troop, "cityID");
    const Json::Value& status = jsonget::Member(troop, "status");
    // Skipped heroes take no row, so row numbers differ from reply positions: if only the first
    // and third heroes qualify, they become rows 0 and 1.
    if (!city.isInt() || city.asInt() != cityId || !status.isInt() || status.asInt() != 0) continue;
    HERO_INFO card;
    ReadListedHero(hero, card);
    auto* cell = new CDlgChildHeroList;
    cell->SetOwnerList(&list);
    // A failed append ends the fill before the card is stored, so the store never holds a card
    // without a row.
    if (!AppendRowDialog(list, cell, CDlgChildHeroList::IDD)) return;
    cell->SetParam(CDlgChildHeroList::kCodeCard, &card);
    g_CurHeroList.push_back(card);
    g_CurHeroCount = static_cast<int>(g_CurHeroList.size());
  }
}

// The card belongs to the row's cell, so the pointer must not be used after the row is removed.
const HERO_INFO* HeroCardOfRow(CMyListCtrl& list, int row) {
  if (row < 0 || row >= list.GetRowCount()) return nullptr;
  auto* cell = dynamic_cast<CDlgChildHeroList*>(list.GetColObj(row, 0));
  return cell ? &cell->GetCard() : nullptr;
}
