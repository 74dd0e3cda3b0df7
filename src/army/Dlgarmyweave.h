#pragma once
// The troop weaving editor proper (dialog 169, inside the frame 168): the
// soldier types the troop may take, six to a page, the soldier count, the
// formation, four carried resources whose sliders share the troop's
// capacity, the crop forecast in rounds, and the tactics button. It reads
// the troop's reply (406), keeps every slider's arithmetic here, and sends
// the weave (op 407) or, for a soldier count of 0, the dismissal (op 903).
#include <json/json.h>

#include <vector>

#include "ui/CtrlEdit.h"
#include "ui/CtrlSlider.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CMySprite;

// One soldier type the troop may take.
struct s_soldiers {
  int id = 0;
  double appetite = 0.0;  // crop one soldier eats per battle round
  double capacity = 0.0;  // what one soldier carries
  int num = 0;            // soldiers of this type on hand
};

// The four resources, index 3 being crop.
struct s_res_all {
  int res[4] = {0, 0, 0, 0};
};

struct s_page_info {
  int pages = 0;
  int current = 1;  // from 1
  int perPage = 6;
  int total = 0;
  int posInPage = 0;  // 0 to 5
};

class CDlgarmyweave : public CMyDialog {
 public:
  enum {
    IDD = 169,
    IDC_IMG_BG = 1001,
    IDC_STATIC_NAME = 1007,
    IDC_BTN_TACTICS = 1009,
    IDC_IMG_FORMATION = 1010,
    IDC_IMG_FORMATION_SLOT1 = 1011,  // 1011 to 1021, every second id
    IDC_BTN_PREVIOUS = 1022,
    IDC_BTN_NEXT = 1023,
    IDC_IMG_SOLDIER_SLOT1 = 1025,  // 1025 to 1035, every second id
    IDC_EDIT_SOLDIERS = 1037,
    IDC_SLIDER_SOLDIERS = 1038,
    IDC_STATIC_HERO_MAX = 1039,
    IDC_STATIC_SLIDER_MAX = 1040,
    IDC_STATIC_HERO_MAX_CAPTION = 1041,
    IDC_STATIC_MAX = 1042,
    IDC_STATIC_FORECAST = 1068,
    IDC_STATIC_LOAD = 1070,
    IDC_STATIC_ATTACK = 1072,
    IDC_STATIC_DEFEND = 1074,
    IDC_STATIC_SLOT_COUNT1 = 1075,  // 1075 to 1080
  };
  // Resource rows 0 to 3: edit, slider and available amount.
  static constexpr int kResEdit[4] = {1048, 1052, 1050, 1054};
  static constexpr int kResSlider[4] = {1055, 1057, 1056, 1058};
  static constexpr int kResAvail[4] = {1063, 1065, 1064, 1066};
  static constexpr int kCaptions[15] = {1002, 1003, 1004, 1005, 1006, 1036, 1041, 1043,
                                        1044, 1045, 1046, 1067, 1069, 1071, 1073};
  enum { kSlots = 6, kCrop = 3, kSpriteCheck = 10 };
  enum { kOpWeave = 407, kOpDismiss = 903, kOpKingSignUp = 1173, kOpResult = 104 };
  enum { kDlgFrame = 168, kDlgList = 298, kDlgHeroScreen = 172, kDlgTactics = 170 };

  CDlgarmyweave();

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  // What the frame passes on. A new hero forgets the most soldiers the last
  // one may lead and the forecast of the last troop: only a hero list or a
  // forecast given after it shows those of this one.
  void SetHeroId(int id);
  void SetForecastRounds(int rounds) {
    m_nRounds = rounds;
    m_bRoundsKnown = true;
  }
  void SetCapacityTotal(int total) { m_nCapacityTotal = total; }
  void SetPreFormation(int id) { m_nPreFormation = id; }
  void SetTroopId(int id) { m_nTroopId = id; }

  // The frame's weave button.
  void OnPressWevasClick();

  void OnBtnTacticsClick();
  void OnBtnPreviousClick();
  void OnBtnNextClick();
  void OnSoldierSlot(int slot);    // 1 to 6
  void OnFormationSlot(int slot);  // 1 to 6
  void OnSoldierSliderChanged(unsigned id, long value);
  void OnResSliderChanged(unsigned id, long value);

