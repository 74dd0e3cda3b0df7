/*
 * Builds one mail request from the receiver, title and content edits and sends it to the server. A
 * click on Send runs CreateSendContent, which checks the edits, stores the finished JSON text in
 * m_strPrepared and records in m_nSendStage how far it got. With a title the text goes out at
 * once. Without one it waits for the confirmation box, and MessageBoxCallBack sends the stored
 * text. A successful answer empties the three edits and asks for the list of sent mail, while a
 * failed one leaves them as typed.
 */
#include "social/DlgWritingMail.h"

#include <string>

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/net/GameFrame.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "social/ChatGuard.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/TString.h"

REGISTER_DIALOG(CDlgwritingmail, CDlgwritingmail::IDD);

namespace dlg_writing_mail {

constexpr int kTextNoReceiver = 53014101;
constexpr int kTextNoContent = 53014001;
constexpr int kTextNoTitle = 53014201;
constexpr int kTextSent = 53013901;
constexpr int kTextTooLong = 53025801;
// The longest request text one frame carries.
constexpr size_t kMaxRequest = CGameFrame::kBodyCapacity - 2;

// Compares with fixed characters instead of calling isspace, which is undefined for the negative
// char values that UTF-8 bytes can have.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A typed text as UTF-8 that the reader shows as text, escaped for a JSON
// string.
std::string TypedText(const std::string& gb18030) {
  // Escaping has to come last: the second byte of a GB18030 character can equal a backslash, so
  // escaping before the conversion could break a character in two.
  return CRVLog::JsonEscape(CTString::GB2UTF8(NeutraliseChatText(gb18030).c_str()));
}

}  // namespace dlg_writing_mail

void CDlgwritingmail::DoDataExchange(void* data) {
  // Backgrounds first: controls are laid out in this order, later ones on top.
  DDX_Control(data, IDC_IMG_1006, m_img1006);
  DDX_Control(data, IDC_IMG_1007, m_img1007);
  DDX_Control(data, IDC_IMG_1008, m_img1008);
  DDX_Control(data, IDC_STATIC_RECEIVER_LABEL, m_stReceiverLabel);
  DDX_Control(data, IDC_STATIC_TITLE_LABEL, m_stTitleLabel);
  DDX_Control(data, IDC_STATIC_CONTENT_LABEL, m_stContentLabel);
  DDX_Control(data, IDC_EDIT_RECEIVERS, m_editReceivers);
  DDX_Control(data, IDC_EDIT_TITLE, m_editTitle);
  DDX_Control(data, IDC_EDIT_CONTENT, m_editContent);
  DDX_Control(data, IDC_STATIC_HINT, m_stHint);
  DDX_Control(data, IDC_BTN_1013, m_btn1013);
  DDX_Control(data, IDC_BTN_1014, m_btn1014);
  DDX_Control(data, IDC_BTN_1015, m_btn1015);
  DDX_Control(data, IDC_BTN_SEND, m_btnSend);
}

void CDlgwritingmail::BindEvent() {
  m_btn1013.m_OnClick.bind(this, &CDlgwritingmail::OnBtn1013Click);
  m_btn1014.m_OnClick.bind(this, &CDlgwritingmail::OnBtn1014Click);
  m_btn1015.m_OnClick.bind(this, &CDlgwritingmail::OnBtn1015Click);
  m_btnSend.m_OnClick.bind(this, &CDlgwritingmail::OnBtnSendClick);
}

// The value must be a zero-terminated UTF-8 string. Null and unknown codes leave the edits as they
// are.
void CDlgwritingmail::SetParam(int code, void* data) {
  if (!data) return;
  const char* utf8 = static_cast<const char*>(data);
  if (code == kCodeReceivers) {
    m_editReceivers.SetWindowTextWithUTF8(utf8);
  } else if (code == kCodeTitle) {
    m_editTitle.SetWindowTextWithUTF8(utf8);
  }
}

