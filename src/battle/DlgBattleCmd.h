#pragma once
// The command menu (dialog 143) of an own troop on the battlefield: move
// it, march it out, resupply it from another troop, reweave it, disband it
// (after a question), show its hero, or feed it from the army granary.
#include "core/MessageBoxDelegate.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CCrossObj;

class CDlgBattleCmd : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 143,
    IDC_BTN_MOVE = 1001,
    IDC_BTN_MARCH = 1002,
    IDC_BTN_SUPPLY = 1003,
    IDC_BTN_REWEAVE = 1004,
    IDC_BTN_DISBAND = 1005,
    IDC_BTN_HERO = 1006,
    IDC_BTN_GRANARY = 1007,
  };
  enum { kOpDisband = 903, kOpResult = 104 };
  enum { kDlgMarch = 190, kDlgSupply = 204, kDlgWeave = 168, kDlgHero = 262, kDlgGranary = 117 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtnmoveClick();
  void OnBtnmarchClick();
  void OnBtnsupplyClick();
  void OnBtnreweaveClick();
  void OnBtndisbandClick();
  void OnBtnheroClick();
  void OnBtngranaryClick();

  int TroopID() const { return m_troopID; }
  int HeroID() const { return m_heroID; }
  int CityID() const { return m_cityID; }
  int BattleType() const { return m_battleType; }

  CMyUIButton m_btnMove, m_btnMarch, m_btnSupply, m_btnReweave, m_btnDisband, m_btnHero, m_btnGranary;

 private:
  int m_troopID = -1;
  int m_heroID = -1;
  int m_cityID = -1;
  int m_battleType = 0;
  CCrossObj* m_crossObj = nullptr;
  int m_disbandQuestion = -1;
};
