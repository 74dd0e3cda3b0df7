#pragma once
// Resupply between two troops on the battlefield. Dialog 204 is the frame:
// it asks the server for the two troops' limits (op 909), shows each
// troop's carried total against its capacity and how long its crop lasts,
// and sends the resupply (op 905). Dialog 205, its child 1099, holds the two
// sides: the acting troop on the left, the target on the right, one slider
// per quantity dividing the sum of both sides, and the troop swap.
#include <json/json.h>

#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

struct bf_troops;

class CDlgResSupplyInside : public CMyDialog {
 public:
  enum {
    IDD = 205,
    IDC_SLIDER_SOLDIERS = 1025,
    IDC_SLIDER_RES0 = 1026,  // to 1029, 1029 the crop
    IDC_BTN_SWAP = 1074,
    IDC_EDIT_LEFT_SOLDIERS = 1063,
    IDC_EDIT_RIGHT_SOLDIERS = 1084,
    IDC_EDIT_LEFT_RES0 = 1075,   // to 1078
    IDC_EDIT_RIGHT_RES0 = 1079,  // to 1082
  };
  // One side's controls: flag, flag word, face, hero, player, corps,
  // soldier icon, soldier name, soldiers against the limit.
  struct Side {
    CMyUIImage flag, flagWord, face, soldierIcon;
    CCtrlStatic hero, player, corps, soldierName, soldiers;
    CCtrlEdit soldierEdit;
    CCtrlEdit resEdit[4];
  };
  enum { kAtlasFlag = 4, kAtlasFlagWord = 5, kAtlasFace = 6, kAtlasSoldier = 55, kSwapText = 53021801 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int, void*) override {}
  void newNetPackage(void* packet) override;
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;

  // Both sides afresh from the battle record and the last reply 910.
  void SetUp(int troopId, int targetId);
  void OnSoldierSlider(unsigned id, long value);
  void OnResSlider0(unsigned, long value) { ResMoved(0, static_cast<int>(value)); }
  void OnResSlider1(unsigned, long value) { ResMoved(1, static_cast<int>(value)); }
  void OnResSlider2(unsigned, long value) { ResMoved(2, static_cast<int>(value)); }
  void OnResSlider3(unsigned, long value) { ResMoved(3, static_cast<int>(value)); }
  void ResMoved(int resource, int value);
  void OnBtnswapClick();

  int LeftIndex() const { return m_leftIndex; }
  int RightIndex() const { return m_rightIndex; }
  bool IsChanged() const { return m_changed; }
  void ClearChanged() { m_changed = false; }
  bool IsSwapped() const { return m_swapped; }
  int SoldierMax() const;
  int TargetSoldierMax() const;
  // The number an edit holds.
  static int EditValue(const CCtrlEdit& edit);

  Side m_left, m_right;
  CCountSlider m_sldSoldiers;
  CCountSlider m_sldRes[4];
  CMyUIButton m_btnSwap;
  CCtrlStatic m_stSoldiersCaption;

 private:
  void FillSide(Side& side, const bf_troops& troop, int limit);
  void FillControls();
  void SetRange(CCtrlSlider& slider, int left, int right);

  int m_troopId = -1;
  int m_targetId = -1;
  int m_leftIndex = -1;
  int m_rightIndex = -1;
  Json::Value m_json910;
  bool m_changed = false;
  bool m_swapped = false;
};

class CDlgResSupply : public CMyDialog {
 public:
  enum {
    IDD = 204,
    IDC_BTN_CLOSE = 1002,
    IDC_BTN_CONFIRM = 1004,
    IDC_LEFT_LOAD = 1010,
    IDC_RIGHT_LOAD = 1012,
    IDC_LEFT_DAYS = 1014,
    IDC_RIGHT_DAYS = 1016,
    IDC_SIDES = 1099,
  };
  enum { kOpLimits = 909, kOpLimitsReply = 910, kOpSupply = 905 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;

  void OnBtncloseClick() { SetShow(false); }
  void OnBtnconfirmClick();
  // The resupply request as the confirm button sends it.
  std::string BuildSupplyRequest() const;
  // Redraws the totals when the sides changed (done at each paint).
  void Redraw();

  int LeftCapacity() const { return m_leftCapacity; }
  int RightCapacity() const { return m_rightCapacity; }

  CMyUIButton m_btnClose, m_btnConfirm;
  CCtrlStatic m_stLeftLoad, m_stRightLoad, m_stLeftDays, m_stRightDays;
  CCtrlStatic m_stText[5];
  CMyUIImage m_img[5];
  CDlgResSupplyInside m_dlgSides;

 private:
  void ShowDays(CCtrlStatic& label, int crop, int soldiers, int soldierType);

  int m_troopId = -1;
  int m_targetId = -1;
  int m_leftIndex = -1;
  int m_rightIndex = -1;
  int m_leftCapacity = 0;
  int m_rightCapacity = 0;
  int m_leftCarried = 0;
  int m_rightCarried = 0;
  bool m_swapped = false;
};
