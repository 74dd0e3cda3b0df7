/*
 * Turns a hero list reply into row dialogs, giving each the whole reply with its index and then a
 * countdown record.
 */
#include "hud/DlgAga.h"

#include "hud/DlgAgaInside.h"
#include "heroes/HeroRecord.h"
#include "hud/HoldRows.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgAga, CDlgAga::IDD);

void CDlgAga::DoDataExchange(void* data) { DDX_Control(data, IDC_LIST, m_list); }

void CDlgAga::Parse402(const Json::Value& reply) {
  m_list.ClearAllItems();
  const Json::Value& heroes = jsonget::Member(reply, "heroes");
  if (!heroes.isArray()) return;
  for (Json::ArrayIndex i = 0; i < heroes.size(); ++i) {
    auto* row = new CDlgAgaInside;
    // A failed append ends the fill; the rows added before it stay.
    if (!AppendRowDialog(m_list, row, CDlgAgaInside::IDD)) return;
    const int index = static_cast<int>(i);
    row->SetHeroJson(reply, index);
    s_go_time record;
    record.nRow = index;
    const int64_t end = HeroEndTime(heroes[i]);
    if (end != 0) {
      record.bHasEnd = true;
      // An end already past gives a negative number here, which the row shows as ended because
      // bHasEnd is set.
      record.nSecondsLeft = end - platform::WallClockSeconds();
    }
    row->SetGoOutTime(record);
  }
}
