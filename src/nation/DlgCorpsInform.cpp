/*
 * Shows one corps chosen by id and lets the player apply to join it. SetParam empties the card,
 * stores the id and sends the request; OnCorps fills the card only if the reply carries that id.
 * m_nCorpsId ties these steps together: zero means no corps, and then replies are ignored and the
 * join button sends nothing.
 */
#include "nation/DlgCorpsInform.h"

#include <cstdint>
#include <string>

#include "core/INetDataCenter.h"
#include "heroes/HeroRecord.h"
#include "nation/CorpsCommon.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgCorpsInform, CDlgCorpsInform::IDD);

void CDlgCorpsInform::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  for (int i = 0; i < kPanels; ++i) DDX_Control(data, IDC_IMG_PANEL1 + i, m_imgPanels[i]);
  DDX_Control(data, IDC_IMG_HEAD, m_imgHead);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  for (int i = 0; i < kLabels; ++i) DDX_Control(data, IDC_STATIC_LABEL1 + i, m_stLabels[i]);
  DDX_Control(data, IDC_STATIC_MASTER_TOP, m_stMasterTop);
  DDX_Control(data, IDC_STATIC_MASTER, m_stMaster);
  DDX_Control(data, IDC_STATIC_MEMBERS, m_stMembers);
  DDX_Control(data, IDC_STATIC_DECLARATION, m_stDeclaration);
  DDX_Control(data, IDC_BTN_JOIN, m_btnJoin);
}

void CDlgCorpsInform::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgCorpsInform::OnBtnCloseClick);
  m_btnJoin.m_OnClick.bind(this, &CDlgCorpsInform::OnBtnJoinClick);
}

bool CDlgCorpsInform::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_stDeclaration.m_bMultiLine = true;
  Reset();
  return true;
}

// Brings the card back to its empty state, at creation, before each opening and on a plain result
// for the corps request.
void CDlgCorpsInform::Reset() {
  for (CCtrlStatic* st : {&m_stName, &m_stMasterTop, &m_stMaster, &m_stMembers, &m_stDeclaration}) {
    st->SetWindowText("");
  }
  m_imgHead.SetVisible(false);
  // No corps, nothing to join until the card is filled.
  m_btnJoin.SetStatus(enSTATUS_DISABLED);
  m_nCorpsId = 0;
}

void CDlgCorpsInform::SetParam(int code, void* data) {
  if (code != corps::kCodeOpen) return;
  // This has to come before the id is stored, because Reset sets m_nCorpsId to zero.
  Reset();
  BindToFront();
  SetVisible(true);
  // The pointer value is itself the corps id, not an address. It is stored before sending so that
  // OnCorps can compare: if the card is opened on 42 and then on 57, a late reply about 42 is
  // dropped.
  m_nCorpsId = static_cast<int>(reinterpret_cast<intptr_t>(data));
  getNetDataCenter()->SendOP(corps::kOpCorps, ("{\"id\":" + std::to_string(m_nCorpsId) + "}").c_str());
}

void CDlgCorpsInform::OnCorps(const Json::Value& reply) {
  // The corps window asks for the own corps with the same request: only
  // the corps this card was opened on fills it.
  if (m_nCorpsId == 0 || jsonget::Int(reply, "id") != m_nCorpsId) return;
  m_stName.SetWindowTextWithUTF8(jsonget::String(reply, "name").c_str());
  const std::string master = jsonget::String(reply, "masterUserName");
  m_stMaster.SetWindowTextWithUTF8(master.c_str());
  m_stMasterTop.SetWindowTextWithUTF8(master.c_str());
  const std::string members =
      std::to_string(jsonget::Int(reply, "userNum")) + "/" + std::to_string(jsonget::Int(reply, "userNumMax"));
  m_stMembers.SetWindowTextWithUTF8(members.c_str());
  m_stDeclaration.SetWindowTextWithUTF8(jsonget::String(reply, "declaration").c_str());
  // All three conditions must hold. Own nation, not the own corps and own corps id 0 enable the
  // button; with own corps id 12 it stays disabled.
  const bool mayJoin = jsonget::Int(reply, "isSelfNation") == 1 && jsonget::Int(reply, "isSelfCorps") == 0 &&
                       corps::OwnCorpsId() < 1;
  m_btnJoin.SetStatus(mayJoin ? enSTATUS_NORMAL : enSTATUS_DISABLED);
  // Reset hid the picture, so it appears only when the master's frame could be set; otherwise the
  // place stays empty.
  if (SetSpriteFrame(m_imgHead, HeroSpriteOf(corps::kSpriteHeads), jsonget::Int(reply, "masterIcon"), true)) {
    m_imgHead.SetVisible(true);
  }
}

void CDlgCorpsInform::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  switch (jsonget::Int(reply, "op")) {
    case corps::kOpCorpsReply: OnCorps(reply); break;
    case corps::kOpResult:
      // This also zeroes the id, so corps replies are ignored until the card is opened again.
      if (corps::IsResultOf(reply, corps::kOpCorps)) Reset();
      // A successful join request only brings up the message; the card keeps its contents.
      if (corps::Succeeded(reply, corps::kOpJoin)) corps::Alert(corps::kTextApplied);
      break;
    default: break;
  }
}

void CDlgCorpsInform::OnBtnJoinClick() {
  if (m_nCorpsId != 0) corps::SendJoin(m_nCorpsId);
}
