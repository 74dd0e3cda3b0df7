/*
 * Lists war records fetched from the server and lets the player read, delete or replay them.
 * SetParam turns the opener's code into a record type and sends the list request; newNetPackage
 * hands the answer to TakeList, which fills m_records and the list control in the same order. A
 * row number therefore also indexes m_records, and both must change together. Choosing a row fills
 * the detail controls and the replay group. Deleting only sends a request: the row goes in
 * TakeDeleted, once the server has confirmed.
 */
#include "battle/DlgActionRegister.h"

#include <algorithm>
#include <cstdlib>

#include "battle/ActivityCommon.h"
#include "core/INetDataCenter.h"
#include "core/WorldTime.h"
#include "hud/ChatHtml.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"

REGISTER_DIALOG(CDlgActionRegister, CDlgActionRegister::IDD);

namespace dlg_action_register {

constexpr unsigned kContentColour = 0xd2c2b2;

// The record type each opener's code asks for; 0 for a code that asks none.
int RecordTypeOf(int code) {
  // Each listed code gives itself plus one, so 5 asks for type 6. Codes 3 and 4 fall to 0, which
  // SetParam takes as nothing to request.
  switch (code) {
    case CDlgActionRegister::kCodeTower: return 1;
    case CDlgActionRegister::kCodeChallenger: return 2;
    case CDlgActionRegister::kCodeCharge: return 3;
    case CDlgActionRegister::kCodeCropland: return 6;
    case CDlgActionRegister::kCodeSilverMine: return 7;
    default: return 0;
  }
}

Register_RePort ReadRecord(const Json::Value& element) {
  namespace as = jsonget::as;
  Register_RePort r;
  r.id = as::Int(element, "id");
  r.type = as::Int(element, "type");
  r.warID = as::Int(element, "warID");
  r.warRoundNum = as::Int(element, "warRoundNum");
  r.title = as::Text(element, "title");
  r.content = as::Text(element, "content");
  r.read = jsonget::Bool(element, "read");
  // The time arrives as text; atol turns text with no leading number into 0.
  r.time = std::atol(as::Text(element, "time").c_str());
  return r;
}

}  // namespace dlg_action_register

void CDlgActionRegister::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  int label = 0;
  // The ids are not consecutive, so their order here fixes the array slot: 1005 lands in
  // m_stLabels[2].
  for (int id : {IDC_STATIC_1002, IDC_STATIC_1003, IDC_STATIC_1005, IDC_STATIC_1006, IDC_STATIC_1009,
                 IDC_STATIC_1012}) {
    DDX_Control(data, id, m_stLabels[label++]);
  }
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_STATIC_TIME, m_stTime);
  DDX_Control(data, IDC_BTN_DELETE, m_btnDelete);
  DDX_Control(data, IDC_EDIT_CONTENT, m_editContent);
  DDX_Control(data, IDC_STATIC_1014, m_stReplayLabels[0]);
  DDX_Control(data, IDC_STATIC_1016, m_stReplayLabels[1]);
  DDX_Control(data, IDC_STATIC_1017, m_stReplayLabels[2]);
  DDX_Control(data, IDC_STATIC_ROUNDS, m_stRounds);
  DDX_Control(data, IDC_EDIT_ROUND, m_editRound);
  DDX_Control(data, IDC_BTN_REPLAY, m_btnReplay);
  DDX_Control(data, IDC_STATIC_NO_ROUNDS, m_stNoRounds);
}

void CDlgActionRegister::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgActionRegister::OnBtnCloseClick);
  m_btnDelete.m_OnClick.bind(this, &CDlgActionRegister::OnBtnDeleteClick);
  m_btnReplay.m_OnClick.bind(this, &CDlgActionRegister::OnBtnDelete3Click);
  m_list.m_OnSelChange.bind(this, &CDlgActionRegister::OnSelChange);
}

void CDlgActionRegister::ShowReplay(bool show) {
  for (CCtrlStatic& label : m_stReplayLabels) label.SetVisible(show);
  m_stRounds.SetVisible(show);
  m_editRound.SetVisible(show);
  m_btnReplay.SetVisible(show);
  // The no-rounds text is the opposite of the replay controls, so exactly one of the two groups
  // shows after this call.
  m_stNoRounds.SetVisible(!show);
}

void CDlgActionRegister::SetParam(int code, void*) {
  ShowReplay(false);
  // ShowReplay(false) has just shown the no-rounds text; with no record chosen yet, neither group
  // should be seen.
  m_stNoRounds.SetVisible(false);
  const int type = dlg_action_register::RecordTypeOf(code);
  // An unlisted code sends nothing and keeps the type and records of the previous opening.
  if (type == 0) return;
  m_nType = type;
  if (CRVLog::Format("{\"type\":%d}", type)) getNetDataCenter()->SendOP(kOpList, CRVLog::tmpBuffer());
}

