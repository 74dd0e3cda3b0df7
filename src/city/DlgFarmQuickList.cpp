/*
 * Lists the player's manors as embedded row dialogs and enters the one chosen. SetParam only sends
 * the request; newNetPackage stores the reply in the shared resource manager, then rebuilds the
 * rows and, beside them, a vector of city ids. OnSelChange uses the selected row as an index into
 * that vector, so both must keep the same order and be cleared together.
 */
#include "city/DlgFarmQuickList.h"

#include <cstdio>

#include "city/CityShared.h"
#include "city/DlgFarmListInside.h"
#include "core/GameRecords.h"
#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "core/scenes/MapCitysObj.h"
#include "hud/HoldRows.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgFarmQuickList, CDlgFarmQuickList::IDD);

void CDlgFarmQuickList::DoDataExchange(void* data) {
  // The ids have gaps, so tables map them to array positions: 1012 goes to m_imgDeco[3].
  const int images[] = {1001, 1003, 1005, 1012, 1013, 1014, 1015, 1016, 1017};
  for (int i = 0; i < 9; ++i) DDX_Control(data, images[i], m_imgDeco[i]);
  const int captions[] = {1002, 1006, 1007, 1008, 1009, 1010};
  for (int i = 0; i < 6; ++i) DDX_Control(data, captions[i], m_stCaption[i]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_LIST, m_list);
}

void CDlgFarmQuickList::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgFarmQuickList::OnBtncloseClick);
  m_list.m_OnSelChange.bind(this, &CDlgFarmQuickList::OnSelChange);
}

void CDlgFarmQuickList::SetParam(int code, void* data) {
  if (code == kCodeAsk && data) getNetDataCenter()->SendOP(kOpManors, nullptr);
}

void CDlgFarmQuickList::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply) return;
  const Json::Value& op = jsonget::Member(*reply, "op");
  if (!op.isInt() || op.asInt() != kOpManorsReply) return;
  // Done before the rows are built, so the shared manor data is updated even if this list ends up
  // empty.
  getSysResManager()->SetManors(*reply);
  m_vecCityIDs.clear();
  m_list.ClearAllItems();
  const Json::Value& manors = jsonget::Member(*reply, "manors");
  if (!manors.isArray()) return;
  for (const Json::Value& manor : manors) {
    auto* row = new CDlgFarmListInside;
    // Stopping here, before the id is pushed, adds no city id for a row that was not appended.
    if (!AppendRowDialog(m_list, row, CDlgFarmListInside::IDD)) return;
    row->SetItemParam(CDlgFarmListInside::kItemName, jsonget::String(manor, "name").c_str());
    const Json::Value& resource = jsonget::Member(manor, "resource");
    for (unsigned i = 0; i < 4; ++i) {
      // Each amount is formatted as an integer and put at kItemRes0 + i, so i = 3 fills kItemRes3.
      char amount[256];
      std::snprintf(amount, sizeof amount, "%d", jsonget::ToInt(jsonget::Element(resource, i)));
      row->SetItemParam(CDlgFarmListInside::kItemRes0 + static_cast<int>(i), amount);
    }
    const Json::Value& queue = jsonget::Member(manor, "queue");
    // Both queue texts are used or neither: an array with one entry shows "0/0" twice.
    const bool queues = queue.isArray() && queue.size() >= 2;
    row->SetItemParam(CDlgFarmListInside::kItemQueue0, queues ? jsonget::ToString(queue[0]).c_str() : "0/0");
    row->SetItemParam(CDlgFarmListInside::kItemQueue1, queues ? jsonget::ToString(queue[1]).c_str() : "0/0");
    // Pushed once per appended row, which keeps row n and m_vecCityIDs[n] on the same manor.
    m_vecCityIDs.push_back(jsonget::Int(manor, "cityID"));
  }
}

void CDlgFarmQuickList::OnSelChange() {
  const int row = m_list.GetSelRow();
  // Covers no selection and a row that has no id yet.
  if (row < 0 || row >= static_cast<int>(m_vecCityIDs.size())) return;
  const int cityId = m_vecCityIDs[row];
  SetShow(false);
  // Select_City takes the city's index, hence the conversion, while EnterScene below takes the id
  // itself.
  Select_City(CITY_ITEM::getCityIndexById(cityId));
  citydlg::EnterScene(SCENE_MANOR, cityId, {0});
  SetVisible(false);
}
