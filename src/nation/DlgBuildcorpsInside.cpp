/*
 * Keeps a page about the player's own corps in step with the server. Showing the page while
 * nothing is loaded sends a corps request; the reply comes back through newNetPackage to OnCorps,
 * which fills the texts, keeps id and name for publishing, and enables either the master's buttons
 * or the leave button. Leaving and disbanding go through a confirmation box and inviting through
 * an input box, and the local state changes only when OnResult sees the server accept.
 */
#include "nation/DlgBuildcorpsInside.h"

#include <cstdint>

#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "heroes/HeroRecord.h"
#include "hud/ChatPublish.h"
#include "hud/DlgSysMessageBox.h"
#include "nation/CorpsCommon.h"
#include "nation/DlgBuildcorps.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/TString.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgbuildcorpsinside, CDlgbuildcorpsinside::IDD);

void CDlgbuildcorpsinside::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_PANEL, m_imgPanel);
  DDX_Control(data, IDC_IMG_HEAD_FRAME, m_imgHeadFrame);
  DDX_Control(data, IDC_IMG_HEAD, m_imgHead);
  DDX_Control(data, IDC_BTN_MAIL, m_btnMail);
  DDX_Control(data, IDC_BTN_POSTS, m_btnPosts);
  DDX_Control(data, IDC_BTN_LEAVE, m_btnLeave);
  DDX_Control(data, IDC_BTN_DISBAND, m_btnDisband);
  DDX_Control(data, IDC_BTN_INVITE, m_btnInvite);
  DDX_Control(data, IDC_BTN_PUBLISH, m_btnPublish);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_LABEL_MASTER, m_stLabelMaster);
  DDX_Control(data, IDC_STATIC_MASTER_TOP, m_stMasterTop);
  DDX_Control(data, IDC_STATIC_LABEL_MEMBERS, m_stLabelMembers);
  DDX_Control(data, IDC_STATIC_MASTER, m_stMaster);
  DDX_Control(data, IDC_STATIC_LABEL_DECLARATION, m_stLabelDeclaration);
  DDX_Control(data, IDC_STATIC_MEMBERS, m_stMembers);
  DDX_Control(data, IDC_STATIC_DECLARATION, m_stDeclaration);
}

void CDlgbuildcorpsinside::BindEvent() {
  m_btnMail.m_OnClick.bind(this, &CDlgbuildcorpsinside::OnBtnMailClick);
  m_btnPosts.m_OnClick.bind(this, &CDlgbuildcorpsinside::OnBtnPostsClick);
  m_btnLeave.m_OnClick.bind(this, &CDlgbuildcorpsinside::OnBtnLeaveClick);
  m_btnDisband.m_OnClick.bind(this, &CDlgbuildcorpsinside::OnBtnDisbandClick);
  m_btnInvite.m_OnClick.bind(this, &CDlgbuildcorpsinside::OnBtnInviteClick);
  m_btnPublish.m_OnClick.bind(this, &CDlgbuildcorpsinside::OnBtnPublishClick);
}

bool CDlgbuildcorpsinside::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_stDeclaration.m_bMultiLine = true;
  return true;
}

void CDlgbuildcorpsinside::DoShow(bool show) {
  // The request has no body, which asks for the player's own corps. Until a reply has set
  // m_bLoaded, each showing asks again; afterwards the page shows what it has until SetParam
  // clears the flag.
  if (show && !m_bLoaded) getNetDataCenter()->SendOP(corps::kOpCorps, nullptr);
}

void CDlgbuildcorpsinside::SetParam(int code, void* data) {
  if (code != corps::kCodeOpen || data) return;
  m_bLoaded = false;
  SetVisible(false);
}

// Only the value texts are blanked; the label controls keep theirs. m_bLoaded, the corps id and
// the stored name are not touched.
void CDlgbuildcorpsinside::ClearTexts() {
  for (CCtrlStatic* st : {&m_stName, &m_stMaster, &m_stMasterTop, &m_stMembers, &m_stDeclaration}) {
    st->SetWindowText("");
  }
}

