/*
 * Presents one nation building and passes its details on to the contribution dialog. The setters
 * both update the controls and keep the numbers, because OnBtnContributeClick later needs the id
 * and the coin amounts as integers. The page that creates the row calls them once the row is in
 * its list. Texts are handed on from the controls themselves.
 */
#include "nation/DlgForceBuildingList.h"

#include <string>

#include "core/SpriteManage.h"
#include "heroes/HeroRecord.h"
#include "hud/ChatHtml.h"
#include "nation/DlgTechnologyContribute.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgForceBuildingList, CDlgForceBuildingList::IDD);

// The building id is the frame number, with no mapping between them.
void ShowNationBuildingIcon(CCtrlImage& image, int id) {
  CMySprite* sprite = GetSpriteManage()->GetSpriteViaID(CDlgForceBuildingList::kSpriteIcon);
  if (sprite) SetSpriteFrame(image, sprite, id, true);
}

void CDlgForceBuildingList::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_DECO1, m_imgDeco1);
  DDX_Control(data, IDC_IMG_DECO2, m_imgDeco2);
  DDX_Control(data, IDC_IMG_ICON, m_imgIcon);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_LEVEL, m_stLevel);
  DDX_Control(data, IDC_EDIT_DESC, m_editDesc);
  DDX_Control(data, IDC_STATIC_NEED_LABEL, m_stNeedLabel);
  DDX_Control(data, IDC_STATIC_NEED, m_stNeed);
  DDX_Control(data, IDC_STATIC_GIVEN_LABEL, m_stGivenLabel);
  DDX_Control(data, IDC_STATIC_GIVEN, m_stGiven);
  DDX_Control(data, IDC_BTN_CONTRIBUTE, m_btnContribute);
}

void CDlgForceBuildingList::BindEvent() {
  m_btnContribute.m_OnClick.bind(this, &CDlgForceBuildingList::OnBtnContributeClick);
}

bool CDlgForceBuildingList::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_editDesc.m_bReadOnly = true;
  m_editDesc.m_bMultiLine = true;
  // Runs after the two flags are set, so the rebuild sees a read-only, multi-line edit.
  m_editDesc.RebuildLine(0);
  return true;
}

void CDlgForceBuildingList::SetBuildingName(const char* utf8) { m_stName.SetWindowTextWithUTF8(utf8 ? utf8 : ""); }

void CDlgForceBuildingList::SetLevel(const char* utf8) { m_stLevel.SetWindowTextWithUTF8(utf8 ? utf8 : ""); }

// Takes the <br> tags out before parsing, joining the text on either side without a space. Null is
// treated as an empty description.
void CDlgForceBuildingList::SetDescInfo(const char* utf8) {
  std::string text = utf8 ? utf8 : "";
  // After an erase the search resumes at the same position, because the following text has moved
  // there. In "a<br><br>b" both tags are found at 1, leaving "ab".
  for (size_t at = text.find("<br>"); at != std::string::npos; at = text.find("<br>", at)) text.erase(at, 4);
  m_strDesc = text;
  m_editDesc.Clear();
  CChatParse* parse = CreateChatParse();
  parse->ParseToEditWithUTF8(text, m_editDesc, kDescColour);
  DeleteChatParse(parse);
  m_editDesc.SetViewPos({0, 0});
}

// The number is kept beside its text so that it can be passed to SetUpgradeInfo without being
// parsed back.
void CDlgForceBuildingList::SetNeedCoin(int need) {
  m_nNeed = need;
  m_stNeed.SetWindowText(std::to_string(need).c_str());
}

void CDlgForceBuildingList::SetContributed(int given) {
  m_nGiven = given;
  m_stGiven.SetWindowText(std::to_string(given).c_str());
}

// Besides drawing the icon, this sets the id by which OnBtnContributeClick tells buildings apart.
void CDlgForceBuildingList::SetIcon(int id) {
  m_nId = id;
  ShowNationBuildingIcon(m_imgIcon, id);
}

void CDlgForceBuildingList::SetAllowPower(int allow) { m_btnContribute.SetStatus(allow ? 0 : 2); }

void CDlgForceBuildingList::OnBtnContributeClick() {
  const int handle = GetUI()->CreateDialog(kDlgContribute, 0);
  auto* dialog = dynamic_cast<CDlgTechnologyContribute*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
  // The cast gives null when there is no dialog for the handle or it is of another class; nothing
  // is then shown.
  if (!dialog) return;
  if (dialog->GetIconId() != m_nId) {
    dialog->SetIcon(m_nId);
    dialog->SetBuildingName(m_stName.GetWindowText());
    dialog->SetLevel(m_stLevel.GetWindowText());
    dialog->SetDescInfo(m_editDesc.GetText().c_str());
    dialog->SetUpgradeInfo(m_nNeed, m_nGiven, m_nLeft);
  }
  GetUI()->SetShow(handle, true, true);
}
