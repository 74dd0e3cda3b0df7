/*
 * Lists the recruitings of one manor and runs the exchange that finishes them for gold. A manor
 * detail comes through SetParam or as a network reply, and Build replaces the list from it.
 * Finishing takes two steps: the button sends confirm 0, the price reply opens a message box, and
 * its button 1 sends confirm 1. m_rows mirrors the rows of the list control, so the two have to
 * change together.
 */
#include "army/DlgRecruitQueue.h"

#include <algorithm>
#include <cstdio>

#include "army/DlgRecruitListInside.h"
#include "city/CityShared.h"
#include "city/ManorBuild.h"
#include "core/INetDataCenter.h"
#include "core/NetServiceProxy.h"
#include "core/WorldTime.h"
#include "hud/DlgSysMessageBox.h"
#include "hud/HoldRows.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgRecruitQueue, CDlgRecruitQueue::IDD);

void CDlgRecruitQueue::DoDataExchange(void* data) {
  // Pictures first: they are drawn under the rest.
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_IMG_LIST, m_imgList);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_FINISH, m_btnFinish);
  DDX_Control(data, IDC_LIST, m_list);
}

void CDlgRecruitQueue::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgRecruitQueue::OnBtnCloseClick);
  m_btnFinish.m_OnClick.bind(this, &CDlgRecruitQueue::OnBtnFinishClick);
}

void CDlgRecruitQueue::SetParam(int code, void* data) {
  if (code != kCodeDetail || !data) return;
  m_detail = *static_cast<const Json::Value*>(data);
  Build(m_detail);
}

void CDlgRecruitQueue::Build(const Json::Value& detail) {
  // SetParam passes on whatever it is given, so the op is checked here; a wrong one leaves the
  // present rows standing.
  if (citydlg::OpOf(detail) != kOpManorReply) return;
  m_list.ClearAllItems();
  // Cleared along with the list, which owns the rows; the pointers kept here would otherwise
  // outlive them.
  m_rows.clear();
  m_nManorId = jsonget::as::Int(detail, "id");
  const Json::Value& tiles = jsonget::Member(detail, "tiles");
  if (tiles.isArray()) {
    for (const Json::Value& tile : tiles) {
      const Json::Value& recruit = jsonget::Member(tile, "recruit");
      if (recruit.isNull()) continue;
      s_recruit_soldiers record;
      record.start = WORLD_TIME::Zoned(jsonget::as::Int(recruit, "stime"));
      record.end = WORLD_TIME::Zoned(jsonget::as::Int(recruit, "etime"));
      record.queueID = jsonget::as::Int(recruit, "queueID");
      record.soldierID = jsonget::as::Int(recruit, "soldierID");
      record.num = jsonget::as::Int(recruit, "num");
      record.houseType = jsonget::as::Int(tile, "houseType");
      record.houseLv = jsonget::as::Int(tile, "houseLv");
      record.manorID = m_nManorId;
      auto* row = new CDlgRecruitListInside;
      // A failed append ends the loop but keeps the earlier rows. The new row enters m_rows last,
      // so OnTimer never meets one that is not in the list.
      if (!AppendRowDialog(m_list, row, CDlgRecruitListInside::IDD)) break;
      row->SetProp(record);
      m_rows.push_back(row);
    }
  }
  m_btnFinish.SetStatus(m_rows.empty() ? enSTATUS_DISABLED : 0);
}

void CDlgRecruitQueue::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  // A hidden dialog ignores replies, including the price, so no message box opens on its behalf.
  if (!reply || !isVisible()) return;
  const int op = citydlg::OpOf(*reply);
  if (op == kOpManorReply) {
    m_detail = *reply;
    Build(m_detail);
  } else if (op == kOpFinishPrice) {
    const std::string text = manorbuild::KeyNumber(57, 600, 84, jsonget::as::Int(*reply, "needGold"));
    // Passing this as the delegate brings the player's answer back to MessageBoxCallBack.
    SysMessageBox(text.c_str(), 1, this, citydlg::LangText(57000044).c_str(), citydlg::LangText(57000045).c_str());
  } else if (op == 104 && jsonget::as::Int(*reply, "c_op") == kOpFinish) {
    // A ret of 0 hides the dialog; with another value it stays open.
    if (jsonget::as::Int(*reply, "ret") == 0) GetUI()->SetShow(GetHandle(), false, false);
    // The refresh follows a finish confirmed for gold, whatever ret says. The flag is cleared
    // after this test so that a later reply does not refresh again.
    if (m_bGoldConfirmed) GetNetServiceProxy()->Refresh_PKG202();
    m_bGoldConfirmed = false;
  }
}

int CDlgRecruitQueue::OnTimer(int timerId, void* data) {
  // Ended rows leave the list, each once; the others count a second down.
  std::vector<CDlgRecruitListInside*> ended;
  // Ended rows are gathered first, because erasing from m_rows inside this loop would invalidate
  // its iterator.
  for (CDlgRecruitListInside* row : m_rows) {
    if (row->OnTimer(timerId, data) == 0) ended.push_back(row);
  }
  for (CDlgRecruitListInside* row : ended) {
    // The row number is looked up afresh for each ended row, since a deletion shifts those below.
    // If the first two rows end together, the second is found at 0 once the first is gone.
    for (int r = 0; r < m_list.GetRowCount(); ++r) {
      if (m_list.GetColObj(r, 0) == row) {
        m_list.DeleteRow(r);
        break;
      }
    }
    // The list may have destroyed the row by now, so its pointer is compared here but not
    // followed.
    m_rows.erase(std::find(m_rows.begin(), m_rows.end(), row));
  }
  return 1;
}

void CDlgRecruitQueue::SendFinish(int confirm) {
  char body[96];
  std::snprintf(body, sizeof body, "{\"manorID\":%d,\"moneyType\":0,\"confirm\":%d}", m_nManorId, confirm);
  getNetDataCenter()->SendOP(kOpFinish, body);
}

void CDlgRecruitQueue::OnBtnFinishClick() { SendFinish(0); }

void CDlgRecruitQueue::MessageBoxCallBack(int, int button) {
  if (button != 1) return;
  SendFinish(1);
  // Lets the later reply to kOpFinish be told apart from one to an unconfirmed request.
  m_bGoldConfirmed = true;
}
