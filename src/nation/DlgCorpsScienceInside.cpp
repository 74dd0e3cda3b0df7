/*
 * Presents one corps science as a list row and opens the allotment dialog for it. The science page
 * creates the row and pushes each value through a setter, which stores the number and writes its
 * label. Assign later hands those stored numbers to the dialog, so nothing is requested from the
 * server at that point. The id and icon helpers here also serve the allotment dialog.
 */
#include "nation/DlgCorpsScienceInside.h"

#include <initializer_list>
#include <string>

#include "core/SpriteManage.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "nation/CorpsCommon.h"
#include "nation/DlgCorpsResAllot.h"
#include "ui/DlgRegistry.h"
#include "ui/GeoHelpers.h"
#include "ui/MySprite.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgCorpsScienceInside, CDlgCorpsScienceInside::IDD);

namespace dlg_corps_science_inside {

constexpr int kTextLevel = 57084013;  // the science's level

}  // namespace dlg_corps_science_inside

// Each science takes a block of 100 text ids, the name at offset 1 and the description at offset
// 2: science 3 has 52000301 and 52000302. The 64-bit operand keeps the multiplication from
// overflowing for a large id.
int CorpsScienceNameId(int id) { return LangTextID(52000001 + 100 * int64_t{id}); }
int CorpsScienceDescId(int id) { return LangTextID(52000002 + 100 * int64_t{id}); }

void ShowCorpsScienceIcon(CCtrlImage& image, int id) {
  CMySprite* sprite = GetSpriteManage()->GetSpriteViaID(CDlgCorpsScienceInside::kSpriteIcon);
  if (sprite) SetSpriteFrame(image, sprite, id, true);
}

void CDlgCorpsScienceInside::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_DECO1, m_imgDeco1);
  DDX_Control(data, IDC_IMG_DECO2, m_imgDeco2);
  DDX_Control(data, IDC_IMG_ICON, m_imgIcon);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_LEVEL, m_stLevel);
  DDX_Control(data, IDC_STATIC_DESC, m_stDesc);
  DDX_Control(data, IDC_STATIC_REASON, m_stReason);
  DDX_Control(data, IDC_STATIC_RES, m_stRes);
  DDX_Control(data, IDC_STATIC_LABEL, m_stLabel);
  DDX_Control(data, IDC_STATIC_COST, m_stCost);
  DDX_Control(data, IDC_BTN_ASSIGN, m_btnAssign);
}

void CDlgCorpsScienceInside::BindEvent() {
  m_btnAssign.m_OnClick.bind(this, &CDlgCorpsScienceInside::OnBtnAssignClick);
}

void CDlgCorpsScienceInside::SetTechID(int id) {
  // Kept for Assign, which passes it on to identify the science in the request.
  m_nId = id;
  ShowCorpsScienceIcon(m_imgIcon, id);
  m_stName.SetWindowTextWithUTF8(corps::Text(CorpsScienceNameId(id)));
  m_stDesc.SetWindowTextWithUTF8(corps::Text(CorpsScienceDescId(id)));
}

void CDlgCorpsScienceInside::SetLevel(int level) {
  m_nLevel = level;
  m_stLevel.SetWindowTextWithUTF8(FillNumbers(HudText(dlg_corps_science_inside::kTextLevel), {level}).c_str());
}

void CDlgCorpsScienceInside::SetCorpsRes(int res) {
  m_nCorpsRes = res;
  m_stRes.SetWindowText(std::to_string(res).c_str());
}

void CDlgCorpsScienceInside::SetCostRes(int cost) {
  m_nCostRes = cost;
  m_stCost.SetWindowText(std::to_string(cost).c_str());
}

void CDlgCorpsScienceInside::SetCanUpgrade(int flag, const char* reasonUtf8) {
  // Only the value 1 counts as upgradable; the reason is then not used.
  if (flag == 1) {
    m_btnAssign.SetVisible(true);
    return;
  }
  // Run this once per row: each further call would widen the label by another kReasonWiden, and
  // the figures hidden below are not shown again by a later flag of 1. The science page satisfies
  // this by building new rows for every reply.
  K5_RECT rect = m_stReason.GetClientRect();
  rect.right += kReasonWiden;
  m_stReason.SetClientRect(rect);
  m_stReason.SetWindowTextWithUTF8(reasonUtf8 ? reasonUtf8 : "");
  for (CWndObject* control : std::initializer_list<CWndObject*>{&m_imgDeco1, &m_stRes, &m_stLabel, &m_imgDeco2,
                                                                &m_stCost, &m_btnAssign}) {
    control->SetVisible(false);
  }
}

void CDlgCorpsScienceInside::OnBtnAssignClick() {
  const int handle = GetUI()->CreateDialog(kDlgAllot, 0);
  auto* dialog = dynamic_cast<CDlgCorpsResAllot*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
  // Null when the dialog could not be created or the handle belongs to another type; the click
  // then does nothing.
  if (!dialog) return;
  // The dialog is refilled completely before it is shown, so values left from another science do
  // not appear.
  dialog->SetIcon(m_nId);
  // The finished label text is passed on, not the level number, so both places show the same
  // wording.
  dialog->SetLevel(m_stLevel.GetWindowText());
  dialog->SetResInfo(m_nCorpsRes, m_nCostRes, m_nResLimit);
  GetUI()->SetShow(handle, true, true);
}
