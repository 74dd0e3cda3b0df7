/*
 * Requests pages of battle reports and single reports from the server and shows the replies.
 * newNetPackage sorts the packets: a list reply refills the rows, a mail reply fills the mail
 * reader, and a result accepted by TakeDeleteAnswer has the current page fetched again. Replies of
 * another mail type are dropped, since the ops carry a type. The rows, the check boxes and the
 * reader come from the base class CMailListPage.
 */
#include "battle/DlgBattleReport.h"

#include <string>

#include "core/INetDataCenter.h"
#include "core/WorldTime.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "platform/Regex.h"
#include "social/DlgReadMail.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgbattlereport, CDlgbattlereport::IDD);

namespace dlg_battle_report {

constexpr int kTextSender = 57040009;
constexpr unsigned kTitleStyle = 5;
constexpr int kSenderKind = 3;
constexpr int kContentKind = 4;

// Matched on the UTF-8 title: in GB18030 a second byte can be "[" or "]".
const platform::Regex& TitleMarkup() {
  // The middle group is greedy and runs to the last "#]". "[1#Won#]" gives "Won", while "[1#A#]
  // and [2#B#]" gives "A#] and [2#B", inner markup included. Text before the first run and after
  // the last one is dropped.
  static const platform::Regex pattern("(?i)\\[(\\d+)#(.*)#\\]");
  return pattern;
}

}  // namespace dlg_battle_report

std::string CDlgbattlereport::StripTitle(const std::string& utf8) {
  platform::Regex::Match match;
  if (!dlg_battle_report::TitleMarkup().Search(utf8, 0, match)) return utf8;
  return match.Group(utf8, 2);
}

void CDlgbattlereport::SendCommand(int page) {
  // The 4 written here must stay equal to kType, because newNetPackage ignores list replies of
  // another type.
  const std::string request = "{\"type\":4,\"page\":" + std::to_string(page) + "}";
  getNetDataCenter()->SendOP(kOpList, request.c_str());
}

void CDlgbattlereport::AskMail(int id) {
  getNetDataCenter()->SendOP(kOpMail, ("{\"id\":" + std::to_string(id) + "}").c_str());
}

void CDlgbattlereport::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  switch (jsonget::Int(reply, "op")) {
    case kOpListReply:
      if (jsonget::Int(reply, "type") == kType) OnList(reply);
      break;
    case kOpMailReply:
      if (jsonget::Int(reply, "type") == kType) OnMail(reply);
      break;
    case kOpResult:
      // m_nNow is the page the server last reported, so the list is reloaded where the user stands
      // and the deleted rows disappear.
      if (TakeDeleteAnswer(reply)) SendCommand(m_nNow);
      break;
    default: break;
  }
}

void CDlgbattlereport::OnList(const Json::Value& reply) {
  namespace d = dlg_battle_report;
  m_bLoaded = true;
  const Json::Value& page = jsonget::Member(reply, "pageInfo");
  m_nNow = jsonget::Int(page, "now");
  m_nMax = jsonget::Int(page, "max");
  m_listMails.SetValFontStyle(kColumnTitle, d::kTitleStyle);
  // A reply replaces the whole page. The rows are cleared before the mails are looked at, so a
  // reply without a mails array leaves an empty list.
  ClearRows();
  const Json::Value& mails = jsonget::Member(reply, "mails");
  if (mails.isArray()) {
    for (const Json::Value& mail : mails) {
      const int read = jsonget::Int(mail, "read");
      const int row = AppendMailRow(jsonget::Int(mail, "id"), read);
      m_listMails.SetColValueWithUTF8(row, kColumnTitle, StripTitle(jsonget::String(mail, "title")).c_str(), false);
      if (read == 1) m_listMails.SetCellFontColor(row, kColumnTitle, kReadColour);
      m_listMails.SetColValueWithUTF8(row, kColumnSender, HudText(d::kTextSender), false);
      m_listMails.SetColValueWithUTF8(row, kColumnTime, TimeText(jsonget::Int(mail, "time")).c_str(), false);
    }
  }
  ShowPageText(m_nNow, m_nMax);
}

void CDlgbattlereport::OnMail(const Json::Value& reply) {
  namespace d = dlg_battle_report;
  const int id = jsonget::Int(reply, "id");
  // The reader is made visible only after its fields and attachments are set. When none can be
  // opened the report is still marked read below.
  if (CDlgreadmail* reader = OpenReader()) {
    reader->SetSender(d::kSenderKind, HudText(d::kTextSender));
    reader->SetTitle(jsonget::String(reply, "title").c_str());
    reader->SetContent(d::kContentKind, jsonget::String(reply, "content").c_str());
    reader->SetTime(WORLD_TIME::Zoned(jsonget::Int64(reply, "time")));
    reader->SetMailID(id);
    FillAttachments(*reader, reply);
    reader->SetVisible(true);
  }
  MarkRead(id);
}
