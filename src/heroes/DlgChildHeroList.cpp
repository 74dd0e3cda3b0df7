/*
 * Fills one hero cell of a list from a record that arrives through SetParam, and keeps its own
 * copy of that record. The portrait click reads the copy later to tell the information dialog
 * which hero to show. The tick is not driven by clicks or messages: every foreground paint asks
 * the owning list whether this cell sits in the selected row. The namespace helpers format numbers
 * and guard atlas lookups for SetParam.
 */
#include "heroes/DlgChildHeroList.h"

#include <cstdio>
#include <string>

#include "core/SysResManager.h"
#include "hud/HudText.h"
#include "ui/CtrlList.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgChildHeroList, CDlgChildHeroList::IDD);

namespace dlg_child_hero_list {

constexpr int kTextSoldiers = 57084006;  // soldier type and soldiers

// One helper serves both "%d" and "%d/%d": printf ignores surplus arguments, so b may be passed
// even when the format has a single field. Two ints and a slash take at most 23 characters, well
// within the buffer.
void SetNumber(CCtrlStatic& label, const char* format, int a, int b = 0) {
  char text[48];
  std::snprintf(text, sizeof text, format, a, b);
  label.SetWindowText(text);
}

// The atlas frame into the image; unchanged when the atlas lacks it.
void ShowAtlasFrame(CMyUIImage& image, unsigned atlas, int frame) {
  ISysResManager* res = getSysResManager();
  IImageObj* picture = nullptr;
  tagRECT rect{0, 0, 0, 0};
  // The frame comes straight from the hero record, so it is checked against the atlas first. With
  // 40 frames, 0 to 39 pass, while -1 and 40 leave the old picture.
  if (frame < 0 || frame >= res->getSpriteAtlasFrameCount(atlas)) return;
  if (res->getSpriteAtlasFrame(atlas, frame, picture, rect) && picture) image.SetImage(picture, rect, true);
}

}  // namespace dlg_child_hero_list

void CDlgChildHeroList::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_CHECK, m_chkSelected);
  DDX_Control(data, IDC_IMG_PORTRAIT, m_imgPortrait);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_LEVEL_LABEL, m_stLevelLabel);
  DDX_Control(data, IDC_STATIC_LEVEL, m_stLevel);
  DDX_Control(data, IDC_STATIC_EXP_LABEL, m_stExpLabel);
  DDX_Control(data, IDC_STATIC_EXP, m_stExp);
  DDX_Control(data, IDC_STATIC_POWER_LABEL, m_stPowerLabel);
  DDX_Control(data, IDC_STATIC_ENERGY_LABEL, m_stEnergyLabel);
  DDX_Control(data, IDC_STATIC_POLITICS_LABEL, m_stPoliticsLabel);
  DDX_Control(data, IDC_STATIC_POWER, m_stPower);
  DDX_Control(data, IDC_STATIC_ENERGY, m_stEnergy);
  DDX_Control(data, IDC_STATIC_POLITICS, m_stPolitics);
  DDX_Control(data, IDC_IMG_SOLDIER, m_imgSoldier);
  DDX_Control(data, IDC_STATIC_SOLDIERS, m_stSoldiers);
}

void CDlgChildHeroList::BindEvent() {
  m_imgPortrait.m_OnClick.bind(this, &CDlgChildHeroList::OnHeadImgClicked);
}

bool CDlgChildHeroList::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // The tick starts off, and a cell without an owner list gets no later update from the paint
  // code.
  m_chkSelected.SetChecked(false);
  return true;
}

void CDlgChildHeroList::SetParam(int code, void* data) {
  namespace d = dlg_child_hero_list;
  if (code != kCodeCard || !data) return;
  // The record is copied whole, so the portrait click does not depend on the caller's data still
  // existing.
  m_card = *static_cast<const HERO_INFO*>(data);
  d::ShowAtlasFrame(m_imgPortrait, kAtlasPortrait, m_card.iIcon);
  m_stName.SetWindowTextWithUTF8(m_card.strName.c_str());
  d::SetNumber(m_stLevel, "%d", m_card.iLv);
  d::SetNumber(m_stExp, "%d/%d", m_card.iExp, m_card.iExpMax);
  d::SetNumber(m_stPower, "%d", m_card.iPower);
  d::SetNumber(m_stEnergy, "%d", m_card.iEnergy);
  d::SetNumber(m_stPolitics, "%d", m_card.iPolitics);
  d::ShowAtlasFrame(m_imgSoldier, kAtlasSoldier, m_card.iSoldierID);
  // The soldier type's name is looked up by the same id that picks the soldier icon above.
  const std::string soldier = getSysResManager()->GetIniString(5, m_card.iSoldierID, 1);
  m_stSoldiers.SetWindowTextWithUTF8(
      FillFormat(HudText(d::kTextSoldiers), {TextArg(soldier), TextArg(m_card.iSoldierNum)}).c_str());
}

void CDlgChildHeroList::OnHeadImgClicked() {
  const int handle = GetUI()->CreateDialog(kDlgHeroInfo, 0);
  GetUI()->SetParam(handle, kHeroInfoCode, HeroParam(m_card.iID));
  GetUI()->SetShow(handle, true, true);
}

void CDlgChildHeroList::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                          const K5_POS& view) {
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
  if (!m_pList) return;
  const int row = m_pList->GetSelRow();
  // The row is checked against the row count before its object is fetched. Comparing the object in
  // column 0 with this cell, instead of storing a row number, keeps the tick right when rows move.
  const bool selected = row >= 0 && row < m_pList->GetRowCount() && m_pList->GetColObj(row, 0) == this;
  m_chkSelected.SetChecked(selected);
}
