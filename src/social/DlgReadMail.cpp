/*
 * Shows one mail and carries out its buttons. The order of filling matters: Reset empties both
 * edits and forgets the page to return to, SetTitle and SetContent only insert at the caret, and
 * AddAttachMent puts its icons after the text. The sender, title, mail id and attachment ids kept
 * on the way are what the Reply, Delete and Draw handlers use later. Draw talks to the server
 * itself and waits for the result in newNetPackage, while Delete passes the id to the page in
 * m_pSwitchDlg and returns there.
 */
#include "social/DlgReadMail.h"

#include <cstdint>
#include <ctime>
#include <string>

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/SpriteManage.h"
#include "core/SysResManager.h"
#include "core/WorldTime.h"
#include "heroes/HeroRecord.h"
#include "hud/ChatHtml.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "social/ChatGuard.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgreadmail, CDlgreadmail::IDD);

namespace dlg_read_mail {

constexpr int kTextSenderLabel = 57040007;
constexpr int kTextReplyPrefix = 57040006;
constexpr int kTextHeaderPlayer = 53013001;
constexpr int kTextHeaderCorps = 53013101;
constexpr int kTextHeaderAll = 53014401;
constexpr int kTextDrawn = 53013201;
constexpr int kTextAskDelete = 53013601;
// The reply prefix and the title.
constexpr int kTextReplyTitle = 57084012;

// Makes no link check of its own, so SetContent uses it for the client's HudText lines only;
// received text belongs in AppendReceivedMarkup.
void AppendLine(CChatParse& parse, CCtrlEdit& edit, const std::string& utf8) {
  parse.ParseToEditWithUTF8(utf8, edit, CDlgreadmail::kDefaultColour);
  edit.ReplaceWithUTF8("\n", CDlgreadmail::kDefaultColour, 0, nullptr);
}

}  // namespace dlg_read_mail

void AppendReceivedMarkup(CCtrlEdit& edit, const std::string& utf8, unsigned colour) {
  CChatParse* parse = CreateChatParse();
  parse->ParseWithUTF8(utf8, colour);
  CCtrlEdit::Batch batch(edit);  // one layout for the whole text
  for (const structObj& run : parse->GetObjs()) {
    if (!run.text) continue;
    // The href is dereferenced only after its null test. A run that fails any of the three
    // conditions goes to Replace, which keeps its words and colour but drops the target.
    if (run.link && run.href && IsValidChatLinkTarget(*run.href)) {
      edit.ReplaceLink(run.text->c_str(), run.href->c_str(), run.colour, run.colour, 0, nullptr);
    } else {
      edit.Replace(run.text->c_str(), run.colour, 0, nullptr, 0);
    }
  }
  // The runs are read by reference out of the parser, so it may be deleted only after the loop.
  // The loop has no early return, so this line is always reached.
  DeleteChatParse(parse);
}

void CDlgreadmail::DoDataExchange(void* data) {
  // Backgrounds first: controls are laid out in this order, later ones on top.
  DDX_Control(data, IDC_IMG_1004, m_img1004);
  DDX_Control(data, IDC_IMG_1005, m_img1005);
  DDX_Control(data, IDC_IMG_1006, m_img1006);
  DDX_Control(data, IDC_STATIC_SENDER_LABEL, m_stSenderLabel);
  DDX_Control(data, IDC_STATIC_TITLE_LABEL, m_stTitleLabel);
  DDX_Control(data, IDC_STATIC_TIME_LABEL, m_stTimeLabel);
  DDX_Control(data, IDC_STATIC_SENDER, m_stSender);
  DDX_Control(data, IDC_EDIT_TITLE, m_editTitle);
  DDX_Control(data, IDC_EDIT_CONTENT, m_editContent);
  DDX_Control(data, IDC_BTN_DRAW, m_btnDraw);
  DDX_Control(data, IDC_BTN_REPLY, m_btnReply);
  DDX_Control(data, IDC_BTN_DELETE, m_btnDelete);
  DDX_Control(data, IDC_BTN_BACK, m_btnBack);
  DDX_Control(data, IDC_STATIC_TIME, m_stTime);
}

void CDlgreadmail::BindEvent() {
  m_btnDraw.m_OnClick.bind(this, &CDlgreadmail::OnBtnDrawClick);
  m_btnReply.m_OnClick.bind(this, &CDlgreadmail::OnBtnReplyClick);
  m_btnDelete.m_OnClick.bind(this, &CDlgreadmail::OnBtnDeleteClick);
  m_btnBack.m_OnClick.bind(this, &CDlgreadmail::OnBtnBackClick);
}

