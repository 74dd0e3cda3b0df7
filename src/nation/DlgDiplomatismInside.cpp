/*
 * Shows the relation with one foreign nation and gives the king a way to propose another. The
 * owner fills it through the setters, which keep the nation's id and name, and the propose button
 * later hands both to dialog 285. King rights are read from the global current user, once when the
 * dialog is set up and again when the relation type arrives.
 */
#include "nation/DlgDiplomatismInside.h"

#include "core/GlobalData.h"
#include "core/SpriteManage.h"
#include "heroes/HeroRecord.h"
#include "hud/ChatHtml.h"
#include "items/BagItems.h"
#include "nation/NationPages.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgDiplomatismInside, CDlgDiplomatismInside::IDD);

// The nation id is used directly as the frame number. The history rows in CDlgDiplomatismList draw
// their flag through this function too, so a change here shows on both tabs.
void ShowRelationFlag(CCtrlImage& image, int nationId) {
  CMySprite* sprite = GetSpriteManage()->GetSpriteViaID(CDlgDiplomatismInside::kSpriteFlag);
  if (!sprite) return;
  sprite->SetSpriteId(1);
  SetSpriteFrame(image, sprite, nationId, true);
}

void CDlgDiplomatismInside::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_FLAG, m_imgFlag);
  DDX_Control(data, IDC_EDIT_TEXT, m_editText);
  DDX_Control(data, IDC_BTN_ACCEPT, m_btnAccept);
  DDX_Control(data, IDC_BTN_REFUSE, m_btnRefuse);
  DDX_Control(data, IDC_BTN_PROPOSE, m_btnPropose);
}

void CDlgDiplomatismInside::BindEvent() {
  m_btnAccept.m_OnClick.bind(this, &CDlgDiplomatismInside::OnBtnAcceptClick);
  m_btnRefuse.m_OnClick.bind(this, &CDlgDiplomatismInside::OnBtnRefuseClick);
  m_btnPropose.m_OnClick.bind(this, &CDlgDiplomatismInside::OnBtnAccept3Click);
}

bool CDlgDiplomatismInside::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_editText.m_bReadOnly = true;
  m_editText.m_bMultiLine = true;
  m_editText.RebuildLine(0);
  const bool king = Vela_GLOBAL_DATA::s_CurUser.bKing;
  m_btnAccept.ShowWindow(king);
  m_btnRefuse.ShowWindow(king);
  m_btnPropose.ShowWindow(king);
  return true;
}

void CDlgDiplomatismInside::SetNationIcon(int nationId) {
  m_nNationId = nationId;
  ShowRelationFlag(m_imgFlag, nationId);
}

// Replaces the accept and refuse pair, which OnInitDialog shows to a king, with the single propose
// button. The type is not read, so every value gives the same buttons; for other players nothing
// changes.
void CDlgDiplomatismInside::SetRelationType(int) {
  if (!Vela_GLOBAL_DATA::s_CurUser.bKing) return;
  m_btnPropose.ShowWindow(1);
  m_btnPropose.SetWindowTextWithUTF8(NationText(kTextPropose).c_str());
  m_btnAccept.ShowWindow(0);
  m_btnRefuse.ShowWindow(0);
}

// Adds the lines to what the text box already holds, as nothing is cleared here. One parser serves
// all the lines and must be given back afterwards.
void CDlgDiplomatismInside::SetRelationContent(const std::vector<std::string>& lines) {
  CChatParse* parse = CreateChatParse();
  for (const std::string& line : lines) parse->ParseToEditWithUTF8(line, m_editText, kTextColour);
  DeleteChatParse(parse);
  m_editText.SetViewPos({0, 0});
}

void CDlgDiplomatismInside::OnBtnAcceptClick() { ShowDeveloping(); }

void CDlgDiplomatismInside::OnBtnRefuseClick() { ShowDeveloping(); }

void CDlgDiplomatismInside::OnBtnAccept3Click() {
  const int handle = GetUI()->CreateDialog(kDlgPalaver, 0);
  // The target has to be set before the window is shown. The name is passed as a bare pointer,
  // which is enough because CDlgDiplomatismPalaver::SetParam copies it into its own string and
  // never writes through it.
  GetUI()->SetParam(handle, m_nNationId, const_cast<char*>(m_strName.c_str()));
  GetUI()->SetShow(handle, true, true);
}
