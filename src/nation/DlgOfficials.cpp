/*
 * Lists the nation's officials, one embedded row dialog each, and carries out appointments and
 * recalls. Both actions work in two steps: the office is stored first, then another dialog asks
 * for a name or a confirmation, and its callback sends the command using the stored office. The
 * list is requested again right after the command, while the server's result separately triggers
 * the success message. That message uses the name remembered when the action began.
 */
#include "nation/DlgOfficials.h"

#include "core/GameApp.h"
#include "hud/HoldRows.h"
#include "nation/DlgInfluenceOminate.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/TString.h"

REGISTER_DIALOG(CDlgOfficials, CDlgOfficials::IDD);

void CDlgOfficials::DoDataExchange(void* data) { DDX_Control(data, IDC_LIST_OFFICIALS, m_list); }

bool CDlgOfficials::OnInitDialog() {
  CMyDialog::OnInitDialog();
  SendCommand();
  return true;
}

void CDlgOfficials::SendCommand() { offices::Send(kOpOfficials, offices::IdBody("nationID", offices::OwnNationId())); }

void CDlgOfficials::DoShow(bool show) {
  // Asks again only if no list has arrived yet, for instance after a reset through SetParam.
  if (show && !m_bLoaded) SendCommand();
}

void CDlgOfficials::SetParam(int code, void* data) {
  if (code != offices::kCodeReset || data) return;
  m_bLoaded = false;
  SetVisible(false);
}

// Gives the row dialog at an index, or null if the index is out of range or the cell holds another
// kind of object, so callers have to test the result.
CDlgOfficialsInside* CDlgOfficials::Row(int index) {
  if (index < 0 || index >= m_list.GetRowCount()) return nullptr;
  return dynamic_cast<CDlgOfficialsInside*>(m_list.GetColObj(index, 0));
}

// Maps offices 1 to 3 to the text passed to the appointment dialog. Other ids give 0.
int CDlgOfficials::AppointText(int officialId) {
  switch (officialId) {
    case 1: return 48022901;
    case 2: return 48023001;
    case 3: return 48023101;
    default: return 0;
  }
}

void CDlgOfficials::AppointTo(int officialId) {
  // Stored because OnAppointed receives only the chosen name and needs the office for its request.
  m_nAppointOffice = officialId;
  offices::OpenAppointment(AppointText(officialId), this);
}

void CDlgOfficials::AskRecall(int officialId, const std::string& holder, const std::string& office) {
  // The question box returns only a button, so the office and its holder are kept for the request
  // and for the later success message.
  m_nRecallOffice = officialId;
  m_strRecalled = holder;
  offices::Ask(offices::TextWith(kTextRecallAsk, holder, office), this);
}

void CDlgOfficials::MessageBoxCallBack(int, int button) {
  // Any answer but button 1 leaves the office as it is, and nothing is sent.
  if (button != 1) return;
  offices::Send(kOpRecall, offices::IdBody("officialID", m_nRecallOffice));
  SendCommand();
}

void CDlgOfficials::OnAppointed(const char* userName) {
  // Kept in UTF-8 for the success message, which is shown only when the server's result arrives.
  m_strAppointed = CTString::GB2UTF8(userName ? userName : "");
  offices::Send(kOpAppoint, "{\"officialType\":" + std::to_string(m_nAppointOffice) +
                                ",\"userName\":" + offices::QuotedName(userName) + "}");
  SendCommand();
}

void CDlgOfficials::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const int op = jsonget::Int(reply, "op");
  if (op == kOpOfficialsReply) OnList(reply);
  // Goes on only for a result with ret 0. c_op then tells which command succeeded, so results of
  // other commands pass without a message.
  if (op != kOpResult || jsonget::Int(reply, "ret") != 0) return;
  // A refusal is the server's to tell; a success is told here.
  const int done = jsonget::Int(reply, "c_op");
  if (done == kOpAppoint) ShowUsrAlertMsg_UTF8(offices::TextWith(kTextAppointed, m_strAppointed, "").c_str());
  if (done == kOpRecall) ShowUsrAlertMsg_UTF8(offices::TextWith(kTextRecalled, m_strRecalled, "").c_str());
}

void CDlgOfficials::OnList(const Json::Value& reply) {
  m_bLoaded = true;
  m_list.ClearAllItems();
  const Json::Value& officials = jsonget::Member(reply, "officials");
  for (unsigned i = 0; officials.isArray() && i < officials.size(); ++i) {
    const Json::Value& office = officials[i];
    // Entries that are not objects are skipped without a row, so a row's index can be lower than
    // its place in the reply.
    if (!office.isObject()) continue;
    auto* row = new CDlgOfficialsInside;
    // If a row cannot be appended, filling stops there and the remaining officials are not shown.
    if (!AppendRowDialog(m_list, row, CDlgOfficialsInside::IDD)) break;
    // Hands the row this dialog, which holds the appoint and recall methods and their pending
    // state.
    row->SetAppointer(this);
    row->SetOfficialName(jsonget::String(office, "officialName").c_str());
    row->SetOfficialUserName(jsonget::String(office, "officialUserName").c_str());
    row->SetDroitName(jsonget::String(office, "droitName").c_str());
    row->SetNobilityName(jsonget::String(office, "nobilityName").c_str());
    row->SetDevelop(jsonget::Int(office, "userDevelop"));
    row->SetUserCMartial(jsonget::Int(office, "userMartial"));
    row->SetContribute(jsonget::Int(office, "userContribute"));
    row->SetUserCrop(jsonget::Int(office, "userCrop"));
    row->SetOfficialID(jsonget::Int(office, "officialID"));
    row->SetOfficialIcon(jsonget::Int(office, "officialUserIcon"));
  }
}
