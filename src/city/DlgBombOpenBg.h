#pragma once
// Opening a locked plot of a manor with a bomb item (dialog 355): the
// plots' states (op 721, answered by 722) of twelve fixed plots with their
// landform and a check box for each one still locked; the ticked plot is
// opened by using the item on it (op 1401). Opened by the bag's item row.
#include "items/BagItems.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgBombOpenBg : public CMyDialog {
 public:
  enum { IDD = 355 };
  enum { kSlots = 12 };
  enum {
    IDC_BTN_HELP = 1003,
    IDC_BTN_CLOSE = 1006,
    IDC_BTN_TURN_ON = 1007,
    IDC_BOMBS = 1011,
    IDC_IMG_PLOT_FIRST = 1012,  // 1012 to 1024
    IDC_NAME_FIRST = 1025,      // 1025 to 1036
    IDC_CHK_FIRST = 1037,       // 1037 to 1048
  };
  enum { kCodeItem = 1, kCodeManor = 2, kCodeAsk = 3 };
  // The plot ids of slots 0 to 11.
  static const int kPlotIds[kSlots];

  CDlgBombOpenBg() = default;
  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // 1: a pointer to the bag item (copied); 2: the manor id, then the plots
  // asked; 3 (non-zero): the plots asked (op 721).
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtnHelpBtnClick() {}
  void OnBtnCloseBtnClick() { SetShow(false); }
  void OnBtnTurnOnBtnClick();
  void OnChkClick(int slot);
  void OnChkClick0() { OnChkClick(0); }
  void OnChkClick1() { OnChkClick(1); }
  void OnChkClick2() { OnChkClick(2); }
  void OnChkClick3() { OnChkClick(3); }
  void OnChkClick4() { OnChkClick(4); }
  void OnChkClick5() { OnChkClick(5); }
  void OnChkClick6() { OnChkClick(6); }
  void OnChkClick7() { OnChkClick(7); }
  void OnChkClick8() { OnChkClick(8); }
  void OnChkClick9() { OnChkClick(9); }
  void OnChkClick10() { OnChkClick(10); }
  void OnChkClick11() { OnChkClick(11); }

  int ManorID() const { return m_iManorID; }
  int BombsPerOpening() const { return m_iBombNum; }
  int ChosenPlot() const { return m_iChosen; }
  const bag_items& Item() const { return m_item; }

  CMyUIImage m_imgLaid[4];  // 1001, 1002, 1004, 1009
  CCtrlStatic m_stLaid[3];  // 1005, 1008, 1010
  CMyUIButton m_btnHelp, m_btnClose, m_btnTurnOn;
  CCtrlStatic m_stBombs;
  CMyUIImage m_imgPlot[13];
  CCtrlStatic m_stName[kSlots];
  CCtrlCheckBox m_chk[kSlots];

 private:
  void ResetAllCheckCtl();
  void OnPlots(const Json::Value& reply);

  bag_items m_item;
  int m_iManorID = -1;
  int m_iBombNum = 0;
  int m_iChosen = -1;
};
