/*
 * Asks the server for the terms of a defection and turns the answer into marked-up text plus a
 * list of nations. SetParam with kCodeAsk sends the request; the reply comes back through
 * newNetPackage to OnConditions, which empties the old state with Reset and then fills the text
 * box and the shared CChooseNationMgr. ShowChooseInfluenceDlg then hands over to the choice
 * dialog.
 */
#include "nation/DlgBetrayForce.h"

#include <string>
#include <vector>

#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "hud/ChatHtml.h"
#include "nation/ChooseNationMgr.h"
#include "nation/DlgChooseInfluence.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgBetrayForce, CDlgBetrayForce::IDD);

namespace dlg_betray_force {

// The conditions, in the order shown; each flag is non-zero when met.
struct Condition {
  // The string resource of the line, and the key in the reply that holds its flag.
  int textId;
  const char* flag;
};
constexpr Condition kConditions[] = {
    {53048701, "notMinister"},
    {53049101, "notCorpsMaster"},
    {53048801, "noMoreManors"},
    {53048901, "noArmies"},
};
constexpr int kTextHeading = 53051201;
// The rules, after the quota line.
constexpr int kRules[] = {53051301, 53049201, 53045801, 53046901, 53047001, 53046801};

// Wraps a text in the chat parser's colour markup: "abc" becomes "[0#abc#]".
std::string Highlighted(const std::string& text) { return "[0#" + text + "#]"; }

}  // namespace dlg_betray_force

void CDlgBetrayForce::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_IMG_TEXT_BG, m_imgTextBg);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_IMG_RULE, m_imgRule);
  DDX_Control(data, IDC_EDIT_CONTENT, m_editContent);
  DDX_Control(data, IDC_BTN_SURE, m_btnSure);
  DDX_Control(data, IDC_BTN_CANCEL, m_btnCancel);
}

void CDlgBetrayForce::BindEvent() {
  m_btnHelp.m_OnClick.bind(this, &CDlgBetrayForce::OnBtnHelpClick);
  m_btnClose.m_OnClick.bind(this, &CDlgBetrayForce::OnBtnCloseClick);
  m_btnSure.m_OnClick.bind(this, &CDlgBetrayForce::OnBtnSureClick);
  m_btnCancel.m_OnClick.bind(this, &CDlgBetrayForce::OnBtnCancelClick);
}

bool CDlgBetrayForce::OnInitDialog() {
  CMyDialog::OnInitDialog();
  return true;
}

void CDlgBetrayForce::SetParam(int code, void*) {
  if (code == kCodeAsk) getNetDataCenter()->SendOP(kOpAsk, nullptr);
}

// Must run before each refill: lines and nations are appended, so without it a second reply would
// add to the first. It also lifts the bar that an earlier reply may have put on the confirm
// button.
void CDlgBetrayForce::Reset() {
  m_btnSure.SetStatus(0);
  m_editContent.Clear();
  CChooseNationMgr::GetInstance()->ClearAll();
}

void CDlgBetrayForce::AddContent(CChatParse* parser, int textId, bool highlight) {
  if (!parser) return;
  std::string line = getIMultLangController()->get_SysResStringByID(textId);
  // Highlighting comes before the line break is added, so the break stays outside the markup.
  if (highlight) line = dlg_betray_force::Highlighted(line);
  line += "\n";
  parser->ParseToEditWithUTF8(line, m_editContent, kDefaultColour);
}

void CDlgBetrayForce::OnConditions(const Json::Value& reply) {
  Reset();
  const int remain = jsonget::Int(reply, "remainQuisleNum");
  const int total = jsonget::Int(reply, "totalQuisleNum");
  // Without a parser the text is skipped, but the nations below are still stored.
  if (CChatParse* parser = CreateChatParse()) {
    AddContent(parser, dlg_betray_force::kTextHeading, false);
    for (const auto& condition : dlg_betray_force::kConditions) {
      const bool fails = jsonget::Int(reply, condition.flag) == 0;
      AddContent(parser, condition.textId, fails);
      // One failing condition is enough: a "noArmies" of 0 sets status 2, and no later pass of the
      // loop sets it back.
      if (fails) m_btnSure.SetStatus(2);
    }
    // No defection left highlights the quota; the server refuses the
    // choice itself.
    std::string quota;
    getIMultLangController()->get_MultiLangWordByIDWithRepStrs(kTextQuota, {std::to_string(remain), std::to_string(total)},
                                                              quota);
    // With 0 of 3 left, for instance, the line is highlighted but the confirm button keeps its
    // status.
    if (remain == 0) quota = dlg_betray_force::Highlighted(quota);
    parser->ParseToEditWithUTF8(quota + "\n\n", m_editContent, kDefaultColour);
    for (int id : dlg_betray_force::kRules) AddContent(parser, id, false);
    // The parser came from CreateChatParse and is given back here, once the last line has been
    // parsed.
    DeleteChatParse(parser);
    m_editContent.SetViewPos({0, 0});
  }
  const Json::Value& nations = jsonget::Member(reply, "nations");
  // Reset has already emptied the store, so a reply without a nation array leaves it empty.
  if (!nations.isArray()) return;
  for (Json::ArrayIndex i = 0; i < nations.size(); ++i) {
    // The new record is handed to the manager; this dialog keeps no pointer to it.
    CChooseNationMgr::GetInstance()->AddNation(new StruNation(StruNation::FromJson(nations[i])));
  }
}

void CDlgBetrayForce::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") == kOpReply) OnConditions(reply);
}

void CDlgBetrayForce::ShowChooseInfluenceDlg() {
  const int handle = GetUI()->CreateDialog(kDlgChoose, 0);
  CMyDialog* dlg = static_cast<CUI*>(GetUI())->GetDlg(handle);
  if (!dlg) return;
  // Prepared before it is shown. The nations it offers come from the store that OnConditions
  // filled.
  if (auto* choose = dynamic_cast<CDlgChooseInfluence*>(dlg)) choose->Intialize();
  dlg->SetShow(true);
  dlg->BindToTop(true);
  // Hidden last: if the choice dialog could not be made, the early return above leaves this notice
  // on screen.
  SetShow(false);
}
