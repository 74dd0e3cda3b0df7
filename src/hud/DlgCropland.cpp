/*
 * Turns a manor list reply into one row dialog per manor. Parse702 gives the reply to the resource
 * manager, then clears the city ids and the list together and refills both in reply order. An id
 * is stored only once its row has been appended.
 */
#include "hud/DlgCropland.h"

#include <cstdio>

#include "core/SysResManager.h"
#include "hud/DlgCroplandInside.h"
#include "hud/HoldRows.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgCropland, CDlgCropland::IDD);

namespace {
// A queue state for a manor whose reply names fewer than two.
constexpr const char* kNoQueue = "0/0";
}  // namespace

void CDlgCropland::DoDataExchange(void* data) { DDX_Control(data, IDC_LIST, m_list); }

void CDlgCropland::Parse702(const Json::Value& reply) {
  // Runs before the array check, so a reply without manors still reaches the resource manager and
  // leaves the page empty.
  getSysResManager()->SetManors(reply);
  m_vecCityIDs.clear();
  m_list.ClearAllItems();
  const Json::Value& manors = jsonget::Member(reply, "manors");
  if (!manors.isArray()) return;
  for (const Json::Value& manor : manors) {
    auto* row = new CDlgCroplandInside;
    if (!AppendRowDialog(m_list, row, CDlgCroplandInside::IDD)) return;
    row->SetItemParam(CDlgCroplandInside::kItemName, jsonget::String(manor, "name").c_str());
    const Json::Value& resource = jsonget::Member(manor, "resource");
    for (unsigned i = 0; i < 4; ++i) {
      char amount[16];
      // Sixteen bytes hold the longest 32-bit value, "-2147483648", with its terminator.
      std::snprintf(amount, sizeof amount, "%d", jsonget::ToInt(jsonget::Element(resource, i)));
      row->SetItemParam(CDlgCroplandInside::kItemRes0 + static_cast<int>(i), amount);
    }
    const Json::Value& queue = jsonget::Member(manor, "queue");
    // A single entry is not used on its own: with fewer than two, both fields show "0/0".
    const bool hasQueues = queue.isArray() && queue.size() > 1;
    row->SetItemParam(CDlgCroplandInside::kItemQueue0,
                      hasQueues ? jsonget::ToString(queue[0]).c_str() : kNoQueue);
    row->SetItemParam(CDlgCroplandInside::kItemQueue1,
                      hasQueues ? jsonget::ToString(queue[1]).c_str() : kNoQueue);
    const int cityId = jsonget::Int(manor, "cityID");
    row->SetCityID(cityId);
    m_vecCityIDs.push_back(cityId);
  }
}
