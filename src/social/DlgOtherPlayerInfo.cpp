/*
 * Shows the record of one player and starts actions on him. SetParam stores the user id, clears
 * the old texts and sends the request; newNetPackage passes the answer to OnReply, which fills the
 * controls and keeps the id, name and rights. The buttons work from those three kept values, not
 * from the displayed texts. Friend, black list and invitation first ask through a message box, and
 * MessageBoxCallBack sends the request once it is confirmed. Chat, mail and rights open other
 * dialogs and hand them the values through SetParam.
 */
#include "social/DlgOtherPlayerInfo.h"

#include <cstdint>
#include <string>

#include "core/GameApp.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/SpriteManage.h"
#include "heroes/HeroRecord.h"
#include "hud/ChatPublish.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "social/UserIDMgr.h"
#include "ui/DlgRegistry.h"
#include "ui/GeoHelpers.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgOtherPlayerInfo, CDlgOtherPlayerInfo::IDD);

// Ids 1002, 1004, 1007 and 1012 are left out because those controls have members of their own. The
// count must stay equal to kDecorations, which also sizes m_imgDecor.
const int CDlgOtherPlayerInfo::kDecorationIds[kDecorations] = {1001, 1003, 1005, 1006, 1008, 1009,
                                                               1010, 1011, 1013, 1014, 1015};
const int CDlgOtherPlayerInfo::kLabelIds[kLabels] = {1016, 1018, 1022, 1024, 1026, 1028, 1030,
                                                     1032, 1034, 1036, 1038, 1040, 1042, 1044};

namespace dlg_other_player_info {

constexpr int kTextRights = 57040011;
// The defections a player made, after its label: the own profile's
// "times left" (and the tab before it) read "Defections: 1    times left".
constexpr int kTextQuisle = 57060108;
constexpr int kTextPrivate = 57040039;
constexpr int kTextNobilityBase = 32000000;
constexpr int kNobilityName = 2;
constexpr int kNobilityNote = 8;
constexpr int kTextAskFriend = 53009801;
constexpr int kTextAskBlack = 53009901;
constexpr int kTextAskInvite = 53010001;
constexpr int kTextAdded = 53010101;
constexpr int kTextInvited = 53038101;
// These are the same list types that CDlgManInfo sends when it asks for its friends page (0) and
// its black list page (1).
constexpr int kTypeFriend = 0;
constexpr int kTypeBlack = 1;

void SetNumber(CCtrlStatic& label, const Json::Value& reply, const char* key) {
  label.SetWindowText(std::to_string(jsonget::Int(reply, key)).c_str());
}

// Carries a plain number in the void* argument of SetParam. Going through intptr_t makes the
// widening to pointer size explicit; the receiver must cast it back and never dereference it.
// SetParam below does that with the user id.
void* IntParam(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }

}  // namespace dlg_other_player_info

void CDlgOtherPlayerInfo::DoDataExchange(void* data) {
  // The pictures are bound first because later controls are laid out on top of earlier ones.
  for (int i = 0; i < kDecorations; ++i) DDX_Control(data, kDecorationIds[i], m_imgDecor[i]);
  for (int i = 0; i < kLabels; ++i) DDX_Control(data, kLabelIds[i], m_stLabels[i]);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_IMG_PICTURE, m_imgPicture);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_NATION, m_stNation);
  DDX_Control(data, IDC_BTN_NOBILITY, m_btnNobility);
  DDX_Control(data, IDC_STATIC_NOBILITY, m_stNobility);
  DDX_Control(data, IDC_STATIC_DROIT, m_stDroit);
  DDX_Control(data, IDC_STATIC_CORPS, m_stCorps);
  DDX_Control(data, IDC_STATIC_CORPS_RESOURCE, m_stCorpsResource);
  DDX_Control(data, IDC_STATIC_OFFICIAL, m_stOfficial);
  DDX_Control(data, IDC_STATIC_CORPS_POST, m_stCorpsPost);
  DDX_Control(data, IDC_STATIC_TRIBUTE, m_stTribute);
  DDX_Control(data, IDC_STATIC_DEVELOP, m_stDevelop);
  DDX_Control(data, IDC_STATIC_BUILD, m_stBuild);
  DDX_Control(data, IDC_STATIC_PRESTIGE_LV, m_stPrestigeLv);
  DDX_Control(data, IDC_STATIC_PRESTIGE, m_stPrestige);
  DDX_Control(data, IDC_STATIC_MARTIAL, m_stMartial);
  DDX_Control(data, IDC_STATIC_QUISLE, m_stQuisle);
  DDX_Control(data, IDC_STATIC_DESC, m_stDesc);
  DDX_Control(data, IDC_BTN_PUBLISH, m_btnPublish);
  DDX_Control(data, IDC_BTN_PRIVATE, m_btnPrivate);
  DDX_Control(data, IDC_BTN_MAIL, m_btnMail);
  DDX_Control(data, IDC_BTN_FRIEND, m_btnFriend);
  DDX_Control(data, IDC_BTN_BLACK, m_btnBlack);
  DDX_Control(data, IDC_BTN_INVITE, m_btnInvite);
  DDX_Control(data, IDC_BTN_RIGHTS, m_btnRights);
}

