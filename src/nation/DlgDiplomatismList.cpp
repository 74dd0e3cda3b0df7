/*
 * Fills one row of the relation history, turning the marked-up sentence into read-only text and
 * drawing the flag with the function shared with CDlgDiplomatismInside.
 */
#include "nation/DlgDiplomatismList.h"

#include "hud/ChatHtml.h"
#include "nation/DlgDiplomatismInside.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgDiplomatismList, CDlgDiplomatismList::IDD);

void CDlgDiplomatismList::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_FLAG, m_imgFlag);
  DDX_Control(data, IDC_EDIT_TEXT, m_editText);
  DDX_Control(data, IDC_STATIC_TIME, m_stTime);
}

bool CDlgDiplomatismList::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_editText.m_bReadOnly = true;
  m_editText.m_bMultiLine = true;
  m_editText.RebuildLine(0);
  return true;
}

// Replaces the sentence, so a row can be filled again. A null pointer leaves the text empty, and
// the view returns to the top in both cases.
void CDlgDiplomatismList::SetWord(const char* utf8) {
  m_editText.Clear();
  if (utf8) {
    CChatParse* parse = CreateChatParse();
    parse->ParseToEditWithUTF8(utf8, m_editText, kTextColour);
    DeleteChatParse(parse);
  }
  m_editText.SetViewPos({0, 0});
}

void CDlgDiplomatismList::SetNationIcon(int nationId) { ShowRelationFlag(m_imgFlag, nationId); }
