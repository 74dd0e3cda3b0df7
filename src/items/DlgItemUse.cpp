/*
 * Fills the target list for using an item: the opener's mode decides which list is asked of the
 * server, and the reply becomes one row dialog per manor or hero. SetParam stores the item, count
 * and hero, and code 6 sets the mode and sends the request. Rows copy nothing until the reply
 * arrives, so the item and hero id have to be set by then. The reply handlers check the mode
 * again, and DisableUseBtn uses it to pick which rows to switch off when the item runs out.
 */
#include "items/DlgItemUse.h"

#include <string>

#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "hud/HoldRows.h"
#include "hud/HudText.h"
#include "items/DlgBagListInside1.h"
#include "items/DlgBagListInside2.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgItemUse, CDlgItemUse::IDD);

namespace dlg_item_use {

// The title over the manors, over the heroes.
constexpr int kTextManorTitle = 21500001;
constexpr int kTextHeroTitle = 21500002;

// The troop key of a hero as the row reads it: -1 when absent or not an
// integer.
int TroopKey(const Json::Value& troop, const char* key) {
  // HeroInt leaves the variable alone when the key gives no integer, so the starting value is the
  // fallback.
  int value = -1;
  HeroInt(troop, key, value);
  return value;
}

}  // namespace dlg_item_use

void CDlgItemUse::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_LIST, m_list);
}

void CDlgItemUse::BindEvent() { m_btnClose.m_OnClick.bind(this, &CDlgItemUse::OnBtncloseClick); }

bool CDlgItemUse::OnInitDialog() {
  CMyDialog::OnInitDialog();
  return true;
}

// The list and both pointer vectors are emptied together; otherwise DisableUseBtn could walk rows
// that the list no longer holds.
void CDlgItemUse::ClearRows() {
  m_list.ClearAllItems();
  m_manorRows.clear();
  m_heroRows.clear();
}

void CDlgItemUse::SetParam(int code, void* data) {
  // Read for every code, but meaningful just for those that carry an integer; code 2 carries a
  // pointer to a bag_items.
  const int value = HeroParamInt(data);
  switch (code) {
    case 0: m_nCell = value; break;
    case 1: m_nPieces = value; break;
    case 2:
      // Copied, so the opener's record need not outlive the call. The hero army page has no item
      // to give.
      if (data) m_item = *static_cast<const bag_items*>(data);
      break;
    case 3:
      // Zero leaves the rows as they are.
      if (value != 0) ClearRows();
      break;
    case 5: m_nHeroId = value; break;
    case 6:
      // Old rows stay on show until the fresh list arrives; they are only
      // no longer counted as this mode's.
      m_manorRows.clear();
      m_heroRows.clear();
      m_bHeroPicksManor = value == kModeHeroPicksManor;
      // Both manor modes ask for the same list and share a title; they differ in the rows
      // ParseFarms builds. The mode is stored before the request goes out, so the reply finds it
      // set.
      if (value == kModeHeroPicksManor || value == kModeManor) {
        m_nMode = value;
        m_stTitle.SetWindowTextWithUTF8(HudText(dlg_item_use::kTextManorTitle));
        getNetDataCenter()->SendOP(kOpManorList, nullptr);
      } else if (value == kModeHero) {
        m_nMode = value;
        m_stTitle.SetWindowTextWithUTF8(HudText(dlg_item_use::kTextHeroTitle));
        getNetDataCenter()->SendOP(kOpHeroList, nullptr);
      } else {
        // -1 matches no mode, so list replies that arrive later build no rows.
        m_nMode = -1;
        m_stTitle.SetWindowTextWithUTF8("");
      }
      break;
    default: break;
  }
}

void CDlgItemUse::newNetPackage(void* packet) {
  // A hidden window ignores packets, so a list that arrives after closing builds no rows.
  if (!packet || !isVisible()) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const Json::Value& op = jsonget::Member(reply, "op");
  if (!op.isInt()) return;
  switch (op.asInt()) {
    case kOpManorListReply:
      // The resource manager gets the manor list whatever the mode, even when this window shows
      // heroes.
      getSysResManager()->SetManors(reply);
      if (m_nMode == kModeHeroPicksManor || m_nMode == kModeManor) ParseFarms(reply);
      break;
    case kOpHeroListReply:
      // Drops a hero list asked for before the mode changed, say from 3 to 2.
      if (m_nMode == kModeHero) ParseHeros(reply);
      break;
    case kOpUseItemReply: {
      const Json::Value& num = jsonget::Member(reply, "num");
      // A use reply without a count leaves the pieces left as they were.
      if (num.isNull()) break;
      m_nPieces = jsonget::as::Int(num);
      if (m_nPieces < 1) DisableUseBtn(m_nPieces);
      break;
    }
    default: break;
  }
}

