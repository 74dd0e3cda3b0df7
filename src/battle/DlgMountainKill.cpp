/*
 * Lists a city's heroes and takes the chosen one, along with the city id, into the battle scene.
 * SetParam stores the city and empties the list, the hero list packet fills it for that city, and
 * a confirm code starts the fight.
 */
#include "battle/DlgMountainKill.h"

#include <json/json.h>

#include <cstdint>

#include "core/GameScenes.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "items/HeroCards.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgMountain_Kill, CDlgMountain_Kill::IDD);

void CDlgMountain_Kill::DoDataExchange(void* data) {
  DDX_Control(data, IDC_ST_1036, m_st1036);
  DDX_Control(data, IDC_ST_1037, m_st1037);
  DDX_Control(data, IDC_LIST_HEROES, m_listHeroes);
}

void CDlgMountain_Kill::SetParam(int code, void* data) {
  if (code == kCodeCity) {
    m_nCityID = static_cast<int>(reinterpret_cast<intptr_t>(data));
    m_listHeroes.ClearAllItems();
  } else if (code == kCodeConfirm) {
    Fight();
  }
}

void CDlgMountain_Kill::Fight() {
  const HERO_INFO* hero = HeroCardOfRow(m_listHeroes, m_listHeroes.GetSelRow());
  if (!hero) return;
  // Hero first, city second: the same order as in the pair that CDlgSuppressType::SetParam reads.
  m_fight[0] = hero->iID;
  m_fight[1] = m_nCityID;
  // The switch comes first, so that SetParam reaches the battle scene and not the one being left.
  CSystemDirector::setActiveScene(SCENE_BATTLE);
  if (ISceneController* scene = CSystemDirector::getActiveScene()) scene->SetParam(kBattleCodeSuppress, m_fight);
}

void CDlgMountain_Kill::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "ret") > 0 || jsonget::Int(reply, "op") != kOpHeroList) return;
  ReadHeroToListCtrl(m_nCityID, m_listHeroes, reply);
  if (m_listHeroes.GetRowCount() > 0) m_listHeroes.SetSelRow(0);
}
