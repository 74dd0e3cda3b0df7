/*
 * Fills the profile page from several replies that may come in any order. The own record (op 202)
 * gives the basic values, and the own player's information (op 216) writes those again and adds
 * offices, corps and numbers, so the later of the two stands. The status icons and the defections
 * left have replies of their own, which the page asks for when it opens. Replies arrive through
 * newNetPackage, or through SetParam when another part of the program hands one over.
 */
#include "social/DlgIndividualPage.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "hud/ChatPublish.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgIndividualPage, CDlgIndividualPage::IDD);

namespace dlg_individual_page {

std::string Number(int value) { return std::to_string(value); }

constexpr int kTextDroit = 57084008;  // the player's rights

std::string Droit(int droit) { return FillFormat(HudText(kTextDroit), {droit}); }

}  // namespace dlg_individual_page

void CDlgIndividualPage::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_DECO1, m_imgDeco1);
  DDX_Control(data, IDC_IMG_DECO2, m_imgDeco2);
  DDX_Control(data, IDC_IMG_HEAD, m_imgHead);
  DDX_Control(data, IDC_IMG_DECO3, m_imgDeco3);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  // Relies on the three status ids following one another, 1006 to 1008.
  for (int i = 0; i < 3; ++i) DDX_Control(data, IDC_IMG_STATUS1 + i, m_imgStatus[i]);
  DDX_Control(data, IDC_STATIC_LABEL1, m_stLabel1);
  DDX_Control(data, IDC_STATIC_NATION, m_stNation);
  DDX_Control(data, IDC_STATIC_LABEL2, m_stLabel2);
  DDX_Control(data, IDC_BTN_NOBILITY, m_btnNobility);
  DDX_Control(data, IDC_STATIC_NOBILITY_NOTE, m_stNobilityNote);
  // Steps by two because the even ids between the labels belong to the value controls: i = 3 is
  // label 1021, between values 1020 and 1022.
  for (int i = 0; i < kLabels; ++i) DDX_Control(data, kLabelFirst + 2 * i, m_stLabels[i]);
  DDX_Control(data, IDC_STATIC_DROIT, m_stDroit);
  DDX_Control(data, IDC_STATIC_OFFICIAL, m_stOfficial);
  DDX_Control(data, IDC_STATIC_CORPS, m_stCorps);
  DDX_Control(data, IDC_STATIC_CORPS_POST, m_stCorpsPost);
  DDX_Control(data, IDC_STATIC_CORPS_RES, m_stCorpsRes);
  DDX_Control(data, IDC_STATIC_TRIBUTE, m_stTribute);
  DDX_Control(data, IDC_STATIC_PRESTIGE, m_stPrestige);
  DDX_Control(data, IDC_STATIC_DEVELOP, m_stDevelop);
  DDX_Control(data, IDC_STATIC_MARTIAL, m_stMartial);
  DDX_Control(data, IDC_STATIC_BUILD, m_stBuild);
  DDX_Control(data, IDC_STATIC_PRESTIGE_LV, m_stPrestigeLv);
  DDX_Control(data, IDC_STATIC_DEFECTIONS, m_stDefections);
  DDX_Control(data, IDC_BTN_SALARY, m_btnSalary);
  DDX_Control(data, IDC_BTN_PUBLISH, m_btnPublish);
  DDX_Control(data, IDC_BTN_RAISE, m_btnRaise);
}

void CDlgIndividualPage::BindEvent() {
  m_btnNobility.m_OnClick.bind(this, &CDlgIndividualPage::OnBtnNobilityClick);
  m_btnSalary.m_OnClick.bind(this, &CDlgIndividualPage::OnBtnSalaryClick);
  m_btnPublish.m_OnClick.bind(this, &CDlgIndividualPage::OnBtnPublishClick);
  m_btnRaise.m_OnClick.bind(this, &CDlgIndividualPage::OnBtnRaiseClick);
}

bool CDlgIndividualPage::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // Forgets any handle from before, so that the first click on the raise button creates the
  // nobility dialog anew.
  m_hNobility = -1;
  CCtrlStatic* values[] = {&m_stName,    &m_stNation,  &m_stDroit,    &m_stOfficial, &m_stCorps,
                           &m_stCorpsPost, &m_stTribute, &m_stPrestige, &m_stDevelop, &m_stMartial,
                           &m_stBuild,   &m_stPrestigeLv};
  for (CCtrlStatic* value : values) value->SetWindowText("--");
  m_btnNobility.SetWindowText("--");
  // The icons start disabled on frame 3. The status reply (op 2404) enables those it lists and
  // puts them on frame 0.
  for (CMyUIImage& icon : m_imgStatus) {
    icon.SetStatus(enSTATUS_DISABLED);
    icon.m_nBgFrame = 3;
  }
  // The page sends just these two requests. It does not itself ask for the own record or the
  // player information, which fill most of its values.
  getNetDataCenter()->SendOP(kOpStatus, "{\"targetType\":1}");
  getNetDataCenter()->SendOP(kOpDefections, nullptr);
  return true;
}

// With kCodeReply, data must point to a Json::Value: newNetPackage casts it without a check. Other
// codes and null data are ignored.
void CDlgIndividualPage::SetParam(int code, void* data) {
  if (code == kCodeReply && data) newNetPackage(data);
}

