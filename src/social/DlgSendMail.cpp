/*
 * Lists the mail the player has sent, one page at a time, and opens a chosen one in the reader.
 * The first page is requested at initialisation. Each list reply stores the page numbers and
 * rebuilds all rows, and a successful delete asks for the stored page again, so the table changes
 * only when a list reply arrives.
 */
#include "social/DlgSendMail.h"

#include <string>

#include "core/INetDataCenter.h"
#include "core/WorldTime.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "social/DlgReadMail.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgsendmail, CDlgsendmail::IDD);

namespace dlg_send_mail {

constexpr int kTextReceiversLabel = 57040008;
constexpr unsigned kTouchableStyle = 5;
// Being negative, it makes SetContent add no heading lines, and since it is not 3, SetSender uses
// the ordinary sender colour.
constexpr int kSenderKindSent = -1;

}  // namespace dlg_send_mail

bool CDlgsendmail::OnInitDialog() {
  CMailListPage::OnInitDialog();
  AskPaged(1);
  return true;
}

void CDlgsendmail::AskPaged(int page) {
  getNetDataCenter()->SendOP(kOpList, ("{\"page\":" + std::to_string(page) + "}").c_str());
}

void CDlgsendmail::AskMail(int id) {
  getNetDataCenter()->SendOP(kOpMail, ("{\"id\":" + std::to_string(id) + "}").c_str());
}

// Sent mail has its own delete op, 1719, where the pages of received mail name 1705; newNetPackage
// matches the result against the same constant.
void CDlgsendmail::SendDelete(const std::string& request) { getNetDataCenter()->SendOP(kOpDelete, request.c_str()); }

void CDlgsendmail::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  switch (jsonget::Int(reply, "op")) {
    case kOpListReply: OnList(reply); break;
    case kOpMailReply: OnMail(reply); break;
    case kOpResult:
      // Op 104 answers other requests too, hence the c_op test. A refused delete leaves the table
      // as it is.
      if (jsonget::Int(reply, "c_op") == kOpDelete && jsonget::Int(reply, "ret") == 0) AskPaged(m_nNow);
      break;
    default: break;
  }
}

void CDlgsendmail::OnList(const Json::Value& reply) {
  m_bLoaded = true;
  const Json::Value& page = jsonget::Member(reply, "pageInfo");
  m_nNow = jsonget::Int(page, "now");
  m_nMax = jsonget::Int(page, "max");
  m_listMails.SetValFontStyle(kColumnTitle, dlg_send_mail::kTouchableStyle);
  ClearRows();
  const Json::Value& mails = jsonget::Member(reply, "mails");
  if (mails.isArray()) {
    for (const Json::Value& mail : mails) {
      // The received pages pass the read flag here; sent rows pass 0 and get no read colour.
      const int row = AppendMailRow(jsonget::Int(mail, "id"), 0);
      m_listMails.SetColValueWithUTF8(row, kColumnTitle, jsonget::String(mail, "title").c_str(), false);
      m_listMails.SetColValueWithUTF8(row, kColumnReceivers, jsonget::String(mail, "recipients").c_str(), false);
      m_listMails.SetColValueWithUTF8(row, kColumnTime, TimeText(jsonget::Int(mail, "time")).c_str(), false);
    }
  }
  ShowPageText(m_nNow, m_nMax);
}

void CDlgsendmail::OnMail(const Json::Value& reply) {
  namespace d = dlg_send_mail;
  CDlgreadmail* reader = OpenReader();
  if (!reader) return;
  // Has to follow any Reset of the reader, which restores the sender label and shows the two
  // buttons hidden below.
  reader->SetSenderLabel(HudText(d::kTextReceiversLabel));
  reader->SetSender(d::kSenderKindSent, jsonget::String(reply, "recipients").c_str());
  reader->SetTitle(jsonget::String(reply, "title").c_str());
  reader->SetContent(d::kSenderKindSent, jsonget::String(reply, "content").c_str());
  reader->SetTime(WORLD_TIME::Zoned(jsonget::Int64(reply, "time")));
  reader->SetMailID(jsonget::Int(reply, "id"));
  reader->SetDrawVisible(false);
  reader->SetRevertVisible(false);
  reader->SetVisible(true);
}