bool CDlgreadmail::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_editContent.m_bReadOnly = true;
  m_editContent.m_bMultiLine = true;
  m_editContent.RebuildLine(0);
  m_editTitle.m_bReadOnly = true;
  return true;
}

// Undoes what the previous mail's page did to the buttons: sent mail hides Draw and Reply, system
// mail disables Reply. Because it also clears m_pSwitchDlg, SetSwitchDlg has to be called after
// it, or Back would only close the reader.
void CDlgreadmail::Reset() {
  m_pSwitchDlg = nullptr;
  m_stSenderLabel.SetWindowTextWithUTF8(HudText(dlg_read_mail::kTextSenderLabel));
  m_stSender.SetWindowText("");
  m_editTitle.Clear();
  m_editContent.Clear();
  m_stTime.SetWindowText("");
  m_nMailID = -1;
  m_vecAttachments.clear();
  for (CMyUIButton* button : {&m_btnDraw, &m_btnReply, &m_btnDelete, &m_btnBack}) {
    button->ShowWindow(1);
    button->SetStatus(0);
  }
}

void CDlgreadmail::SetSenderLabel(const char* text) { m_stSenderLabel.SetWindowTextWithUTF8(text ? text : ""); }

// The name is kept because Reply passes it on as the receiver. Kind 3 alone gets the system
// colour; other kinds, including the -1 of sent mail, get kSenderColour.
void CDlgreadmail::SetSender(int kind, const char* name) {
  m_strSender = name ? name : "";
  m_stSender.SetWindowTextWithUTF8(m_strSender.c_str());
  m_stSender.m_dwColor = kind == 3 ? kSystemSenderColour : kSenderColour;
}

void CDlgreadmail::SetTitle(const char* text) {
  // Keeps the title as received, markup included, for ReplyTitle; the edit shows the parsed form.
  m_strTitle = text ? text : "";
  AppendReceivedMarkup(m_editTitle, m_strTitle, kDefaultColour);
  // A title longer than its field shows its start, not where the caret
  // ended.
  m_editTitle.SetViewPos({0, 0});
}

void CDlgreadmail::SetContent(int kind, const char* text) {
  if (!text) return;
  CChatParse* parse = CreateChatParse();
  // The three tests build on each other: kind 1 gets the player line and the general line, kind 2
  // the corps line and the general line, kind 3 only the general line, and -1 none.
  if (kind == 1) dlg_read_mail::AppendLine(*parse, m_editContent, HudText(dlg_read_mail::kTextHeaderPlayer));
  if (kind == 2) dlg_read_mail::AppendLine(*parse, m_editContent, HudText(dlg_read_mail::kTextHeaderCorps));
  if (kind >= 0) dlg_read_mail::AppendLine(*parse, m_editContent, HudText(dlg_read_mail::kTextHeaderAll));
  DeleteChatParse(parse);
  AppendReceivedMarkup(m_editContent, text, kDefaultColour);
  m_editContent.ReplaceWithUTF8("\n", kDefaultColour, 0, nullptr);
  m_editContent.SetViewPos({0, 0});
}

// The mail pages pass seconds that already went through WORLD_TIME::Zoned. Zero or less leaves the
// field blank instead of showing a made-up date.
void CDlgreadmail::SetTime(int seconds) {
  if (seconds <= 0) {
    m_stTime.SetWindowText("");
    return;
  }
  m_stTime.SetWindowText(ClockText(seconds, ClockLayout::kMonthDayTime).c_str());
}

void CDlgreadmail::AddAttachMent(int attachmentId, int itemId, int count) {
  (void)count;
  // Has to stay above the early returns: Draw must request the attachment even when the icon
  // sprite is missing.
  m_vecAttachments.push_back(attachmentId);
  CMySprite* sprite = GetSpriteManage()->GetSpriteViaID(kItemIconSprite);
  if (!sprite || !sprite->GetImageObj()) return;
  auto* icon = new CMyUIImage;
  if (!SetSpriteFrame(*icon, sprite, getSysResManager()->GetShopItemIcon(itemId), true)) {
    // An item without an icon frame shows nothing; its id is still drawn.
    delete icon;
    return;
  }
  // Valid only after SetSpriteFrame has succeeded. A source from (64,0) to (128,64) gives an icon
  // of 64 by 64 at the origin.
  const tagRECT& source = icon->m_rcSrc;
  icon->SetClientRect({0, 0, source.right - source.left, source.bottom - source.top});
  // The icons go after the text, where the caret is; a letter longer than
  // its box still opens at its start.
  const K5_POS view = m_editContent.GetViewPos();
  m_editContent.ReplaceWithObj(icon, true);
  m_editContent.ReplaceWithUTF8(" ", kDefaultColour, 0, nullptr);
  m_editContent.SetViewPos(view);
}

