/*
 * Lists the counsellor candidates, sends votes for them and lets the player stand with a written
 * reason. The list is fetched on first show and again after a reset; OnList fills the table and
 * m_vecIds in step, which lets a clicked row be turned into a user id. Volunteer opens a popup
 * that returns its text through OnInputFinished, where the request is built and sent. m_nStood
 * records whether the player already stands and blocks a second attempt.
 */
#include "nation/DlgCounsellorVote.h"

#include <cstdint>

#include "core/GameApp.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "nation/NationPages.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/TString.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

REGISTER_DIALOG(CDlgCounsellorVote, CDlgCounsellorVote::IDD);

void CDlgCounsellorVote::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_DECO, m_imgDeco);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_BTN_VOLUNTEER, m_btnVolunteer);
}

void CDlgCounsellorVote::BindEvent() {
  m_btnVolunteer.m_OnClick.bind(this, &CDlgCounsellorVote::OnBtnVolunteerClick);
}

void CDlgCounsellorVote::DoShow(bool show) {
  if (show && !m_bLoaded) getNetDataCenter()->SendOP(kOpList, nullptr);
}

void CDlgCounsellorVote::SetParam(int code, void* data) {
  // Needs the reset code with a null pointer. The list itself is cleared only when the next reply
  // arrives.
  if (code != kCodeReset || data) return;
  m_bLoaded = false;
  SetVisible(false);
}

void CDlgCounsellorVote::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  switch (jsonget::Int(reply, "op")) {
    case kOpListReply: OnList(reply); break;
    case kOpStood: m_nStood = jsonget::Int(reply, "recommend"); break;
    case kOpResult:
      // The result packet names the request it answers in c_op. Success is announced only for
      // standing, and only when ret really is an integer equal to 0.
      if (jsonget::Int(reply, "c_op") == kOpStand && jsonget::as::IsInt(reply, "ret") &&
          jsonget::Int(reply, "ret") == 0) {
        NationAlert(kTextStood);
      }
      break;
    default: break;
  }
}

void CDlgCounsellorVote::OnList(const Json::Value& reply) {
  m_bLoaded = true;
  m_list.ClearAllItems();
  // Cleared together with the list, because entry n of m_vecIds must belong to row n.
  m_vecIds.clear();
  m_list.SetValFontStyle(kColName, 5);
  m_list.SetValFontStyle(kColVote, 5);
  // Recomputed from the list, so a list arriving after kOpStood replaces the answer given there.
  m_nStood = 0;
  const Json::Value& candidates = jsonget::Member(reply, "candidates");
  if (!candidates.isArray()) return;
  const std::string vote = NationText(kTextVote);
  // In column order: key 0 fills column 0, and so on. The vote column has no key, as it shows the
  // same text in each row.
  const char* keys[kColumns - 1] = {"userName", "userPrestige", "droitName", "userNobility", "userOfficial",
                                    "userCorps"};
  for (const Json::Value& candidate : candidates) {
    if (!candidate.isObject()) continue;
    const int row = m_list.InsertRow();
    // Stops before an id is stored, so m_vecIds never has an entry without a row.
    if (row < 0) break;
    for (int col = 0; col < kColumns - 1; ++col) {
      m_list.SetColValueWithUTF8(row, col, jsonget::ToString(jsonget::Member(candidate, keys[col])).c_str(), false);
    }
    m_list.SetColValueWithUTF8(row, kColVote, vote.c_str(), false);
    const int id = jsonget::Int(candidate, "userID");
    m_vecIds.push_back(id);
    // The player's own id among the candidates means he already stands.
    if (id == Vela_GLOBAL_DATA::s_CurUser.iUserID) m_nStood = 1;
  }
}

void CDlgCounsellorVote::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  if (event != enREFEVENT_MOUSECLICKED || !source || !source->GetParent()) return;
  // The clicked object lies two levels below the list, so its grandparent is compared; clicks
  // elsewhere in the dialog are dropped.
  if (source->GetParent()->GetParent() != &m_list) return;
  OnCellClick(m_list.GetSelRow(), m_list.GetSelCol());
}

void CDlgCounsellorVote::OnCellClick(int row, int column) {
  // Guards the index below against no selection and against rows without a stored id.
  if (row < 0 || row >= static_cast<int>(m_vecIds.size())) return;
  const int id = m_vecIds[row];
  if (column == kColName) {
    const int handle = GetUI()->CreateDialog(kDlgPlayer, 0);
    // The id itself travels in the pointer argument; it is not an address and must not be
    // dereferenced.
    GetUI()->SetParam(handle, kCodePlayer, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    GetUI()->SetShow(handle, true, true);
  } else if (column == kColVote) {
    SendCounsellorCmd(id);
  }
}

void CDlgCounsellorVote::SendCounsellorCmd(int userId) {
  const std::string body = "{\"toUserID\":" + std::to_string(userId) + ",\"voteType\":0}";
  getNetDataCenter()->SendOP(kOpVote, body.c_str());
}

void CDlgCounsellorVote::OnBtnVolunteerClick() {
  // Only 1 blocks; any other value the server sent in recommend lets the popup open.
  if (m_nStood == 1) {
    NationAlert(kTextAlready);
    return;
  }
  const int handle = GetUI()->CreateDialog(kDlgReason, 0);
  auto* popup = dynamic_cast<CDlgSellOneself*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
  if (!popup) return;
  popup->SetInputCallBack(this);
  // Shown on every use: Hand in and Close hide it.
  popup->SetShow(true);
  popup->BindToTop(true);
}

std::string CDlgCounsellorVote::StandBody(const std::string& utf8) {
  // The reason is free text: an unescaped quotation mark in it would end the JSON string early.
  return "{\"recommendReason\":\"" + CRVLog::JsonEscape(utf8) + "\"}";
}

bool CDlgCounsellorVote::OnInputFinished(const char* reason) {
  if (!reason || !*reason) return false;
  // Converted and escaped before measuring, since both steps can change the length and the limit
  // applies to the whole request.
  const std::string body = StandBody(CTString::GB2UTF8(reason));
  if (body.size() > kNationRequestMax) {
    // Never cut: the player shortens the reason in the popup, which stays.
    std::string alert;
    getIMultLangController()->get_MultiLangWordByIDWithRepStrs(
        kTextTooLong, {std::to_string(kNationRequestMax - StandBody("").size())}, alert);
    ShowUsrAlertMsg_UTF8(alert.c_str());
    return false;
  }
  getNetDataCenter()->SendOP(kOpStand, body.c_str());
  return true;
}