void CDlgItemUse::ParseFarms(const Json::Value& reply) {
  // Clearing comes before the check, so a reply without a manor array leaves an empty list.
  ClearRows();
  const Json::Value& manors = jsonget::Member(reply, "manors");
  if (!manors.isArray()) return;
  ISysResManager* res = getSysResManager();
  for (const Json::Value& manor : manors) {
    int cityId = 0, manorId = 0;
    HeroInt(manor, "cityID", cityId);
    HeroInt(manor, "id", manorId);
    const std::string name = jsonget::as::Text(manor, "name");
    auto* row = new CDlgBagListInside1;
    // The row joins the list before it is filled; a failed append ends the loop and keeps the rows
    // built so far.
    if (!AppendRowDialog(m_list, row, CDlgBagListInside1::IDD)) break;
    row->SetManorID(manorId);
    row->SetCityID(cityId);
    row->SetItem(m_item);
    std::string caption;
    if (m_nMode == kModeHeroPicksManor) {
      caption = res->GetIniString(57, 600, 42);
      // Tells the row it serves a hero choosing a manor, and which hero, rather than the use of an
      // item.
      row->SetIsHeroSelManor(true, m_nHeroId);
    } else {
      caption = res->GetIniString(57, 600, 2);
    }
    row->SetAllCtlName(res->GetCityName(cityId), name, res->GetCityKind(cityId), caption);
    m_manorRows.push_back(row);
  }
}

void CDlgItemUse::ParseHeros(const Json::Value& reply) {
  namespace d = dlg_item_use;
  ClearRows();
  const Json::Value& heroes = jsonget::Member(reply, "heroes");
  if (!heroes.isArray()) return;
  for (const Json::Value& h : heroes) {
    // A fresh record per hero: keys the reply lacks keep the record's own defaults instead of the
    // previous hero's values.
    item_use_hero hero;
    const Json::Value& id = jsonget::Member(h, "id");
    if (id.isInt()) hero.heroId = id.asInt();
    HeroInt(h, "lv", hero.lv);
    HeroInt(h, "icon", hero.icon);
    if (jsonget::Member(h, "name").isString()) hero.name = jsonget::Member(h, "name").asString();
    HeroInt(h, "exp", hero.exp);
    HeroInt(h, "expMax", hero.expMax);
    HeroInt(h, "force", hero.force);
    HeroInt(h, "govern", hero.govern);
    HeroInt(h, "intelligence", hero.intelligence);
    HeroInt(h, "politics", hero.politics);
    HeroInt(h, "status", hero.status);
    HeroInt(h, "power", hero.power);
    HeroInt(h, "energy", hero.energy);
    const Json::Value& troop = jsonget::Member(h, "troop");
    // Without a troop the four troop fields keep their defaults; with one, a key that is missing
    // becomes -1.
    if (!troop.isNull()) {
      hero.troopId = d::TroopKey(troop, "id");
      hero.troopCityId = d::TroopKey(troop, "cityID");
      hero.soldierId = d::TroopKey(troop, "soldierID");
      hero.soldierNum = d::TroopKey(troop, "soldierNum");
    }
    auto* row = new CDlgBagListInside2;
    if (!AppendRowDialog(m_list, row, CDlgBagListInside2::IDD)) break;
    row->DisplayHeroProp(hero);
    row->SetItem(hero.heroId, m_item);
    m_heroRows.push_back(row);
  }
}

// Acts at 0 or fewer pieces and does not switch buttons back on; new rows come with the next list.
// Rows for a hero picking a manor are left alone, since that choice spends no item.
void CDlgItemUse::DisableUseBtn(int piecesLeft) {
  if (piecesLeft >= 1) return;
  if (m_nMode == kModeManor) {
    for (CDlgBagListInside1* row : m_manorRows) row->m_btnUse.SetStatus(enSTATUS_DISABLED);
  } else if (m_nMode == kModeHero) {
    for (CDlgBagListInside2* row : m_heroRows) row->m_btnUse.SetStatus(enSTATUS_DISABLED);
  }
}
