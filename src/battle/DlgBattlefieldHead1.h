#pragma once
// The collapsed header bar of a battle (dialog 163): the hero names and
// levels of the two troops of the step being replayed, and a button that
// swaps it for the expanded bar (141). It keeps copies of the two troop
// records: each new battle reply empties the record's troop list.
#include "core/GlobalData.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgbattlefield_head1 : public CMyDialog {
 public:
  enum {
    IDD = 163,
    IDC_ST_ACTOR_NAME = 1003,
    IDC_ST_TARGET_NAME = 1004,
    IDC_ST_ACTOR_LEVEL = 1005,
    IDC_ST_TARGET_LEVEL = 1006,
    IDC_BTN_DOWN = 1007,
  };
  // SetParam codes: the actor's or the target's troop record, a new step,
  // the attackers' share in tenths.
  enum { kCodeActor = 0, kCodeTarget = 1, kCodeNewStep = 2, kCodeShare = 3 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;

  void OnBtndownbtnClick();

  const bf_troops* Actor() const { return m_bActor ? &m_actor : nullptr; }
  const bf_troops* Target() const { return m_bTarget ? &m_target : nullptr; }
  int Share() const { return m_share; }

  CCtrlStatic m_stActorName;
  CCtrlStatic m_stTargetName;
  CCtrlStatic m_stActorLevel;
  CCtrlStatic m_stTargetLevel;
  CMyUIButton m_btnDown;

 private:
  bf_troops m_actor;
  bf_troops m_target;
  bool m_bActor = false;
  bool m_bTarget = false;
  int m_share = 5;
};
