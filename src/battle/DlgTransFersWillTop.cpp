/*
 * Adds up the soldiers of the global battle record's troops when SetParam gets the count code,
 * shows the sum and keeps it for GetTotal.
 */
#include "battle/DlgTransFersWillTop.h"

#include <string>

#include "core/GlobalData.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgTransFersWillTop, CDlgTransFersWillTop::IDD);

void CDlgTransFersWillTop::DoDataExchange(void* data) {
  DDX_Control(data, IDC_ST_1001, m_st1001);
  DDX_Control(data, IDC_ST_TOTAL, m_stTotal);
  DDX_Control(data, IDC_BTN_ADD_ALL, m_btnAddAll);
}

void CDlgTransFersWillTop::BindEvent() {
  m_btnAddAll.m_OnClick.bind(this, &CDlgTransFersWillTop::OnBtnAddAllClick);
}

void CDlgTransFersWillTop::SetParam(int code, void*) {
  if (code != kCodeCount) return;
  // Starts again from 0 on each count, so a repeated call doesn't add to the old sum: troops of
  // 300, 250 and 50 show 600 every time.
  m_nTotal = 0;
  for (const bf_troops& troop : Vela_GLOBAL_DATA::m_battleJson.field.troops) m_nTotal += troop.soldierNum;
  m_stTotal.SetWindowText(std::to_string(m_nTotal).c_str());
}
