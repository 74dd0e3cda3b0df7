/*
 * Writes a mail to the corps and sends it as one JSON request. CreateSendContent checks the edits,
 * builds m_strRequest and records in m_nState whether it may go out at once, needs a confirmation
 * for the missing title, or must not be sent. OnBtnSendClick and MessageBoxCallBack both act on
 * that state.
 */
#include "nation/DlgCorpsMail.h"

#include <string>

#include "core/INetDataCenter.h"
#include "hud/DlgSysMessageBox.h"
#include "nation/CorpsCommon.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/TString.h"

REGISTER_DIALOG(CDlgCorpsMail, CDlgCorpsMail::IDD);

void CDlgCorpsMail::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgDeco[0]);
  DDX_Control(data, IDC_IMG_TITLE_EDIT, m_imgDeco[1]);
  DDX_Control(data, IDC_IMG_CONTENT_EDIT, m_imgDeco[2]);
  const int labelIds[] = {IDC_STATIC_TITLE, IDC_STATIC_LABEL1, IDC_STATIC_LABEL2, IDC_STATIC_LABEL3,
                          IDC_STATIC_LABEL4};
  for (int k = 0; k < 5; ++k) DDX_Control(data, labelIds[k], m_stLabels[k]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_EDIT_TITLE, m_editTitle);
  DDX_Control(data, IDC_EDIT_CONTENT, m_editContent);
  DDX_Control(data, IDC_BTN_SEND, m_btnSend);
}

void CDlgCorpsMail::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgCorpsMail::OnBtnCloseClick);
  m_btnSend.m_OnClick.bind(this, &CDlgCorpsMail::OnBtnSendClick);
}

bool CDlgCorpsMail::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_editTitle.SetMaxLen(kTitleMost);
  m_editContent.SetMaxLen(kContentMost);
  Reset();
  return true;
}

void CDlgCorpsMail::SetParam(int code, void*) {
  if (code == corps::kCodeOpen) Reset();
}

// Only the edits are emptied; the prepared request and m_nState stay as they are.
void CDlgCorpsMail::Reset() {
  m_editTitle.Clear();
  m_editContent.Clear();
}

void CDlgCorpsMail::CreateSendContent() {
  // Set first so that each early return below leaves a state in which neither sender will use an
  // older m_strRequest.
  m_nState = kNothingReady;
  const std::string& content = m_editContent.GetText();
  if (content.empty()) {
    corps::Alert(kTextNoContent);
    return;
  }
  const std::string title = CTString::GB2UTF8(m_editTitle.GetText().c_str());
  // Escaped, never cut: a mail too long for one request is not sent and
  // the texts stay for the player to shorten.
  const std::string request = "{\"title\":\"" + CRVLog::JsonEscape(title) + "\",\"content\":\"" +
                              CRVLog::JsonEscape(CTString::GB2UTF8(content.c_str())) + "\"}";
  // The size is taken after UTF-8 conversion and escaping, so a text within the edit's limit can
  // still be too long here.
  if (request.size() > corps::kMaxRequest) {
    corps::AlertTooLong(m_editContent.GetMaxLen());
    return;
  }
  m_strRequest = request;
  m_nState = title.empty() ? kNoTitle : kReady;
  // Without a title the mail waits for the player's answer, and MessageBoxCallBack sends it.
  if (m_nState == kNoTitle) SysMessageBox(corps::Text(kTextNoTitleAsk), 1, this);
}

void CDlgCorpsMail::OnBtnSendClick() {
  CreateSendContent();
  if (m_nState == kReady) getNetDataCenter()->SendOP(kOpCorpsMail, m_strRequest.c_str());
}

void CDlgCorpsMail::MessageBoxCallBack(int, int button) {
  if (button == 1 && (m_nState == kNoTitle || m_nState == kReady)) {
    // What goes out is the request built when send was pressed, not the present text of the edits.
    getNetDataCenter()->SendOP(kOpCorpsMail, m_strRequest.c_str());
  }
}

void CDlgCorpsMail::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  // On any other reply the texts stay in the edits, so the player can try again.
  if (!corps::Succeeded(reply, kOpCorpsMail)) return;
  corps::Alert(kTextSent);
  Reset();
}