void CDlgOtherPlayerInfo::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgOtherPlayerInfo::OnBtnCloseClick);
  m_btnNobility.m_OnClick.bind(this, &CDlgOtherPlayerInfo::OnBtnNobilityClick);
  m_btnPublish.m_OnClick.bind(this, &CDlgOtherPlayerInfo::OnBtnPublishClick);
  m_btnPrivate.m_OnClick.bind(this, &CDlgOtherPlayerInfo::OnBtnPrivateClick);
  m_btnMail.m_OnClick.bind(this, &CDlgOtherPlayerInfo::OnBtnMailClick);
  m_btnFriend.m_OnClick.bind(this, &CDlgOtherPlayerInfo::OnBtnFriendClick);
  m_btnBlack.m_OnClick.bind(this, &CDlgOtherPlayerInfo::OnBtnBlackClick);
  m_btnInvite.m_OnClick.bind(this, &CDlgOtherPlayerInfo::OnBtnInviteClick);
  m_btnRights.m_OnClick.bind(this, &CDlgOtherPlayerInfo::OnBtnRightsClick);
}

bool CDlgOtherPlayerInfo::OnInitDialog() {
  CMyDialog::OnInitDialog();
  ShowRightsButton();
  return true;
}

// Runs the king check again at each showing, since the player's office may have changed after
// OnInitDialog ran.
void CDlgOtherPlayerInfo::DoShow(bool shown) {
  CMyDialog::DoShow(shown);
  if (shown) ShowRightsButton();
}

void CDlgOtherPlayerInfo::ShowRightsButton() {
  // Status 0 is for a king and 2 for anyone else; the invite button in OnReply uses the same pair.
  m_btnRights.SetStatus(Vela_GLOBAL_DATA::s_CurUser.bKing ? 0 : 2);
}

void CDlgOtherPlayerInfo::Reset() {
  for (CCtrlStatic* text : {&m_stName, &m_stNation, &m_stNobility, &m_stDroit, &m_stCorps, &m_stCorpsResource,
                            &m_stOfficial, &m_stCorpsPost, &m_stTribute, &m_stDevelop, &m_stBuild, &m_stPrestigeLv,
                            &m_stPrestige, &m_stMartial, &m_stQuisle, &m_stDesc}) {
    text->SetWindowText("");
  }
  m_btnNobility.SetWindowText("");
  m_imgPicture.SetVisible(false);
}

// Reacts to kCodeShow alone. The data is the user id itself, cast to a pointer. A null pointer,
// which is also id 0, keeps the id already stored, so the same player is asked for again.
void CDlgOtherPlayerInfo::SetParam(int code, void* data) {
  if (code != kCodeShow) return;
  if (data) m_nUserId = static_cast<int>(reinterpret_cast<intptr_t>(data));
  // Clearing comes before the request, so the previous player's texts are not on view while the
  // answer is awaited.
  Reset();
  BindToTop(true);
  SetVisible(true);
  // For user 42 the body is {"id":42}.
  getNetDataCenter()->SendOP(kOpAsk, ("{\"id\":" + std::to_string(m_nUserId) + "}").c_str());
}

void CDlgOtherPlayerInfo::newNetPackage(void* packet) {
  namespace d = dlg_other_player_info;
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  switch (jsonget::Int(reply, "op")) {
    case kOpReply: OnReply(reply); break;
    case kOpAddPlayerReply: ShowUsrAlertMsg_UTF8(HudText(d::kTextAdded)); break;
    case kOpResult:
      // Opcode 104 reports the result of some other request, named by c_op. Only an invitation
      // with ret 0 matters here; other results are passed over without a message.
      if (jsonget::Int(reply, "c_op") == kOpInvite && jsonget::Int(reply, "ret") == 0) {
        ShowUsrAlertMsg_UTF8(HudText(d::kTextInvited));
        // A successful invitation also asks for the corps members again.
        getNetDataCenter()->SendOP(kOpCorpsMembers, nullptr);
      }
      break;
    default: break;
  }
}

