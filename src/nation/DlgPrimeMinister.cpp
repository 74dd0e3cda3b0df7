/*
 * Loads the minister's record from the server and shows it, and sends an impeachment after a
 * confirmation. The record is asked on creation and again on showing while m_bLoaded is false. A
 * reply sets that flag, and the reset code from SetParam clears it, so the next showing fetches
 * fresh data.
 */
#include "nation/DlgPrimeMinister.h"

#include "hud/ChatHtml.h"
#include "nation/OfficesCommon.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgPrimeMinister, CDlgPrimeMinister::IDD);

void CDlgPrimeMinister::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_DECO1, m_imgDeco[0]);
  DDX_Control(data, IDC_IMG_DECO2, m_imgDeco[1]);
  DDX_Control(data, IDC_IMG_DECO3, m_imgDeco[2]);
  DDX_Control(data, IDC_IMG_DECO4, m_imgDeco[3]);
  DDX_Control(data, IDC_IMG_HEAD, m_imgHead);
  DDX_Control(data, IDC_STATIC_LABEL1, m_stLabel[0]);
  DDX_Control(data, IDC_STATIC_LABEL2, m_stLabel[1]);
  DDX_Control(data, IDC_STATIC_LABEL3, m_stLabel[2]);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_TIPS, m_stTips);
  DDX_Control(data, IDC_STATIC_LEFT, m_stLeft);
  DDX_Control(data, IDC_STATIC_RIGHT, m_stRight);
  DDX_Control(data, IDC_EDIT_DESC, m_editDesc);
  DDX_Control(data, IDC_BTN_IMPEACH, m_btnImpeach);
}

void CDlgPrimeMinister::BindEvent() { m_btnImpeach.m_OnClick.bind(this, &CDlgPrimeMinister::OnBtnDelateClick); }

bool CDlgPrimeMinister::OnInitDialog() {
  CMyDialog::OnInitDialog();
  offices::Send(kOpMinister, "");
  m_editDesc.Clear();
  m_editDesc.m_bReadOnly = true;
  m_editDesc.m_bMultiLine = true;
  return true;
}

// Once a reply has arrived, showing the page again sends nothing until a reset.
void CDlgPrimeMinister::DoShow(bool show) {
  if (show && !m_bLoaded) offices::Send(kOpMinister, "");
}

void CDlgPrimeMinister::SetParam(int code, void* data) {
  // Only the reset code with null data counts as a reset; the same code with data is ignored.
  if (code != offices::kCodeReset || data) return;
  m_bLoaded = false;
  SetVisible(false);
}

void CDlgPrimeMinister::OnBtnDelateClick() { offices::Ask(offices::Text(kTextAsk), this); }

void CDlgPrimeMinister::MessageBoxCallBack(int, int button) {
  if (button == 1) offices::Send(kOpImpeach, "");
}

void CDlgPrimeMinister::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  // A successful impeachment only raises the alert; the record on the page stays as it was.
  if (offices::Succeeded(reply, kOpImpeach)) {
    offices::Alert(kTextImpeached);
    return;
  }
  if (jsonget::Int(reply, "op") != kOpMinisterReply) return;
  m_bLoaded = true;
  // Status 2 disables the button when the record's id is the player's own, so a minister cannot
  // impeach himself from here; another id gives status 0.
  m_btnImpeach.SetStatus(jsonget::Int(reply, "id") == offices::OwnUserId() ? 2 : 0);
  m_stName.SetWindowTextWithUTF8(jsonget::String(reply, "name").c_str());
  m_stTips.SetWindowTextWithUTF8(jsonget::String(reply, "tips").c_str());
  m_stLeft.SetWindowTextWithUTF8(jsonget::String(reply, "leftSima").c_str());
  m_stRight.SetWindowTextWithUTF8(jsonget::String(reply, "rightSima").c_str());
  // Cleared before parsing, so a second reply starts from an empty field, and the field stays
  // empty if no parser can be made.
  m_editDesc.Clear();
  if (CChatParse* parser = CreateChatParse()) {
    parser->ParseToEditWithUTF8(offices::Text(kTextDesc), m_editDesc, offices::kDefaultColour);
    // The parser comes from CreateChatParse and must go back through DeleteChatParse.
    DeleteChatParse(parser);
  }
  // Puts the view back at the top after the text has been filled in.
  m_editDesc.SetViewPos(K5_POS{0, 0});
  offices::ShowHead(m_imgHead, jsonget::Int(reply, "iconID"));
}
