/*
 * Lists system mail and opens it in the reader. It shares its op numbers with the player mail
 * page, so replies are told apart by their type as well as by op. A list reply rebuilds the whole
 * table and stores the page in m_nNow, which an accepted delete answer uses to ask for the same
 * page again.
 */
#include "social/DlgSystemMail.h"

#include <string>

#include "core/INetDataCenter.h"
#include "core/WorldTime.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "social/DlgReadMail.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgsystemmail, CDlgsystemmail::IDD);

namespace dlg_system_mail {

constexpr int kTextSystemSender = 57040009;
constexpr unsigned kTouchableStyle = 5;
// SetSender gives this kind the system colour, and SetContent gives it the general heading line
// without the player or corps line.
constexpr int kSenderKindSystem = 3;
constexpr const char* kAttachmentImage = "main_mailannexico";

}  // namespace dlg_system_mail

void CDlgsystemmail::AskPaged(int page) {
  // The literal 3 must stay equal to kType, since newNetPackage drops list replies of any other
  // type.
  const std::string request = "{\"type\":3,\"page\":" + std::to_string(page) + "}";
  getNetDataCenter()->SendOP(kOpList, request.c_str());
}

void CDlgsystemmail::AskMail(int id) {
  getNetDataCenter()->SendOP(kOpMail, ("{\"id\":" + std::to_string(id) + "}").c_str());
}

void CDlgsystemmail::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  switch (jsonget::Int(reply, "op")) {
    case kOpListReply:
      // The player mail page uses the same reply op for types 1 and 2; without this test its lists
      // would replace the system rows.
      if (jsonget::Int(reply, "type") == kType) OnList(reply);
      break;
    case kOpMailReply:
      if (jsonget::Int(reply, "type") == kType) OnMail(reply);
      break;
    case kOpResult:
      if (TakeDeleteAnswer(reply)) AskPaged(m_nNow);
      break;
    default: break;
  }
}

void CDlgsystemmail::OnList(const Json::Value& reply) {
  namespace d = dlg_system_mail;
  m_bLoaded = true;
  const Json::Value& page = jsonget::Member(reply, "pageInfo");
  m_nNow = jsonget::Int(page, "now");
  m_nMax = jsonget::Int(page, "max");
  ClearRows();
  m_listMails.SetValFontStyle(kColumnTitle, d::kTouchableStyle);
  const Json::Value& mails = jsonget::Member(reply, "mails");
  if (mails.isArray()) {
    for (const Json::Value& mail : mails) {
      const int read = jsonget::Int(mail, "read");
      const int row = AppendMailRow(jsonget::Int(mail, "id"), read);
      m_listMails.SetColValueWithUTF8(row, kColumnTitle, jsonget::String(mail, "title").c_str(), false);
      if (read == 1) m_listMails.SetCellFontColor(row, kColumnTitle, kReadColour);
      m_listMails.SetColValueWithUTF8(row, kColumnSender, HudText(d::kTextSystemSender), false);
      m_listMails.SetColValueWithUTF8(row, kColumnTime, TimeText(jsonget::Int(mail, "time")).c_str(), false);
      // Rows without the flag leave this column unset.
      if (jsonget::Int(mail, "hasAttachment") == 1) {
        m_listMails.SetColValue(row, kColumnAttachment, d::kAttachmentImage, true);
      }
    }
  }
  ShowPageText(m_nNow, m_nMax);
}

void CDlgsystemmail::OnMail(const Json::Value& reply) {
  namespace d = dlg_system_mail;
  const int id = jsonget::Int(reply, "id");
  if (CDlgreadmail* reader = OpenReader()) {
    reader->SetSender(d::kSenderKindSystem, HudText(d::kTextSystemSender));
    reader->SetTitle(jsonget::String(reply, "title").c_str());
    reader->SetContent(d::kSenderKindSystem, jsonget::String(reply, "content").c_str());
    reader->SetTime(WORLD_TIME::Zoned(jsonget::Int64(reply, "time")));
    reader->SetMailID(id);
    // Comes after SetContent because attachment icons are inserted at the caret, which by then
    // stands behind the text.
    FillAttachments(*reader, reply);
    reader->SetRevertEnable(false);
    reader->SetVisible(true);
  }
  // Runs even if OpenReader gave nothing: what counts is that the mail has arrived.
  MarkRead(id);
}