void CDlgIndividualPage::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  switch (jsonget::Int(reply, "op")) {
    case 202:
      OnOwnRecord(reply);
      break;
    case 216:
      // The same reply answers another player's window; only the own counts.
      if (jsonget::Int(reply, "id") == Vela_GLOBAL_DATA::s_CurUser.iUserID) OnPlayerInfo(reply);
      break;
    case 218: {
      const std::string text =
          dlg_individual_page::Number(jsonget::Int(reply, "remainQuisleNum")) + HudText(kTextDefectionsLeft);
      m_stDefections.SetWindowTextWithUTF8(text.c_str());
      break;
    }
    case 2404: {
      // The list is stored under the key "0"; a reply without an array there changes no icon.
      const Json::Value& list = jsonget::Member(reply, "0");
      if (!list.isArray()) break;
      for (const Json::Value& entry : list) {
        const int id = jsonget::Int(entry, "id");
        // Maps status ids to icon positions, and the order is not numeric: 14 is the first icon,
        // 18 the second and 15 the third. Other ids are skipped.
        const int icon = id == 14 ? 0 : id == 18 ? 1 : id == 15 ? 2 : -1;
        if (icon < 0) continue;
        m_imgStatus[icon].SetStatus(enSTATUS_NORMAL);
        m_imgStatus[icon].m_nBgFrame = 0;
      }
      break;
    }
    default:
      break;
  }
}

// The names are nine texts in a row, so nobility 0 gives 57000019 and 8 gives 57000027. A value
// outside that range would pick an unrelated text, so the caption is left as it was.
void CDlgIndividualPage::ShowNobility(int nobility) {
  if (nobility >= 0 && nobility <= 8) m_btnNobility.SetWindowTextWithUTF8(HudText(kTextNobilityName + nobility));
}

// The atlas call fills in picture and rect. If it fails or gives no picture, the head shown before
// stays.
void CDlgIndividualPage::ShowHead(int icon) {
  IImageObj* picture = nullptr;
  tagRECT rect = {0, 0, 0, 0};
  if (getSysResManager()->getSpriteAtlasFrame(kHeadAtlas, icon, picture, rect) && picture) {
    m_imgHead.SetImage(picture, rect, true);
  }
}

// Writes a part of what OnPlayerInfo writes, through the same helpers, so both replies show
// rights, nobility and head in the same form.
void CDlgIndividualPage::OnOwnRecord(const Json::Value& reply) {
  m_stName.SetWindowTextWithUTF8(jsonget::String(reply, "nickname").c_str());
  m_stNation.SetWindowTextWithUTF8(jsonget::String(reply, "nation").c_str());
  m_stDroit.SetWindowTextWithUTF8(dlg_individual_page::Droit(jsonget::Int(reply, "droit")).c_str());
  ShowNobility(jsonget::Int(reply, "nobility"));
  ShowHead(jsonget::Int(reply, "icon"));
}

void CDlgIndividualPage::OnPlayerInfo(const Json::Value& reply) {
  // Pairs each number control with its key in the reply, so a further number needs one more entry
  // here. The keys must match the reply letter for letter, as must "corpsOffial" below.
  const struct {
    CCtrlStatic* st;
    const char* key;
  } numbers[] = {{&m_stDevelop, "develop"},      {&m_stTribute, "tribute"},    {&m_stPrestige, "prestige"},
                 {&m_stPrestigeLv, "prestigeLv"}, {&m_stCorpsRes, "corpsResource"}, {&m_stMartial, "martial"},
                 {&m_stBuild, "build"}};
  for (const auto& n : numbers) {
    n.st->SetWindowTextWithUTF8(dlg_individual_page::Number(jsonget::Int(reply, n.key)).c_str());
  }
  m_stCorps.SetWindowTextWithUTF8(jsonget::String(reply, "corps").c_str());
  m_stCorpsPost.SetWindowTextWithUTF8(jsonget::String(reply, "corpsOffial").c_str());
  m_stOfficial.SetWindowTextWithUTF8(jsonget::String(reply, "official").c_str());
  m_stName.SetWindowTextWithUTF8(jsonget::String(reply, "name").c_str());
  m_stNation.SetWindowTextWithUTF8(jsonget::String(reply, "nation").c_str());
  m_stDroit.SetWindowTextWithUTF8(dlg_individual_page::Droit(jsonget::Int(reply, "droit")).c_str());
  // Read once for two places: the button caption, which ShowNobility limits to 0 to 8, and the
  // note in brackets.
  const int nobility = jsonget::Int(reply, "nobility");
  ShowNobility(nobility);
  const std::string note = std::string("(") + getSysResManager()->GetIniString(32, nobility, 8) + ")";
  m_stNobilityNote.SetWindowTextWithUTF8(note.c_str());
  ShowHead(jsonget::Int(reply, "icon"));
}

// Requests no salary itself. It passes code 5 to dialog 113, which leads to the levy tab, and does
// nothing if that dialog cannot be created.
void CDlgIndividualPage::OnBtnSalaryClick() {
  const int host = GetUI()->CreateDialog(kDlgHost, 0);
  if (host > 0) GetUI()->SetParam(host, 5, nullptr);
}

// Takes name and id from the current user's global record and not from the labels, so the link is
// right even while the page still shows "--".
void CDlgIndividualPage::OnBtnPublishClick() {
  const USER_INFO& user = Vela_GLOBAL_DATA::s_CurUser;
  PublishDirectWithUTF8(enPUBLISH_PLAYER, user.strNickname.c_str(), user.iUserID);
}

// Creates the nobility dialog on the first click and keeps its handle for later ones. After a
// failed creation the handle stays at 0 or less, so the next click tries again. The parameter is
// set before the dialog is shown.
void CDlgIndividualPage::OnBtnRaiseClick() {
  IUI* ui = GetUI();
  if (m_hNobility <= 0) m_hNobility = ui->CreateDialog(kDlgNobility, 0);
  if (m_hNobility <= 0) return;
  ui->SetParam(m_hNobility, 0, nullptr);
  ui->SetShow(m_hNobility, true, true);
}