void CDlgbuildcorpsinside::OnCorps(const Json::Value& reply) {
  // A card asked for another corps: not this page's.
  if (jsonget::Int(reply, "isSelfCorps") == 0) return;
  m_bLoaded = true;
  m_nCorpsId = jsonget::Int(reply, "id");
  m_strName = jsonget::String(reply, "name");
  USER_INFO& self = Vela_GLOBAL_DATA::s_CurUser;
  // The corps id in the shared user record follows the reply, but only when the reply also marks
  // the corps as one of the player's own nation.
  if (jsonget::Int(reply, "isSelfNation") != 0 && self.iCorpsID != m_nCorpsId) self.iCorpsID = m_nCorpsId;
  m_stName.SetWindowTextWithUTF8(m_strName.c_str());
  const std::string master = jsonget::String(reply, "masterUserName");
  m_stMaster.SetWindowTextWithUTF8(master.c_str());
  m_stMasterTop.SetWindowTextWithUTF8(master.c_str());
  // With userNum 12 and userNumMax 50 this gives "12/50".
  const std::string members =
      std::to_string(jsonget::Int(reply, "userNum")) + "/" + std::to_string(jsonget::Int(reply, "userNumMax"));
  m_stMembers.SetWindowTextWithUTF8(members.c_str());
  m_stDeclaration.SetWindowTextWithUTF8(jsonget::String(reply, "declaration").c_str());

  // The master gets mail, posts, disband, invite and publish but cannot leave; for a plain member
  // it is the other way round, so leave is the one button enabled.
  const bool isMaster = jsonget::Int(reply, "masterID") == corps::OwnUserId();
  const int masterStatus = isMaster ? enSTATUS_NORMAL : enSTATUS_DISABLED;
  for (CMyUIButton* button : {&m_btnMail, &m_btnPosts, &m_btnDisband, &m_btnInvite, &m_btnPublish}) {
    button->SetStatus(masterStatus);
  }
  m_btnLeave.SetStatus(isMaster ? enSTATUS_DISABLED : enSTATUS_NORMAL);
  // The page may lie several levels below the corps window, so the parents are climbed until one
  // has that type. The 1 or 0 for master travels as the pointer value itself and must not be
  // dereferenced.
  for (CWndObject* p = GetParent(); p; p = p->GetParent()) {
    if (auto* host = dynamic_cast<CDlgbuildcorps*>(p)) {
      host->SetParam(corps::kCodeOpen, reinterpret_cast<void*>(static_cast<intptr_t>(isMaster ? 1 : 0)));
      break;
    }
  }
  SetSpriteFrame(m_imgHead, HeroSpriteOf(corps::kSpriteHeads), jsonget::Int(reply, "masterIcon"), true);
}

void CDlgbuildcorpsinside::CloseWindow() {
  for (CWndObject* p = GetParent(); p; p = p->GetParent()) {
    if (auto* host = dynamic_cast<CDlgbuildcorps*>(p)) {
      host->OnBtnCloseClick();
      return;
    }
  }
  // Reached only when no corps window is found among the parents; then the page hides just itself.
  SetVisible(false);
}

void CDlgbuildcorpsinside::OnResult(const Json::Value& reply) {
  // A reply without an integer ret is dropped here, so that it cannot pass for ret 0, which means
  // success.
  if (!jsonget::as::IsInt(reply, "ret") || jsonget::Int(reply, "ret") != 0) return;
  switch (jsonget::Int(reply, "c_op")) {
    case corps::kOpDisband:
    case corps::kOpLeave:
      corps::Alert(jsonget::Int(reply, "c_op") == corps::kOpDisband ? kTextDisbanded : kTextLeft);
      // The shared record loses the corps before the window closes, so nothing reading it during
      // the closing still finds the old id.
      Vela_GLOBAL_DATA::s_CurUser.iCorpsID = 0;
      CloseWindow();
      break;
    // The corps data itself arrives as kOpCorpsReply. A plain result for that request blanks the
    // texts and leaves m_bLoaded alone, so a page not yet loaded asks again at its next showing.
    case corps::kOpCorps: ClearTexts(); break;
    case corps::kOpInvite:
      corps::Alert(kTextInvited);
      getNetDataCenter()->SendOP(corps::kOpMembers, nullptr);
      break;
    default: break;
  }
}

