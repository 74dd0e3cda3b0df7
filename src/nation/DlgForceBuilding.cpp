/*
 * Turns each page of the server's building list into rows, one CDlgForceBuildingList per building,
 * while CPagedListPage supplies the list they go into.
 */
#include "nation/DlgForceBuilding.h"

#include <cstdint>
#include <string>

#include "hud/HoldRows.h"
#include "hud/HudText.h"
#include "nation/DlgForceBuildingList.h"
#include "platform/HeldInt.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgForceBuilding, CDlgForceBuilding::IDD);

void CDlgForceBuilding::DoDataExchange(void* data) {
  // The background first: the list lies on it.
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  CPagedListPage::DoDataExchange(data);
}

// Only appends, so rows from earlier pages stay. Entries that are not objects are skipped, but a
// row that can't be added ends the page.
void CDlgForceBuilding::AddRows(const Json::Value& reply) {
  const Json::Value& techs = jsonget::Member(reply, "techs");
  if (!techs.isArray()) return;
  for (const Json::Value& tech : techs) {
    if (!tech.isObject()) continue;
    auto* row = new CDlgForceBuildingList;
    if (!AppendRowDialog(m_list, row, CDlgForceBuildingList::IDD)) break;
    const int now = jsonget::Int(tech, "nowCoin");
    row->SetBuildingName(jsonget::String(tech, "name").c_str());
    row->SetLevel(LevelMark(jsonget::Int(tech, "level")).c_str());
    row->SetDescInfo(jsonget::String(tech, "desc").c_str());
    // The row shows needCoin and nowCoin added together: 300 and 200 give 500. The sum is made in
    // 64 bits because two large ints could overflow before HeldInt gets the result.
    row->SetNeedCoin(HeldInt(int64_t{jsonget::Int(tech, "needCoin")} + now));
    row->SetContributed(now);
    row->SetLeftCoin(jsonget::Int(tech, "leftCoin"));
    row->SetIcon(jsonget::Int(tech, "id"));
    row->SetAllowPower(jsonget::Int(tech, "allowPower"));
  }
}
