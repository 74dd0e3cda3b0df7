/*
 * Shows the nation's figures, flag and two bulletins, and sends amendments of a bulletin to the
 * server. A brief is requested on creation, and again on showing until one has arrived; OnBrief
 * then fills the controls and keeps both bulletins in m_bulletins, so switching tabs needs no
 * request. An amendment runs from the input box through OnInPutEnd to the server, and its success
 * triggers a new brief rather than a local change.
 */
#include "nation/DlgBrief.h"

#include <string>
#include <vector>

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/SpriteManage.h"
#include "heroes/HeroRecord.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"
#include "ui/RVLog.h"
#include "ui/TString.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgBrief, CDlgBrief::IDD);

void CBulletinStruMgr::SetBulletinText(int type, const std::string& text) {
  // The type is used directly as an index into a two-element array, so this test also keeps the
  // write in bounds.
  if (type == BULLETIN_INTERNAL || type == BULLETIN_EXTERNAL) m_bulletins[type].text = text;
}

void CBulletinStruMgr::SetBulletinPower(int type, int power) {
  if (type == BULLETIN_INTERNAL || type == BULLETIN_EXTERNAL) m_bulletins[type].power = power;
}

void CDlgBrief::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_FLAG_FRAME, m_imgFlagFrame);
  DDX_Control(data, IDC_IMG_FLAG, m_imgFlag);
  for (int i = 0; i < 5; ++i) DDX_Control(data, IDC_STATIC_LABEL1 + i, m_stLabels[i]);
  DDX_Control(data, IDC_STATIC_NATION, m_stNation);
  DDX_Control(data, IDC_STATIC_CITIES, m_stCities);
  DDX_Control(data, IDC_STATIC_MINISTER, m_stMinister);
  DDX_Control(data, IDC_STATIC_LEFT_SIMA, m_stLeftSima);
  DDX_Control(data, IDC_STATIC_SPEED, m_stSpeed);
  // The second run of label ids continues at index 5: i = 3 ties control 1018 to m_stLabels[8].
  for (int i = 0; i < 4; ++i) DDX_Control(data, IDC_STATIC_LABEL6 + i, m_stLabels[5 + i]);
  DDX_Control(data, IDC_STATIC_CAPITAL, m_stCapital);
  DDX_Control(data, IDC_STATIC_POPULATION, m_stPopulation);
  DDX_Control(data, IDC_STATIC_RIGHT_SIMA, m_stRightSima);
  DDX_Control(data, IDC_STATIC_YIELD, m_stYield);
  DDX_Control(data, IDC_IMG_BULLETIN_BG, m_imgBulletinBg);
  DDX_Control(data, IDC_IMG_RULE, m_imgRule);
  DDX_Control(data, IDC_STATIC_BULLETIN, m_stBulletin);
  DDX_Control(data, IDC_BTN_BETRAY, m_btnBetray);
  DDX_Control(data, IDC_BTN_INTERIOR, m_btnInterior);
  DDX_Control(data, IDC_BTN_EXTERIOR, m_btnExterior);
  DDX_Control(data, IDC_BTN_AMEND, m_btnAmend);
}

void CDlgBrief::BindEvent() {
  m_btnBetray.m_OnClick.bind(this, &CDlgBrief::OnBtnBetrayClick);
  m_btnInterior.m_OnClick.bind(this, &CDlgBrief::OnBtnInteriorClick);
  m_btnExterior.m_OnClick.bind(this, &CDlgBrief::OnBtnExteriorClick);
  m_btnAmend.m_OnClick.bind(this, &CDlgBrief::OnBtnAmendClick);
}

bool CDlgBrief::OnInitDialog() {
  CMyDialog::OnInitDialog();
  getNetDataCenter()->SendOP(kOpBrief, nullptr);
  return true;
}

void CDlgBrief::DoShow(bool show) {
  // m_bLoaded is set by the reply, not by the request, so showing the page while a reply is still
  // under way asks again.
  if (show && !m_bLoaded) getNetDataCenter()->SendOP(kOpBrief, nullptr);
}

void CDlgBrief::SetParam(int code, void* data) {
  if (code != kCodeReset || data) return;
  // Clearing the flag makes the next showing fetch again; the old texts stay in the controls until
  // that reply.
  m_bLoaded = false;
  SetVisible(false);
}

void CDlgBrief::ShowBulletin(BulletinType type) {
  // The current type must follow the tab, because AmendBody reads it to tell the server which
  // bulletin is being rewritten.
  m_bulletins.SetCurrentType(type);
  const BulletinStru& bulletin = m_bulletins.Get(type);
  m_stBulletin.SetWindowTextWithUTF8(bulletin.text.c_str());
  const bool internal = type == BULLETIN_INTERNAL;
  m_btnInterior.m_dwColor = internal ? kColourShownTab : kColourOtherTab;
  m_btnExterior.m_dwColor = internal ? kColourOtherTab : kColourShownTab;
  m_btnAmend.ShowWindow(bulletin.power != 0);
}