void CDlgbuildcorpsinside::newNetPackage(void* packet) {
  if (!packet) return;
  // The packet must point to a Json::Value; it is only read here, and not kept after the call.
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  switch (jsonget::Int(reply, "op")) {
    case corps::kOpCorpsReply: OnCorps(reply); break;
    case corps::kOpResult: OnResult(reply); break;
    default: break;
  }
}

void CDlgbuildcorpsinside::OnBtnMailClick() {
  const int handle = GetUI()->CreateDialog(corps::kDlgMail, 0);
  if (handle <= 0) return;
  GetUI()->SetParam(handle, corps::kCodeOpen, nullptr);
  GetUI()->SetShow(handle, true, true);
}

void CDlgbuildcorpsinside::OnBtnPostsClick() { corps::ShowInFront(corps::kDlgPosts); }

void CDlgbuildcorpsinside::OnBtnLeaveClick() {
  // Both ids are cleared so that at most one question counts. If disband box 7 is still open when
  // leave opens box 9, a later answer to 7 matches neither id and sends nothing.
  m_nDisbandBox = m_nLeaveBox = -1;
  m_nLeaveBox = SysMessageBox(corps::Text(kTextLeaveAsk), 1, this);
}

void CDlgbuildcorpsinside::OnBtnDisbandClick() {
  m_nDisbandBox = m_nLeaveBox = -1;
  m_nDisbandBox = SysMessageBox(corps::Text(kTextDisbandAsk), 1, this);
}

void CDlgbuildcorpsinside::MessageBoxCallBack(int msgId, int button) {
  // Button 1 is the confirmation; any other answer sends nothing.
  if (button != 1) return;
  if (msgId == m_nDisbandBox) {
    getNetDataCenter()->SendOP(corps::kOpDisband, nullptr);
  } else if (msgId == m_nLeaveBox) {
    getNetDataCenter()->SendOP(corps::kOpLeave, nullptr);
  }
}

CDlgEditInput2* CDlgbuildcorpsinside::InputBox() {
  const int handle = GetUI()->CreateDialog(corps::kDlgEditInput2, 0);
  // Gives null when the dialog is absent or of another type, so callers must check the result.
  return dynamic_cast<CDlgEditInput2*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
}

void CDlgbuildcorpsinside::OnBtnInviteClick() {
  CDlgEditInput2* box = InputBox();
  if (!box) return;
  box->SetInputCallBack(this);
  box->SetIntroContent(corps::Text(kTextInviteIntro));
  GetUI()->ShowModalDlg(box->GetHandle());
}

void CDlgbuildcorpsinside::OnBtnPublishClick() {
  // Name and id are those stored by the last reply OnCorps accepted.
  PublishDirectWithUTF8(enPUBLISH_CORPS, m_strName.c_str(), m_nCorpsId);
}

std::string CDlgbuildcorpsinside::InviteBody(const std::string& utf8Name) {
  // Escaping keeps a quote or backslash in the name from ending the JSON string early. The name Li
  // gives {"name":"Li"}.
  return "{\"name\":\"" + CRVLog::JsonEscape(utf8Name) + "\"}";
}

bool CDlgbuildcorpsinside::OnInputFinished(const char* text) {
  if (!text || !*text) return false;
  const std::string body = InviteBody(CTString::GB2UTF8(text));
  // The limit applies to the finished body, since conversion to UTF-8 and escaping can both
  // lengthen the text: a two-byte GB18030 character may need three bytes, and a quote becomes two
  // characters.
  if (body.size() > corps::kMaxRequest) {
    // Never cut: the box stays open for the player to shorten the name.
    int most = static_cast<int>(corps::kMaxRequest - InviteBody("").size());
    if (CDlgEditInput2* box = InputBox()) {
      // The box's own limit, when it has one, replaces the figure computed from the request size,
      // which is kMaxRequest less the 11 characters of {"name":""}.
      if (box->m_editInput.GetMaxLen() > 0) most = box->m_editInput.GetMaxLen();
    }
    corps::AlertTooLong(most);
    return false;
  }
  getNetDataCenter()->SendOP(corps::kOpInvite, body.c_str());
  return true;
}
