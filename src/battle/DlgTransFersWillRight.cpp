/*
 * Fills a list with one soldier icon per troop of the global battle record when SetParam gets the
 * fill code. The record is read at that moment, so later changes to it show only after another
 * fill.
 */
#include "battle/DlgTransFersWillRight.h"

#include <memory>

#include "core/GlobalData.h"
#include "core/SysResManager.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgTransFersWillRight, CDlgTransFersWillRight::IDD);

void CDlgTransFersWillRight::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_BTN_POPUP, m_btnPopup);
  DDX_Control(data, IDC_ST_1004, m_st1004);
  DDX_Control(data, IDC_LIST_ICONS, m_listIcons);
}

void CDlgTransFersWillRight::BindEvent() {
  m_btnPopup.m_OnClick.bind(this, &CDlgTransFersWillRight::OnBtnPopupClick);
}

void CDlgTransFersWillRight::SetParam(int code, void*) {
  if (code == kCodeFill) FillIcons();
}

void CDlgTransFersWillRight::FillIcons() {
  // Emptied first, so filling twice doesn't double the rows.
  m_listIcons.ClearAllItems();
  ISysResManager* res = getSysResManager();
  int filled = 0;  // icons go to the rows from the top, troops without one leave the last rows empty
  for (const bf_troops& troop : Vela_GLOBAL_DATA::m_battleJson.field.troops) {
    m_listIcons.InsertRow();
    auto icon = std::make_unique<CCtrlImageEx>();
    IImageObj* picture = nullptr;
    tagRECT rect{0, 0, 0, 0};
    // The row is already inserted here, so a skipped troop still counts in the list's length: with
    // five troops and no picture for the third, rows 0 to 3 are filled and row 4 stays empty. The
    // unique_ptr frees the unused icon.
    if (!res->getSpriteAtlasFrame(kSoldierAtlas, troop.soldierType, picture, rect) || !picture) continue;
    icon->SetImage(picture, rect, true);
    m_listIcons.SetColObj(filled++, 0, icon.release(), {0, 0, rect.right, rect.bottom}, true);
  }
}
