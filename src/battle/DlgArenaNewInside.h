#pragma once
// The page of the battle activities hub (template 328): one entry button
// per activity. An entry opens the activity in front with its opening code
// and hides the hub.
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgArenaNewInside : public CMyDialog {
 public:
  enum {
    IDD = 328,
    IDC_IMG_1001 = 1001,  // to 1006
    IDC_BTN_ENTER1 = 1007,
    IDC_BTN_ENTER2 = 1008,
    IDC_BTN_ENTER3 = 1009,
    IDC_BTN_RULE1 = 1010,
    IDC_BTN_RULE2 = 1011,
    IDC_BTN_RULE3 = 1012,
    IDC_IMG_1013 = 1013,  // to 1016
    IDC_BTN_ENTER4 = 1017,
    IDC_BTN_ENTER5 = 1018,
    IDC_BTN_RULE4 = 1019,
    IDC_BTN_RULE5 = 1020,
  };
  // The activities: tower, challenger ladder, charge forward, cropland
  // battle, corps silver mine.
  enum { kDlgTower = 295, kDlgChallenger = 147, kDlgCharge = 145, kDlgCropland = 237, kDlgSilverMine = 236 };
  enum { kDlgHub = 327, kCodeOpen = 0 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void OnBtnEnter1Click() { Enter(kDlgTower); }
  void OnBtnEnter2Click() { Enter(kDlgChallenger); }
  void OnBtnEnter3Click() { Enter(kDlgCharge); }
  void OnBtnEnter4Click() { Enter(kDlgCropland); }
  void OnBtnEnter5Click() { Enter(kDlgSilverMine); }
  void OnBtnParticularRule1Click() {}
  void OnBtnParticularRule2Click() {}
  void OnBtnParticularRule3Click() {}
  void OnBtnParticularRule4Click() {}
  void OnBtnParticularRule5Click() {}

  int HubHandle() const { return m_hHub; }

  CMyUIImage m_imgDeco[10];  // 1001-1006, 1013-1016
  CMyUIButton m_btnEnter[5];
  CMyUIButton m_btnRule[5];

 private:
  void Enter(int dialogId);

  int m_hHub = 0;
};