// Fills the window from one record. The id, name and rights are stored first, because the button
// handlers use them later. The id is taken from the reply, so the buttons act on the player whose
// record is shown, whatever id was asked for.
void CDlgOtherPlayerInfo::OnReply(const Json::Value& reply) {
  namespace d = dlg_other_player_info;
  m_nUserId = jsonget::Int(reply, "id");
  m_strName = jsonget::String(reply, "name");
  m_nDroit = jsonget::Int(reply, "droit");
  CUserIDMgr::GetInstance()->SetUserInfo(m_strName, m_nUserId);

  m_stName.SetWindowTextWithUTF8(m_strName.c_str());
  m_stNation.SetWindowTextWithUTF8(jsonget::String(reply, "nation").c_str());
  const int64_t nobility = jsonget::Int(reply, "nobility");
  // Each nobility has a block of 100 text ids, with the name at offset 2 and the note at offset 8.
  // Nobility 3 gives 32000302 and 32000308. An empty text leaves its control unchanged.
  const std::string rank = HudText(LangTextID(d::kTextNobilityBase + nobility * 100 + d::kNobilityName));
  if (!rank.empty()) m_btnNobility.SetWindowTextWithUTF8(rank.c_str());
  const std::string note = HudText(LangTextID(d::kTextNobilityBase + nobility * 100 + d::kNobilityNote));
  if (!note.empty()) m_stNobility.SetWindowTextWithUTF8(note.c_str());
  m_stDroit.SetWindowTextWithUTF8((std::to_string(m_nDroit) + HudText(d::kTextRights)).c_str());
  m_stCorps.SetWindowTextWithUTF8(jsonget::String(reply, "corps").c_str());
  d::SetNumber(m_stCorpsResource, reply, "corpsResource");
  m_stOfficial.SetWindowTextWithUTF8(jsonget::String(reply, "official").c_str());
  m_stCorpsPost.SetWindowTextWithUTF8(jsonget::String(reply, "corpsOffial").c_str());
  d::SetNumber(m_stTribute, reply, "tribute");
  d::SetNumber(m_stDevelop, reply, "develop");
  d::SetNumber(m_stBuild, reply, "build");
  d::SetNumber(m_stPrestigeLv, reply, "prestigeLv");
  d::SetNumber(m_stPrestige, reply, "prestige");
  d::SetNumber(m_stMartial, reply, "martial");
  m_stQuisle.SetWindowTextWithUTF8(FillNumbers(HudText(d::kTextQuisle), {jsonget::Int(reply, "quisleNum")}).c_str());
  m_stDesc.SetWindowTextWithUTF8(jsonget::String(reply, "desc").c_str());

  const USER_INFO& own = Vela_GLOBAL_DATA::s_CurUser;
  const bool sameNation = jsonget::Int(reply, "nationID") == own.iNationID;
  // Inviting needs two things: the other player is of the own nation, and the own corps id is
  // above 0.
  m_btnInvite.SetStatus(sameNation && own.iCorpsID > 0 ? 0 : 2);

  // Reset hid the picture; it becomes visible only when a frame for the icon could be set.
  if (SetSpriteFrame(m_imgPicture, GetSpriteManage()->GetSpriteViaID(kPictureSprite), jsonget::Int(reply, "icon"),
                     true)) {
    m_imgPicture.SetVisible(true);
  }
}

void CDlgOtherPlayerInfo::OnBtnPublishClick() {
  PublishDirectWithUTF8(enPUBLISH_PLAYER, m_strName.c_str(), m_nUserId);
  // Gives up the top place that SetParam took with BindToTop(true), before the chat is opened. The
  // private, mail and rights buttons do the same.
  BindToTop(false);
  IUI* ui = GetUI();
  ui->SetParam(ui->CreateDialog(kDlgChat, 0), kChatCodeShow, dlg_other_player_info::IntParam(kChatCodeShow));
}

