/*
 * Lists the buildings under construction in a manor and lets the player pay to finish them at
 * once. A manor detail (op 704), passed in or received, rebuilds the rows, and the timer removes
 * those that are done. Finishing takes two steps with op 821: confirm 0 brings back the price as
 * op 822, and agreeing in the message box sends confirm 1. m_rows must match the list control
 * index for index, because the timer deletes from both by the same number.
 */
#include "city/DlgBuildQueue.h"

#include "city/CityShared.h"
#include "city/DlgConstructListInside.h"
#include "city/ManorBuild.h"
#include "core/NetServiceProxy.h"
#include "hud/DlgSysMessageBox.h"
#include "hud/HoldRows.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgBuildQueue, CDlgBuildQueue::IDD);

void CDlgBuildQueue::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_RULE, m_imgRule);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_TITLE, m_stTitle);
  DDX_Control(data, IDC_HINT, m_stHint);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_BTN_FINISH, m_btnFinish);
  DDX_Control(data, IDC_BTN_ADD, m_btnAdd);
}

void CDlgBuildQueue::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgBuildQueue::OnBtncloseClick);
  m_btnFinish.m_OnClick.bind(this, &CDlgBuildQueue::OnBtnFinishNowClick);
  m_btnAdd.m_OnClick.bind(this, &CDlgBuildQueue::OnBtnAddRowClick);
}

void CDlgBuildQueue::SetParam(int code, void* data) {
  if (code != kCodeDetail || !data) return;
  // Copies the detail, so the caller's value need not outlive this call.
  m_detail = *static_cast<const Json::Value*>(data);
  Rebuild(m_detail);
}

void CDlgBuildQueue::Rebuild(const Json::Value& detail) {
  if (citydlg::OpOf(detail) != 704) return;
  // Both are emptied together; a pointer left in m_rows would still be used by the timer after its
  // row is gone.
  m_list.ClearAllItems();
  m_rows.clear();
  const Json::Value& tiles = jsonget::Member(detail, "tiles");
  if (tiles.isArray()) {
    for (const Json::Value& tile : tiles) {
      const Json::Value& upgrade = jsonget::Member(tile, "upgrade");
      // A tile without "upgrade" has nothing under construction and gets no row.
      if (upgrade.isNull()) continue;
      auto* row = new CDlgConstructListInside;
      if (!AppendRowDialog(m_list, row, CDlgConstructListInside::IDD)) break;
      s_build_ing building;
      building.stime = manorbuild::ZonedTime(jsonget::Member(upgrade, "stime"));
      building.etime = manorbuild::ZonedTime(jsonget::Member(upgrade, "etime"));
      building.queueID = jsonget::Int(upgrade, "queueID");
      building.houseType = jsonget::Int(tile, "houseType");
      building.houseLv = jsonget::Int(tile, "houseLv");
      // The manor id comes from the detail itself, since m_iManorID is not updated until after the
      // loop.
      building.manorID = jsonget::Int(detail, "id");
      row->SetProp(building);
      m_rows.push_back(row);
    }
  }
  m_iManorID = jsonget::Int(detail, "id");
  m_iCityID = jsonget::Int(detail, "cityID");
  m_btnFinish.SetStatus(m_rows.empty() ? 2 : 0);
}

int CDlgBuildQueue::OnTimer(int, void*) {
  std::vector<bool> done;
  // Ticks each row once before any is removed; a row that returns 0 has finished.
  for (CDlgConstructListInside* row : m_rows) done.push_back(row->OnTimer(0, nullptr) == 0);
  // From the last row up, so that each removal leaves the indices before it.
  for (size_t i = m_rows.size(); i-- > 0;) {
    if (!done[i]) continue;
    m_list.DeleteRow(static_cast<int>(i));
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return 1;
}

void CDlgBuildQueue::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply) return;
  const int op = citydlg::OpOf(*reply);
  if (op == 704) {
    // The details of other manors also arrive as op 704 and must not replace these rows.
    if (manorbuild::IsShownManorDetail(*reply)) Rebuild(*reply);
  } else if (op == 822) {
    // The price question: "needGold" goes into the text, and the answer comes back through
    // MessageBoxCallBack.
    SysMessageBox(manorbuild::KeyNumber(57, 600, 84, jsonget::Int(*reply, "needGold")).c_str(), 1, this,
                  citydlg::LangText(57000044).c_str(), citydlg::LangText(57000045).c_str());
  } else if (op == 104 && jsonget::Member(*reply, "c_op").isInt() && jsonget::Int(*reply, "c_op") == 821) {
    if (jsonget::Int(*reply, "ret") == 0) SetShow(false);
    // The user record is fetched again after a confirmed order, whether it succeeded or not; a
    // result for the price request alone skips this.
    if (m_bFinishPaid) GetNetServiceProxy()->Refresh_PKG202();
    m_bFinishPaid = false;
  }
}

void CDlgBuildQueue::MessageBoxCallBack(int, int button) {
  if (button != 1) return;
  manorbuild::Send(821, "{\"manorID\":%d,\"moneyType\":0,\"confirm\":1}", m_iManorID);
  // Marks the next 821 result as the answer to a paid order, which newNetPackage uses and then
  // clears.
  m_bFinishPaid = true;
}

void CDlgBuildQueue::OnBtnFinishNowClick() {
  // With confirm 0 this asks for the price and leaves m_bFinishPaid alone.
  manorbuild::Send(821, "{\"manorID\":%d,\"moneyType\":0,\"confirm\":0}", m_iManorID);
}

void CDlgBuildQueue::OnBtnAddRowClick() { manorbuild::OpenItemChooser(m_hItemUse, m_iManorID, 2, nullptr, nullptr); }