std::vector<std::string> CDlgwritingmail::SplitReceivers(const std::string& utf8) {
  std::vector<std::string> names;
  size_t start = 0;
  // The "<=" lets the piece after the last ";" be handled too, even an empty one. "Ann; Bob;;" has
  // 10 bytes and gives the ranges 0-3, 4-8, 9-9 and 10-10: the second is trimmed to 5-8, the last
  // two are empty and dropped, and start becomes 11, which ends the loop.
  while (start <= utf8.size()) {
    size_t end = utf8.find(';', start);
    if (end == std::string::npos) end = utf8.size();
    size_t first = start;
    size_t last = end;
    while (first < last && dlg_writing_mail::IsBlank(utf8[first])) ++first;
    while (last > first && dlg_writing_mail::IsBlank(utf8[last - 1])) --last;
    if (last > first) names.push_back(utf8.substr(first, last - first));
    start = end + 1;
  }
  return names;
}

// The number put into the message is the length limit of the content edit, whereas the check that
// leads here measures the whole request in bytes.
void CDlgwritingmail::AlertTooLong() {
  std::string text;
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(
      dlg_writing_mail::kTextTooLong, {std::to_string(m_editContent.GetMaxLen())}, text);
  ShowUsrAlertMsg_UTF8(text.c_str());
}

void CDlgwritingmail::CreateSendContent() {
  namespace d = dlg_writing_mail;
  // Cleared before the checks, so that an attempt that fails leaves nothing to send, even if a
  // confirmation box from an earlier click is still open and gets answered.
  m_nSendStage = kStageNone;
  m_strPrepared.clear();
  const std::vector<std::string> names = SplitReceivers(CTString::GB2UTF8(m_editReceivers.GetText().c_str()));
  if (names.empty()) {
    ShowUsrAlertMsg_UTF8(HudText(d::kTextNoReceiver));
    return;
  }
  if (m_editContent.GetText().empty()) {
    ShowUsrAlertMsg_UTF8(HudText(d::kTextNoContent));
    return;
  }
  const bool titled = !m_editTitle.GetText().empty();
  std::string request = "{\"receiver\":[";
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) request += ",";
    request += "\"" + CRVLog::JsonEscape(names[i]) + "\"";
  }
  request += "],\"title\":\"" + (titled ? d::TypedText(m_editTitle.GetText()) : std::string()) + "\",\"content\":\"" +
             d::TypedText(m_editContent.GetText()) + "\"}";
  // Measured on the finished text, because escaping and the conversion to UTF-8 change the length
  // of what was typed.
  if (request.size() > d::kMaxRequest) {
    AlertTooLong();
    return;
  }
  m_strPrepared = request;
  // The text and the stage are both stored before the box opens, since its callback relies on
  // them.
  m_nSendStage = titled ? kStageTitle : kStageContent;
  if (!titled) m_nTitleBox = SysMessageBox(HudText(d::kTextNoTitle), 1, this);
}

void CDlgwritingmail::OnBtnSendClick() {
  CreateSendContent();
  // The untitled case stops at kStageContent and is left to MessageBoxCallBack, so one click
  // cannot send the same mail twice.
  if (m_nSendStage == kStageTitle) getNetDataCenter()->SendOP(kOpSend, m_strPrepared.c_str());
}

// The id tells this page's box from others. It is reset before sending, so a second callback for
// the same box does nothing. The text sent is the one prepared at the click, not what the edits
// hold now.
void CDlgwritingmail::MessageBoxCallBack(int msgId, int button) {
  if (msgId != m_nTitleBox) return;
  m_nTitleBox = -1;
  if (button == 1 && m_nSendStage >= kStageContent) getNetDataCenter()->SendOP(kOpSend, m_strPrepared.c_str());
}

void CDlgwritingmail::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  // Answers to different requests share kOpResult, so c_op must name the send request as well.
  if (jsonget::Int(reply, "op") != kOpResult || jsonget::Int(reply, "c_op") != kOpSend ||
      jsonget::Int(reply, "ret") != 0) {
    return;
  }
  ShowUsrAlertMsg_UTF8(HudText(dlg_writing_mail::kTextSent));
  m_editReceivers.Clear();
  m_editTitle.Clear();
  m_editContent.Clear();
  getNetDataCenter()->SendOP(kOpSentList, nullptr);
}
