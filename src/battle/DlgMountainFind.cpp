/*
 * Lets the player pair a treasure with a hero and sends that pair to the server as a search. The
 * treasure reply fills the drop-down list and m_vecTreasures side by side, so a row number in one
 * is an index into the other. A confirm code checks the pair and opens a question box, and the
 * box's callback checks it again before sending. A search reply names the find and asks for the
 * treasures anew.
 */
#include "battle/DlgMountainFind.h"

#include <json/json.h>

#include <cstdint>
#include <string>

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "hud/HudText.h"
#include "items/HeroCards.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"

REGISTER_DIALOG(CDlgMountain_Find, CDlgMountain_Find::IDD);

namespace dlg_mountain_find {

constexpr int kTextAsk = 57000068;
constexpr int kTextYes = 57000048;
constexpr int kTextNo = 57000049;
constexpr int kTextFound = 57000079;

}  // namespace dlg_mountain_find

void CDlgMountain_Find::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_1003, m_img1003);
  DDX_Control(data, IDC_ST_1001, m_st1001);
  DDX_Control(data, IDC_COMBO_TREASURES, m_comboTreasures);
  DDX_Control(data, IDC_ST_INDEX, m_stIndex);
  DDX_Control(data, IDC_ST_1005, m_st1005);
  DDX_Control(data, IDC_LIST_HEROES, m_listHeroes);
}

void CDlgMountain_Find::BindEvent() {
  m_comboTreasures.m_OnSelChanged.bind(this, &CDlgMountain_Find::OnSelChange);
}

bool CDlgMountain_Find::OnInitDialog() {
  CMyDialog::OnInitDialog();
  getNetDataCenter()->SendOP(kOpTreasures, nullptr);
  return true;
}

void CDlgMountain_Find::SetParam(int code, void* data) {
  if (code == kCodeCity) {
    m_nCityID = static_cast<int>(reinterpret_cast<intptr_t>(data));
    // These heroes were listed for the city set before; the next hero list packet fills the list
    // by the new id.
    m_listHeroes.ClearAllItems();
    getNetDataCenter()->SendOP(kOpTreasures, nullptr);
  } else if (code == kCodeConfirm) {
    namespace d = dlg_mountain_find;
    int heroId = 0;
    if (!Searchable(heroId)) return;
    SysMessageBox(HudText(d::kTextAsk), 1, this, HudText(d::kTextYes), HudText(d::kTextNo));
  }
}

int CDlgMountain_Find::SelectedTreasure() const {
  int row = -1, col = 0;
  m_comboTreasures.GetSelPos(row, col);
  // Callers index m_vecTreasures with the result, so the row is checked against its size too. With
  // three treasures, rows 0 to 2 pass and row 3 gives -1.
  return row >= 0 && row < static_cast<int>(m_vecTreasures.size()) ? row : -1;
}

// The result points into m_vecTreasures, which the next treasure reply clears, so use it at once
// and don't keep it. heroId is written just on success.
const CASTLE_TREASURE_ITEM* CDlgMountain_Find::Searchable(int& heroId) const {
  const int index = SelectedTreasure();
  if (index < 0 || m_vecTreasures[index].num == 0) return nullptr;
  auto& list = const_cast<CMyListCtrl&>(m_listHeroes);
  const HERO_INFO* hero = HeroCardOfRow(list, list.GetSelRow());
  if (!hero) return nullptr;
  heroId = hero->iID;
  return &m_vecTreasures[index];
}

void CDlgMountain_Find::MessageBoxCallBack(int, int button) {
  if (button != 1) return;
  int heroId = 0;
  // The choice is read afresh instead of being kept from the question, because a pointer from back
  // then would dangle if a treasure reply had come in between.
  const CASTLE_TREASURE_ITEM* treasure = Searchable(heroId);
  if (!treasure) return;
  // The server takes a list of heroes, here with one entry: hero 7 goes out as "heroIDs":[7]. The
  // text is read back from CRVLog's buffer, so it is sent only when Format succeeds.
  if (CRVLog::Format(R"({"heroIDs":[%d],"itemID":%d,"recordID":%d,"cityID":%d})", heroId, treasure->itemID,
                     treasure->recordID, m_nCityID))
    getNetDataCenter()->SendOP(kOpSearch, CRVLog::tmpBuffer());
}

void CDlgMountain_Find::OnSelChange() {
  const int index = SelectedTreasure();
  if (index >= 0) m_stIndex.SetWindowText(std::to_string(index).c_str());
}

void CDlgMountain_Find::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Member(reply, "op").isNull() || jsonget::Int(reply, "ret") != 0) return;
  switch (jsonget::Int(reply, "op")) {
    case kOpTreasuresReply: OnTreasures(reply); break;
    case kOpSearchReply: OnFound(reply); break;
    case kOpHeroList:
      ReadHeroToListCtrl(m_nCityID, m_listHeroes, reply);
      // Choosing the first hero lets a confirm work without a click on the list, as Searchable
      // gives up without a hero.
      if (m_listHeroes.GetRowCount() > 0) m_listHeroes.SetSelRow(0);
      break;
    default: break;
  }
}

void CDlgMountain_Find::OnTreasures(const Json::Value& reply) {
  // The vector and the list are emptied together, or old rows would be paired with new treasures.
  m_vecTreasures.clear();
  CCtrlComboBoxList& list = m_comboTreasures.m_dropList;
  list.ClearRemoveRows();
  while (list.m_listRows.GetRowCount() > 0) list.DeleteItem(0);
  m_comboTreasures.SetWindowText("");
  const Json::Value& items = jsonget::Member(reply, "items");
  if (items.isArray()) {
    for (const Json::Value& item : items) {
      CASTLE_TREASURE_ITEM treasure;
      treasure.name = jsonget::String(item, "name");
      treasure.num = jsonget::Int(item, "num");
      treasure.recordID = jsonget::as::Int(item, "recordID");  // a decimal text, as atoi reads it
      treasure.itemID = jsonget::as::Int(item, "itemID");
      // A treasure that the combo box refuses is left out of the vector as well, to keep rows and
      // indexes equal. If the second of three is refused, the third becomes row 1 and index 1.
      if (m_comboTreasures.AppendWithUTF8(treasure.name.c_str()) < 0) continue;
      m_vecTreasures.push_back(treasure);
    }
  }
  if (!m_vecTreasures.empty()) {
    list.m_listRows.SetSelRow(0);
    m_comboTreasures.SetWindowTextWithUTF8(m_vecTreasures[0].name.c_str());
  } else {
    list.m_listRows.SetSelRow(-1);
  }
  OnSelChange();
}

void CDlgMountain_Find::OnFound(const Json::Value& reply) {
  const Json::Value& found = jsonget::Element(jsonget::Member(reply, "results"), 0);
  const std::string text = FillFormat(HudText(dlg_mountain_find::kTextFound), {jsonget::String(found, "name")});
  ShowUsrAlertMsg_UTF8(text.c_str());
  // Fetches the treasures again, so that the counts on which Searchable relies reflect the state
  // after the search.
  getNetDataCenter()->SendOP(kOpTreasures, nullptr);
}