void CDlgOtherPlayerInfo::OnBtnPrivateClick() {
  BindToTop(false);
  IUI* ui = GetUI();
  // Same code as in OnBtnPublishClick, but the data is the chat row, 3, in place of the code
  // repeated.
  ui->SetParam(ui->CreateDialog(kDlgChat, 0), kChatCodeShow, dlg_other_player_info::IntParam(kChatRowPrivate));
  std::string text;
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(dlg_other_player_info::kTextPrivate, {m_strName},
                                                             text);
  InfoPublishWithUTF8(text.c_str(), kPrivateColour, true);
}

// The order matters: the mailbox is created first, code 233 turns it to its writing page, and the
// writing dialog is then requested with the mailbox as parent so that it can be given the
// receiver. The mailbox is shown last, when it is already set up.
void CDlgOtherPlayerInfo::OnBtnMailClick() {
  BindToTop(false);
  IUI* ui = GetUI();
  const int mailbox = ui->CreateDialog(kDlgMailbox, 0);
  if (mailbox <= 0) return;
  ui->SetParam(mailbox, kMailboxWriting, nullptr);
  const int writing = ui->CreateDialog(kDlgWriting, mailbox);
  // The pointer leads into m_strName and is good only until the name changes or this dialog is
  // destroyed. The cast is there because SetParam takes a non-const void*.
  if (writing > 0) ui->SetParam(writing, kWritingReceivers, const_cast<char*>(m_strName.c_str()));
  ui->SetShow(mailbox, true, true);
}

int CDlgOtherPlayerInfo::AskBox(int text) {
  // With all three ids forgotten, a late answer to an earlier box matches none of them, so only
  // the newest question can lead to a request.
  m_nFriendBox = m_nBlackBox = m_nCorpsBox = -1;
  return SysMessageBox(HudText(text), 1, this);
}

// Each of the three handlers keeps the new box id in its own field; the field that matches later
// tells MessageBoxCallBack which request to send.
void CDlgOtherPlayerInfo::OnBtnFriendClick() { m_nFriendBox = AskBox(dlg_other_player_info::kTextAskFriend); }
void CDlgOtherPlayerInfo::OnBtnBlackClick() { m_nBlackBox = AskBox(dlg_other_player_info::kTextAskBlack); }
void CDlgOtherPlayerInfo::OnBtnInviteClick() { m_nCorpsBox = AskBox(dlg_other_player_info::kTextAskInvite); }

// Packs the rights into the upper 16 bits of the code and the user id into the lower 16. Rights 3
// and user 500 give 3 * 65536 + 500 = 197108. The shift is done on an unsigned value, so large
// rights do not overflow a signed int.
void CDlgOtherPlayerInfo::OnBtnRightsClick() {
  BindToTop(false);
  IUI* ui = GetUI();
  const int rights = ui->CreateDialog(kDlgRights, 0);
  if (rights <= 0) return;
  // The packed code carries 16 bits of each; the dialog's handle goes along.
  const int code = static_cast<int>((static_cast<unsigned>(m_nDroit) << 16) | (m_nUserId & 0xFFFF));
  ui->SetParam(rights, code, dlg_other_player_info::IntParam(GetHandle()));
  ui->SetShow(rights, true, true);
}

// Builds the body by hand, so the name must be escaped: a quote or backslash in it would otherwise
// break the JSON. Type 1 with name Ann and id 42 gives {"type":1, "name":"Ann", "id":42}.
void CDlgOtherPlayerInfo::SendAddPlayer(int type) {
  const std::string request = "{\"type\":" + std::to_string(type) + ", \"name\":\"" +
                              CRVLog::JsonEscape(m_strName) + "\", \"id\":" + std::to_string(m_nUserId) + "}";
  getNetDataCenter()->SendOP(kOpAddPlayer, request.c_str());
}

void CDlgOtherPlayerInfo::MessageBoxCallBack(int msgId, int button) {
  namespace d = dlg_other_player_info;
  // Only button 1 counts as consent. Negative ids must be turned away here because the unused box
  // fields hold -1 and would match them.
  if (button != 1 || msgId < 0) return;
  if (msgId == m_nFriendBox) {
    SendAddPlayer(d::kTypeFriend);
  } else if (msgId == m_nBlackBox) {
    SendAddPlayer(d::kTypeBlack);
  } else if (msgId == m_nCorpsBox) {
    // The invitation names the player by name alone, without his id. Its outcome comes back to
    // newNetPackage as opcode 104 with c_op 1843.
    getNetDataCenter()->SendOP(kOpInvite, ("{\"name\":\"" + CRVLog::JsonEscape(m_strName) + "\"}").c_str());
  }
}