  // What the tests read.
  int SelectedSoldier() const { return m_nSelSoldier; }
  int SelectedFormation() const { return m_nSelFormation; }
  const s_page_info& Page() const { return m_page; }
  const s_res_all& Carried() const { return m_carried; }
  const s_res_all& Available() const { return m_available; }
  int SoldierCount() const { return m_nSoldierNum; }
  int CapacityTotal() const { return m_nCapacityTotal; }
  int ForecastRounds() const { return m_nRounds; }
  int TroopId() const { return m_nTroopId; }
  int Mode() const { return m_nMode; }
  bool SlotChecked(int slot) const { return m_imgSoldierSlot[slot - 1].m_bSpriteShown; }
  bool FormationChecked(int slot) const { return m_imgFormationSlot[slot - 1].m_bSpriteShown; }
  const std::vector<s_soldiers>& Soldiers() const { return m_soldiers; }
  int AttackPolicy() const { return m_nAttackPolicy; }
  // The caption of the most soldiers the hero may lead (text 1039).
  CCtrlStatic& HeroMaxCaption();

  CMyUIImage m_imgBg;
  CCtrlStatic m_stCaption[15];
  CCtrlStatic m_stName;
  CMyUIButton m_btnTactics;
  CMyUIImage m_imgFormation;
  CMyUIImageEx m_imgFormationSlot[kSlots];
  CMyUIButton m_btnPrevious;
  CMyUIButton m_btnNext;
  CMyUIImageEx m_imgSoldierSlot[kSlots];
  CCtrlStatic m_stSlotCount[kSlots];
  CCtrlEdit m_editSoldiers;
  CCtrlSlider m_sliderSoldiers;
  CCtrlStatic m_stHeroMax;
  CCtrlStatic m_stSliderMax;
  CCtrlStatic m_stMax;
  CCtrlEdit m_editRes[4];
  CCtrlSlider m_sliderRes[4];
  CCtrlStatic m_stAvail[4];
  CCtrlStatic m_stForecast;
  CCtrlStatic m_stLoad;
  CCtrlStatic m_stAttack;
  CCtrlStatic m_stDefend;

 private:
  void ApplyHeroList(const Json::Value& reply);
  // The most soldiers the hero may lead, from the hero list; the row with
  // its caption shows only while it is known (nullptr: not known).
  void ShowHeroMax(const int* soldierMax);
  void Apply406(const Json::Value& reply);
  void ClearSlots(bool formations);
  void ReadFormations(const Json::Value& formations);
  // The page of soldier types, the resources, tactics and selections of
  // the kept troop reply.
  void ShowTroop();
  void ShowPage();
  void ApplyResources();
  void ApplyTactics();
  void CheckFormation();
  void SelectAfterPage();
  void SetPageButtons();
  void ApplyKingSetting();
  void Refresh();
  bool TapSoldier(int slot);
  void SetResourceSliders();
  void SetSoldierSlider(int value, int maximum);
  void ShowCarried();
  void ShowForecast();
  void ShowCheck(CMyUIImageEx* slots, int slot);
  int ResIndexOfSlider(unsigned id) const;
  void OnResult(const Json::Value& reply);

  int m_hTactics = -1;
  CMySprite* m_pCheck = nullptr;
  Json::Value m_json402;
  Json::Value m_json406;
  int m_nHeroIndex = -1;
  int m_nFormationCount = 0;
  int m_nSoldierTypes = 0;
  int m_nPreFormation = 0;
  int m_nSelFormation = -1;
  int m_nSelSoldier = -1;
  int m_nHeldIndex = -1;
  int m_nTroopId = -1;
  int m_nManorId = -1;
  int m_nHeroId = -1;
  std::vector<int> m_formations;
  std::vector<s_soldiers> m_soldiers;
  s_res_all m_carried;
  s_res_all m_available;
  int m_nRounds = 0;
  bool m_bRoundsKnown = false;  // handed by the opener or worked out here
  int m_nCapacityTotal = 0;
  double m_dCapacity = 0.0;
  double m_dAppetite = 0.0;
  int m_nSendFormation = 0;
  int m_nSendSoldier = -1;
  int m_nSoldierNum = 0;
  int m_nSoldierMax = 0;
  int m_nHeldId = 0;
  int m_nHeldNum = 0;
  bool m_bHeldFound = false;
  int m_nMode = 0;
  s_page_info m_page;
  bool m_bParsing = false;
  int m_nAttackPolicy = 0;
  int m_nDefensePolicy = 0;
  int m_nAttackTactics = 0;
  int m_nDefenseTactics = 0;
  int m_attackOrder[4] = {2, 1, 3, 4};
  int m_defenseOrder[4] = {2, 1, 3, 4};
};
