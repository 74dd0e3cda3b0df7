/*
 * Shows the names and levels of the two troops of a battle step and passes its state on when the
 * player expands the bar. SetParam copies the troop records and the share into members, so they
 * outlive the caller's data. The click handler hides this bar, creates the expanded one, stores
 * its handle in g_BattleTopDlg and replays the stored state to it through the same codes before
 * placing it.
 */
#include "battle/DlgBattlefieldHead1.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "battle/BattleSceneController.h"
#include "battle/DlgBattlefieldHead.h"
#include "core/Utf8Convert.h"
#include "hud/HudText.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgbattlefield_head1, CDlgbattlefield_head1::IDD);

void CDlgbattlefield_head1::DoDataExchange(void* data) {
  DDX_Control(data, IDC_ST_ACTOR_NAME, m_stActorName);
  DDX_Control(data, IDC_ST_TARGET_NAME, m_stTargetName);
  DDX_Control(data, IDC_ST_ACTOR_LEVEL, m_stActorLevel);
  DDX_Control(data, IDC_ST_TARGET_LEVEL, m_stTargetLevel);
  DDX_Control(data, IDC_BTN_DOWN, m_btnDown);
}

void CDlgbattlefield_head1::BindEvent() { m_btnDown.m_OnClick.bind(this, &CDlgbattlefield_head1::OnBtndownbtnClick); }

bool CDlgbattlefield_head1::OnInitDialog() {
  CMyDialog::OnInitDialog();
  for (CCtrlStatic* text : {&m_stActorName, &m_stTargetName, &m_stActorLevel, &m_stTargetLevel}) text->SetWindowText("");
  // With the flags down, Actor() and Target() return null until a record arrives, even though the
  // old copies remain.
  m_bActor = m_bTarget = false;
  return true;
}

void CDlgbattlefield_head1::SetParam(int code, void* data) {
  switch (code) {
    case kCodeActor:
    case kCodeTarget: {
      if (!data) return;
      const bf_troops& troop = *static_cast<const bf_troops*>(data);
      const bool actor = code == kCodeActor;
      (actor ? m_actor : m_target) = troop;
      (actor ? m_bActor : m_bTarget) = true;
      (actor ? m_stActorLevel : m_stTargetLevel).SetWindowTextWithUTF8(LevelMark(troop.level).c_str());
      char* name = ConvertUnicodeToUtf8(troop.heroName);
      (actor ? m_stActorName : m_stTargetName).SetWindowTextWithUTF8(name ? name : "");
      // The converted name is a heap buffer to be released here; free also accepts the null that
      // is shown as an empty name.
      std::free(name);
      return;
    }
    case kCodeNewStep:
      for (CCtrlStatic* text : {&m_stActorName, &m_stTargetName, &m_stActorLevel, &m_stTargetLevel})
        text->SetWindowText("--");
      return;
    case kCodeShare:
      // The number travels in the pointer value itself and is never dereferenced: 7 tenths arrives
      // as pointer value 7.
      m_share = static_cast<int>(reinterpret_cast<intptr_t>(data));
      return;
    default:
      return;
  }
}

void CDlgbattlefield_head1::OnBtndownbtnClick() {
  IUI* ui = GetUI();
  SetShow(false);
  const int expanded = ui->CreateDialog(CDlgbattlefield_head::IDD, 0);
  g_BattleTopDlg = expanded;
  ui->SetShow(expanded, true, true);
  // The new step goes first: in this bar that code overwrites all the labels, so names sent before
  // it would be lost.
  ui->SetParam(expanded, kCodeNewStep, nullptr);
  ui->SetParam(expanded, kCodeActor, m_bActor ? &m_actor : nullptr);
  ui->SetParam(expanded, kCodeTarget, m_bTarget ? &m_target : nullptr);
  ui->SetParam(expanded, kCodeShare, reinterpret_cast<void*>(static_cast<intptr_t>(m_share)));
  CBattleSceneController::PlaceTopDialogs(expanded);
}