std::string CDlgreadmail::ReplyTitle(const std::string& title) {
  return FillTexts(HudText(dlg_read_mail::kTextReplyTitle), {HudText(dlg_read_mail::kTextReplyPrefix), title});
}

// Sends nothing without attachments. Mail 12 with attachments 7 and 9 sends {"id":12,
// "attachmentIDs":[7,9]}; the flag set afterwards lets newNetPackage recognise the answer.
void CDlgreadmail::OnBtnDrawClick() {
  if (m_vecAttachments.empty()) return;
  std::string ids;
  for (int id : m_vecAttachments) {
    if (!ids.empty()) ids += ",";
    ids += std::to_string(id);
  }
  const std::string request =
      "{\"id\":" + std::to_string(m_nMailID) + ", \"attachmentIDs\":[" + ids + "]}";
  getNetDataCenter()->SendOP(kOpDraw, request.c_str());
  m_bDrawPending = true;
}

// The writing page is created under the mailbox, the reader's parent, so without a parent nothing
// happens.
void CDlgreadmail::OnBtnReplyClick() {
  CWndObject* mailbox = GetParent();
  if (!mailbox) return;
  IUI* ui = GetUI();
  const int writing = ui->CreateDialog(kDlgWriting, mailbox->GetHandle());
  if (writing > 0) {
    ui->SetParam(writing, kCodeReceivers, const_cast<char*>(m_strSender.c_str()));
    const std::string title = ReplyTitle(m_strTitle);
    // The pointer is good only until the local string ends with this block, so the writing page
    // must take the text during the call.
    ui->SetParam(writing, kCodeTitle, const_cast<char*>(title.c_str()));
  }
  ui->SetParam(mailbox->GetHandle(), kCodeShow, nullptr);
  SetVisible(false);
}

void CDlgreadmail::OnBtnDeleteClick() { SysMessageBox(HudText(dlg_read_mail::kTextAskDelete), 1, this); }

// Button 1 confirms; any other leaves the reader open, and so does a missing return page. The id
// travels as the pointer value itself, so the receiver must cast it back and never dereference it.
void CDlgreadmail::MessageBoxCallBack(int msgId, int button) {
  (void)msgId;
  if (button != 1 || !m_pSwitchDlg) return;
  m_pSwitchDlg->SetParam(kCodeDeleteOne, reinterpret_cast<void*>(static_cast<intptr_t>(m_nMailID)));
  ShowSwitchDlg();
}

void CDlgreadmail::OnBtnBackClick() { ShowSwitchDlg(); }

void CDlgreadmail::ShowSwitchDlg() {
  SetVisible(false);
  if (m_pSwitchDlg) m_pSwitchDlg->SetVisible(true);
}

void CDlgreadmail::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  // Op 104 also reports the results of other requests; c_op tells which request is being answered.
  if (jsonget::Int(reply, "op") != kOpResult || jsonget::Int(reply, "c_op") != kOpDraw) return;
  // Only the draw's own result ends it: a refusal clears it too, so that a
  // later success of another request does not report the attachments drawn.
  if (!m_bDrawPending) return;
  m_bDrawPending = false;
  if (jsonget::Int(reply, "ret") != 0) return;
  ShowUsrAlertMsg_UTF8(HudText(dlg_read_mail::kTextDrawn));
  m_btnDraw.SetStatus(2);
}

void CDlgreadmail::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  // The source is not examined, so links in the title and in the content act alike.
  if (event == enREFEVENT_LINKCLICKED && data) OnLinkClicked(static_cast<const char*>(data));
}

void CDlgreadmail::OnLinkClicked(const char* target) {
  ChatLinkTarget link;
  if (!ParseChatLinkTarget(target, link)) return;
  int dialog = 0;
  if (link.kind == enCHATLINK_PLAYER) {
    dialog = kDlgPlayer;
  } else if (link.kind == enCHATLINK_HERO) {
    dialog = kDlgHero;
  } else {
    return;
  }
  IUI* ui = GetUI();
  const int handle = ui->CreateDialog(dialog, 0);
  if (handle <= 0) return;
  // The id goes in before the dialog is shown, again as the pointer value. Link kinds other than
  // player and hero have returned above.
  ui->SetParam(handle, kCodeShow, reinterpret_cast<void*>(static_cast<intptr_t>(link.id)));
  ui->SetShow(handle, true, true);
}