void CDlgBrief::ShowFlag(int nationId) {
  m_pFlagSprite = GetSpriteManage()->GetSpriteViaID(kSpriteFlag);
  if (!m_pFlagSprite) return;
  // The sprite id is fixed and the nation id picks the frame within it.
  m_pFlagSprite->SetSpriteId(1);
  // A nation beyond the sprite's frames leaves the flag as it was.
  SetSpriteFrame(m_imgFlag, m_pFlagSprite, nationId, true);
}

void CDlgBrief::OnBrief(const Json::Value& reply) {
  m_bLoaded = true;
  struct Field {
    const char* key;
    CCtrlStatic* control;
  };
  const Field fields[] = {
      {"nationName", &m_stNation},     {"capitalName", &m_stCapital},   {"cityNum", &m_stCities},
      {"population", &m_stPopulation}, {"resourceYield", &m_stYield},   {"soldierSpeed", &m_stSpeed},
      {"ministerName", &m_stMinister}, {"leftSima", &m_stLeftSima},     {"rightSima", &m_stRightSima},
  };
  // Every field is read as a string, the figures included, and goes to its control unformatted.
  for (const Field& field : fields) field.control->SetWindowTextWithUTF8(jsonget::String(reply, field.key).c_str());
  m_bulletins.SetBulletinText(BULLETIN_INTERNAL, jsonget::String(reply, "internalBulletin"));
  m_bulletins.SetBulletinText(BULLETIN_EXTERNAL, jsonget::String(reply, "externalBulletin"));
  m_bulletins.SetBulletinPower(BULLETIN_INTERNAL, jsonget::Int(reply, "inBulletinPower"));
  m_bulletins.SetBulletinPower(BULLETIN_EXTERNAL, jsonget::Int(reply, "exBulletinPower"));
  // Comes after the texts and powers are stored, since it reads them. Each brief returns the page
  // to the internal bulletin, even if the external one was showing.
  ShowBulletin(BULLETIN_INTERNAL);
  ShowFlag(jsonget::Int(reply, "nationID"));
}

void CDlgBrief::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  switch (jsonget::Int(reply, "op")) {
    case kOpBriefReply: OnBrief(reply); break;
    case kOpResult:
      // A result packet names the request it answers in "c_op", so results of other requests are
      // passed over. The type test makes sure that only a real integer 0 counts as success.
      if (jsonget::Int(reply, "c_op") == kOpAmend && jsonget::as::IsInt(reply, "ret") && jsonget::Int(reply, "ret") == 0) {
        ShowUsrAlertMsg_UTF8(getIMultLangController()->get_SysResStringByID(kTextAmended));
        // The stored bulletin still holds the old text, so the new one is fetched.
        getNetDataCenter()->SendOP(kOpBrief, nullptr);
      }
      break;
    default: break;
  }
}

void CDlgBrief::OnBtnAmendClick() {
  const int handle = GetUI()->CreateDialog(kDlgEditInput, 0);
  auto* box = dynamic_cast<CDlgEditInput*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
  if (!box) return;
  // Registers this page as the receiver, so that the box's text comes back through OnInPutEnd.
  box->SetInputCallBack(this);
  box->SetEditContent(m_stBulletin.GetWindowText());
  GetUI()->ShowModalDlg(handle);
}

std::string CDlgBrief::AmendBody(const std::string& utf8) const {
  // Escaping keeps quotes in the text from ending the JSON string. "Hi" for the external bulletin
  // gives {"bulletin":"Hi","bulletinType":1}.
  return "{\"bulletin\":\"" + CRVLog::JsonEscape(utf8) +
         "\",\"bulletinType\":" + std::to_string(static_cast<int>(m_bulletins.CurrentType())) + "}";
}

bool CDlgBrief::OnInPutEnd(const char* text) {
  if (!text || !*text) return false;
  const std::string body = AmendBody(CTString::GB2UTF8(text));
  // Measured on the finished body, because conversion to UTF-8 and escaping can both lengthen the
  // text: a quote takes two bytes. A body of exactly 1022 bytes still goes out.
  if (body.size() > kMaxRequest) {
    // Never cut: the player shortens the text in the box, which stays open.
    int most = static_cast<int>(kMaxRequest - AmendBody("").size());
    auto* box = dynamic_cast<CDlgEditInput*>(static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(kDlgEditInput, 0)));
    // The empty body takes 32 bytes, which leaves 1022 - 32 = 990 for the alert to name, unless
    // the box has a positive length limit of its own.
    if (box && box->m_editInput.GetMaxLen() > 0) most = box->m_editInput.GetMaxLen();
    std::string alert;
    getIMultLangController()->get_MultiLangWordByIDWithRepStrs(kTextTooLong, {std::to_string(most)}, alert);
    ShowUsrAlertMsg_UTF8(alert.c_str());
    return false;
  }
  getNetDataCenter()->SendOP(kOpAmend, body.c_str());
  return true;
}

void CDlgBrief::OnBtnBetrayClick() {
  const int handle = GetUI()->CreateDialog(kDlgBetray, 0);
  CMyDialog* dlg = static_cast<CUI*>(GetUI())->GetDlg(handle);
  if (!dlg) return;
  // This code makes the defection notice send its request, so it goes out before the notice is
  // shown.
  dlg->SetParam(kCodeBetray, nullptr);
  dlg->SetShow(true);
  dlg->BindToTop(true);
}
