/*
 * Lets the player pick a relation type, explains it, asks for confirmation and sends the proposal.
 * SetParam supplies the target nation, and a touch on a box goes through Choose to
 * ShowChkedContent, which records the type. Confirm only opens a question box; the request leaves
 * from MessageBoxCallBack. The window closes itself when newNetPackage sees the server accept that
 * request.
 */
#include "nation/DlgDiplomatismPalaver.h"

#include <cstdint>
#include <string>

#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "hud/ChatHtml.h"
#include "hud/DlgSysMessageBox.h"
#include "nation/NationPages.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgDiplomatismPalaver, CDlgDiplomatismPalaver::IDD);

namespace diplomatism_palaver {

// Heading, description and question of the types 2, 3 and 4.
constexpr int kHeading[3] = {53045501, 53045401, 53045601};
constexpr int kDescription[3] = {54220102, 54220202, 54220302};
constexpr int kQuestion[3] = {53042001, 53042101, 53042201};

}  // namespace diplomatism_palaver

void CDlgDiplomatismPalaver::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_IMG_PANEL, m_imgPanel);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  DDX_Control(data, IDC_IMG_DECO1, m_imgDeco1);
  DDX_Control(data, IDC_IMG_DECO2, m_imgDeco2);
  // The boxes and labels are reached by adding the index to the first id, so each group of three
  // ids must stay consecutive.
  for (int i = 0; i < 3; ++i) DDX_Control(data, IDC_CHK_TYPE2 + i, m_chkType[i]);
  for (int i = 0; i < 3; ++i) DDX_Control(data, IDC_STATIC_LABEL1 + i, m_stLabels[i]);
  DDX_Control(data, IDC_EDIT_DESC, m_editDesc);
  DDX_Control(data, IDC_BTN_CONFIRM, m_btnConfirm);
  DDX_Control(data, IDC_BTN_CANCEL, m_btnCancel);
}

void CDlgDiplomatismPalaver::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgDiplomatismPalaver::OnBtnCloseClick);
  m_btnHelp.m_OnClick.bind(this, &CDlgDiplomatismPalaver::OnBtnHelpClick);
  m_chkType[0].m_OnClick.bind(this, &CDlgDiplomatismPalaver::OnChk1Click);
  m_chkType[1].m_OnClick.bind(this, &CDlgDiplomatismPalaver::OnChk2Click);
  m_chkType[2].m_OnClick.bind(this, &CDlgDiplomatismPalaver::OnChk3Click);
  m_btnConfirm.m_OnClick.bind(this, &CDlgDiplomatismPalaver::OnBtnConfirmClick);
  m_btnCancel.m_OnClick.bind(this, &CDlgDiplomatismPalaver::OnBtnCancelClick);
}

bool CDlgDiplomatismPalaver::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_editDesc.m_bReadOnly = true;
  m_editDesc.m_bMultiLine = true;
  m_editDesc.RebuildLine(0);
  // Starts with the first box chosen, so a type and its description are in place before the player
  // touches anything. The edit must be set up first, because this call already writes into it.
  OnChk1Click();
  return true;
}

// Here the code is the nation id itself, not a selector. The name is copied, so the caller's
// buffer only has to last for the call; null gives an empty name.
void CDlgDiplomatismPalaver::SetParam(int code, void* data) {
  m_nNationId = code;
  m_strName = data ? static_cast<const char*>(data) : "";
}

// Keeps exactly one box checked. Boxes count from 0 and types from 2, so box 1 stands for type 3.
// The checks are set even when the type stays the same, so touching the chosen box again leaves it
// checked.
void CDlgDiplomatismPalaver::Choose(int box) {
  for (int i = 0; i < 3; ++i) m_chkType[i].SetChecked(i == box);
  ShowChkedContent(box + 2);
}

void CDlgDiplomatismPalaver::ShowChkedContent(int type) {
  // An unchanged type needs no new text, and a type outside 2 to 4 would index past the
  // three-entry tables. Type 3, for example, reads entry 1: heading 53045401 and description
  // 54220202.
  if (type == m_nType || type < 2 || type > 4) return;
  m_nType = type;
  m_editDesc.Clear();
  CChatParse* parse = CreateChatParse();
  parse->ParseToEditWithUTF8("[3#" + NationText(diplomatism_palaver::kHeading[type - 2]) + "#]\n", m_editDesc,
                             kTextColour);
  parse->ParseToEditWithUTF8(NationText(diplomatism_palaver::kDescription[type - 2]), m_editDesc, kTextColour);
  DeleteChatParse(parse);
  m_editDesc.SetViewPos({0, 0});
}

void CDlgDiplomatismPalaver::OnBtnConfirmClick() {
  if (m_nType < 2 || m_nType > 4) return;
  std::string question;
  // The nation's name is filled into the question. Passing this as the delegate is what brings the
  // player's answer back to MessageBoxCallBack.
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(diplomatism_palaver::kQuestion[m_nType - 2],
                                                            {m_strName}, question);
  SysMessageBox(question.c_str(), 1, this);
}

void CDlgDiplomatismPalaver::MessageBoxCallBack(int, int button) {
  // Only button 1 sends the proposal; any other answer leaves the window open with the choice
  // kept. For nation 5 and type 3 the body is {"nationID":5, "relationType":3}.
  if (button != 1) return;
  const std::string body =
      "{\"nationID\":" + std::to_string(m_nNationId) + ", \"relationType\":" + std::to_string(m_nType) + "}";
  getNetDataCenter()->SendOP(kOpPropose, body.c_str());
}

void CDlgDiplomatismPalaver::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  // Results of other requests can carry the same op, so c_op must also name the proposal.
  if (jsonget::Int(reply, "op") != kOpResult || jsonget::Int(reply, "c_op") != kOpPropose) return;
  // A missing or non-integer ret does not count as success. On failure the window stays open, so
  // the player can choose again.
  if (!jsonget::as::IsInt(reply, "ret") || jsonget::Int(reply, "ret") != 0) return;
  SetShow(false);
  NationAlert(kTextProposed);
}
