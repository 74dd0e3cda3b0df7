/*
 * Fills the mail table from server replies and hands an opened mail to the reader. A refresh is a
 * chain: AskPaged asks for type 1, OnList puts those rows in and asks for type 2, and the second
 * reply appends its rows below. m_pages and m_nRequestedPage carry the page from one step to the
 * next. An accepted delete answer starts the chain again.
 */
#include "social/DlgPlayerMail.h"

#include <string>

#include "core/INetDataCenter.h"
#include "core/WorldTime.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "social/DlgReadMail.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgplayermail, CDlgplayermail::IDD);

namespace dlg_player_mail {

constexpr int kTextTypePlayer = 57040004;
constexpr int kTextTypeOther = 57040005;
constexpr int kTextNoTitle = 57040035;
constexpr unsigned kTouchableStyle = 5;

// Serves both the row and the reader, so an untitled mail carries the same substitute in both, and
// SetTitle keeps it for the title of a reply.
std::string TitleOrDefault(const std::string& title) { return title.empty() ? HudText(kTextNoTitle) : title; }

}  // namespace dlg_player_mail

void CPlayerMailMgr::SetMailInfo(int type, int now, int max) {
  if (type == 1) {
    m_nNow1 = now;
    m_nMax1 = max;
  } else {
    m_nNow2 = now;
    m_nMax2 = max;
  }
}

void CDlgplayermail::AskType(int type, int page) {
  const std::string request = "{\"type\":" + std::to_string(type) + ",\"page\":" + std::to_string(page) + "}";
  getNetDataCenter()->SendOP(kOpList, request.c_str());
}

void CDlgplayermail::AskPaged(int page) {
  m_nRequestedPage = page;
  AskType(1, m_nRequestedPage);
}

void CDlgplayermail::AskMail(int id) {
  getNetDataCenter()->SendOP(kOpMail, ("{\"id\":" + std::to_string(id) + "}").c_str());
}

void CDlgplayermail::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  switch (jsonget::Int(reply, "op")) {
    case kOpListReply: OnList(reply); break;
    case kOpMailReply:
      // The system mail page shares this op and takes type 3, so such replies are left to it.
      if (jsonget::Int(reply, "type") < 3) OnMail(reply);
      break;
    case kOpResult:
      if (TakeDeleteAnswer(reply)) AskType(1, m_pages.NowMax());
      break;
    default: break;
  }
}

void CDlgplayermail::OnList(const Json::Value& reply) {
  namespace d = dlg_player_mail;
  const int type = jsonget::Int(reply, "type");
  if (type != 1 && type != 2) return;
  m_bLoaded = true;
  const Json::Value& page = jsonget::Member(reply, "pageInfo");
  m_pages.SetMailInfo(type, jsonget::Int(page, "now"), jsonget::Int(page, "max"));
  if (type == 1) {
    ClearRows();
    // The old index points into the table just cleared; if kept, it would make the next type-2
    // reply remove rows by a stale position.
    m_nFirstType2Row = -1;
    m_listMails.SetValFontStyle(kColumnTitle, d::kTouchableStyle);
  } else {
    m_nRequestedPage = m_pages.NowMax();
    // With six type-1 rows the index is 6: a repeated type-2 reply removes from row 6 on and
    // starts there again.
    if (m_nFirstType2Row >= 0) RemoveRowsFrom(m_nFirstType2Row);
    m_nFirstType2Row = m_listMails.GetRowCount();
  }
  const Json::Value& mails = jsonget::Member(reply, "mails");
  if (mails.isArray()) {
    const char* label = HudText(type == 1 ? d::kTextTypePlayer : d::kTextTypeOther);
    for (const Json::Value& mail : mails) {
      const int read = jsonget::Int(mail, "read");
      const int row = AppendMailRow(jsonget::Int(mail, "id"), read);
      m_listMails.SetColValueWithUTF8(row, kColumnLabel, label, false);
      m_listMails.SetColValueWithUTF8(row, kColumnTitle, d::TitleOrDefault(jsonget::String(mail, "title")).c_str(),
                                      false);
      if (read == 1) m_listMails.SetCellFontColor(row, kColumnTitle, kReadColour);
      m_listMails.SetColValueWithUTF8(row, kColumnSender, jsonget::String(mail, "sender").c_str(), false);
      m_listMails.SetColValueWithUTF8(row, kColumnTime, TimeText(jsonget::Int(mail, "time")).c_str(), false);
    }
  }
  ShowPageText(m_pages.NowMax(), m_pages.MaxMax());
  // Going from page 3 to page 2, NowMax can still be 3 here, because the type-2 record is the old
  // one; m_nRequestedPage already says 2.
  if (type == 1) AskType(2, m_nRequestedPage);
}

void CDlgplayermail::OnMail(const Json::Value& reply) {
  const int type = jsonget::Int(reply, "type");
  const int id = jsonget::Int(reply, "id");
  if (CDlgreadmail* reader = OpenReader()) {
    reader->SetSender(type, jsonget::String(reply, "sender").c_str());
    reader->SetTitle(dlg_player_mail::TitleOrDefault(jsonget::String(reply, "title")).c_str());
    reader->SetContent(type, jsonget::String(reply, "content").c_str());
    reader->SetTime(WORLD_TIME::Zoned(jsonget::Int64(reply, "time")));
    reader->SetMailID(id);
    if (type == 2) reader->SetRevertEnable(false);
    FillAttachments(*reader, reply);
    reader->SetVisible(true);
  }
  // Outside the check: the row is marked once the mail has arrived, even if no reader could be
  // opened.
  MarkRead(id);
}
