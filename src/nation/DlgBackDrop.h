#pragma once
// One hero card of the king's command (dialog 241), laid into a list row:
// portrait, soldier type, formation, name, level, the troop's figures, and
// Sign up, which signs a ready troop up at once or first opens the troop
// weaving window in its king's-command mode.
#include "heroes/HeroRecord.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgBackDrop : public CMyDialog {
 public:
  enum {
    IDD = 241,
    IDC_IMG_DECO1 = 1001,
    IDC_IMG_DECO2 = 1002,
    IDC_IMG_DECO3 = 1003,
    IDC_IMG_PORTRAIT = 1004,
    IDC_IMG_SOLDIER = 1005,
    IDC_IMG_FORMATION = 1006,
    IDC_STATIC_NAME = 1007,
    IDC_STATIC_LABEL = 1008,
    IDC_STATIC_ROUNDS = 1009,
    IDC_IMG_DECO4 = 1010,
    IDC_STATIC_CARRY2 = 1011,
    IDC_IMG_DECO5 = 1012,
    IDC_STATIC_CARRY3 = 1013,
    IDC_IMG_DECO6 = 1014,
    IDC_STATIC_FORMATION = 1015,
    IDC_IMG_DECO7 = 1016,
    IDC_STATIC_CARRY4 = 1017,
    IDC_BTN_SIGNUP = 1018,
    IDC_STATIC_SOLDIERS = 1019,
    IDC_STATIC_LEVEL = 1020,
  };
  enum { kOpSignUp = 1175, kDlgWeave = 168, kWeaveMode = 7 };
  enum { kAtlasPortrait = 6, kAtlasFormation = 51, kAtlasSoldier = 55 };
  enum { kTextSignUp = 54500301, kTextReadyTroop = 57000045 };
  static constexpr int kCodeCity = 0;
  static constexpr int kCodeHero = 1;
  static constexpr int kTroopReady = 5;

  ~CDlgBackDrop() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;

  void OnBtnSignUpClick();

  const HERO_INFO& Hero() const { return m_hero; }

  CMyUIImage m_imgDeco[7];
  CMyUIImage m_imgPortrait;
  CMyUIImage m_imgSoldier;
  CMyUIImage m_imgFormation;
  CCtrlStatic m_stName;
  CCtrlStatic m_stLabel;
  CCtrlStatic m_stRounds;
  CCtrlStatic m_stCarry2;
  CCtrlStatic m_stCarry3;
  CCtrlStatic m_stFormation;
  CCtrlStatic m_stCarry4;
  CMyUIButton m_btnSignUp;
  CCtrlStatic m_stSoldiers;
  CCtrlStatic m_stLevel;

 private:
  void Fill();

  int m_nCityID = 0;
  HERO_INFO m_hero;
};
