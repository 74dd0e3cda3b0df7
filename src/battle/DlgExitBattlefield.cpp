/*
 * Leaves the battle for the city given earlier through SetParam, or for the world map when none
 * was given.
 */
#include "battle/DlgExitBattlefield.h"

#include <cstdint>

#include "battle/BattleSceneController.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgExitBattlefield, CDlgExitBattlefield::IDD);

void CDlgExitBattlefield::DoDataExchange(void* data) { DDX_Control(data, IDC_BTN_EXIT, m_btnExit); }

void CDlgExitBattlefield::BindEvent() { m_btnExit.m_OnClick.bind(this, &CDlgExitBattlefield::OnBtnExitClick); }

void CDlgExitBattlefield::SetParam(int code, void* data) {
  if (code == kCodeCity) {
    // The id itself is carried in the pointer's value, so nothing is dereferenced.
    m_cityID = static_cast<int>(reinterpret_cast<intptr_t>(data));
  } else if (code == kCodePlace && data) {
    const int* at = static_cast<const int*>(data);
    MoveTo(at[0], at[1]);
  }
}

void CDlgExitBattlefield::OnBtnExitClick() {
  if (m_cityID == -1) {
    CSystemDirector::setActiveScene(SCENE_WORLDMAP);
  } else {
    CSystemDirector::setActiveScene(SCENE_CITY);
    // Fetched after the switch, so that the city scene, not the battle, receives the id.
    if (ISceneController* scene = CSystemDirector::getActiveScene())
      scene->SetParam(0, reinterpret_cast<void*>(static_cast<intptr_t>(m_cityID)));
    // Forgotten once used, so a later exit without a new id goes to the world map.
    m_cityID = -1;
  }
  g_BattleTopDlg = 0;
}