void CDlgActionRegister::OnBtnDeleteClick() {
  if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_records.size())) return;
  if (CRVLog::Format("{\"id\":%d}", m_records[m_nSelected].id)) {
    getNetDataCenter()->SendOP(kOpDelete, CRVLog::tmpBuffer());
  }
}

void CDlgActionRegister::OnBtnDelete3Click() {
  const int row = m_list.GetSelRow();
  if (row < 0 || row >= static_cast<int>(m_records.size())) return;
  const Register_RePort& record = m_records[row];
  // The round typed is only a hint: the server is asked for a round the
  // record has, written as a number.
  if (record.warRoundNum < 1) return;
  // An empty or non-numeric entry makes atoi give 0, which becomes round 1; with 12 rounds, 99
  // becomes 12. The check above keeps the upper bound from falling below the lower one, which
  // std::clamp requires.
  std::string typed;
  m_editRound.GetWindowText(typed);
  const int round = std::clamp(std::atoi(typed.c_str()), 1, record.warRoundNum);
  activity::WatchBattle(std::to_string(record.warID), round, m_nType);
}

void CDlgActionRegister::OnSelChange() {
  const int row = m_list.GetSelRow();
  if (row < 0 || row >= static_cast<int>(m_records.size())) return;
  // Kept for the delete path, which works from this index and not from the list's current row.
  m_nSelected = row;
  const Register_RePort& record = m_records[row];
  m_editContent.Clear();
  // Without a parser the content stays empty, as it was cleared above; the title and time are
  // still filled.
  if (CChatParse* parse = CreateChatParse()) {
    parse->ParseToEditWithUTF8(record.content, m_editContent, dlg_action_register::kContentColour);
    DeleteChatParse(parse);
  }
  m_editContent.SetViewPos(K5_POS{0, 0});
  m_stTitle.SetWindowTextWithUTF8(record.title.c_str());
  // Widened to 64 bits before the zone offset is added, since long may have only 32.
  m_stTime.SetWindowText(activity::LongTime(static_cast<int64_t>(record.time) + WORLD_TIME::s_ZoneSec).c_str());
  m_stRounds.SetWindowText(std::to_string(record.warRoundNum).c_str());
  const bool rounds = record.warRoundNum >= 1;
  ShowReplay(rounds);
  // The round starts again at 1 for each record, with limits from 1 to its own round count.
  if (rounds) {
    m_editRound.SetWindowText("1");
    m_editRound.SetMinValue(1);
    m_editRound.SetMaxValue(record.warRoundNum);
  }
}

void CDlgActionRegister::TakeList(const Json::Value& reply) {
  m_records.clear();
  // The old index must not outlive the records it pointed into.
  m_nSelected = -1;
  m_editContent.Clear();
  m_list.ClearAllItems();
  const Json::Value& reports = jsonget::Member(reply, "reports");
  // A reply whose reports are missing or no array leaves an empty list, and the delete button is
  // hidden below.
  if (reports.isArray()) {
    for (const Json::Value& element : reports) {
      m_records.push_back(dlg_action_register::ReadRecord(element));
      const int row = m_list.InsertRow();
      m_list.SetColValueWithUTF8(row, 0, m_records.back().title.c_str(), false);
    }
  }
  if (m_list.GetRowCount() > 0) {
    m_list.SetSelRow(0);
    m_btnDelete.SetVisible(true);
  } else {
    m_btnDelete.SetVisible(false);
  }
}

void CDlgActionRegister::TakeDeleted() {
  if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_records.size())) return;
  // Row and record leave at the same index to stay in step: removing 1 from A, B, C leaves A, C in
  // both.
  m_list.DeleteRow(m_nSelected);
  m_records.erase(m_records.begin() + m_nSelected);
  m_nSelected = -1;
  if (m_list.GetRowCount() > 0) {
    m_list.SetSelRow(-1);
    m_list.SetSelRow(0);
    m_btnDelete.SetVisible(true);
  } else {
    m_btnDelete.SetVisible(false);
    m_editContent.Clear();
    m_stTime.SetWindowText("");
  }
}

void CDlgActionRegister::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const int op = jsonget::as::Int(reply, "op");
  if (op == kOpListReply) {
    TakeList(reply);
  } else if (activity::IsResult(reply, kOpDelete, 0)) {
    TakeDeleted();
  }
}
