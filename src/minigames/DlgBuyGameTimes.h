#pragma once
// Buying extra plays of a mini-game (dialog 371), opened by the Buy button
// of either game. The game follows from the scene: the matching game is
// played over the city scene, the archery game in its own scene. A
// purchase is paid with money or with gift money (two check boxes that work
// as a pair); a successful one asks the game for its plays again. A count
// below one, and a refusal the server gives no words for, are answered
// with a line of the box's own.
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgBuyGameTimes : public CMyDialog {
 public:
  enum {
    IDD = 371,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_BTN_CLOSE = 1003,
    IDC_BTN_PURCHASE = 1004,
    IDC_IMG_DECOR1 = 1005,
    IDC_STATIC_LABEL1 = 1006,
    IDC_STATIC_LABEL2 = 1007,
    IDC_IMG_DECOR2 = 1008,
    IDC_EDIT_COUNT = 1009,
    IDC_STATIC_LABEL3 = 1010,
    IDC_STATIC_LABEL4 = 1011,
    IDC_IMG_DECOR3 = 1012,
    IDC_CHECK_MONEY = 1013,
    IDC_IMG_DECOR4 = 1014,
    IDC_CHECK_GIFT = 1015,
  };
  static constexpr int kOpBuyMatching = 2607;
  static constexpr int kOpBuyArchery = 2707;
  static constexpr int kOpMatchingPlays = 2601;
  static constexpr int kOpArcheryPlays = 2701;
  static constexpr int kTextNoPlays = 37100009;

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  // Showing puts the count back to 1; the payment kind stays.
  void SetShow(bool show) override;
  void newNetPackage(void* packet) override;

  void OnBtnPurchaseBtnClick();
  void OnBtnCloseBtnClick() { SetShow(false); }
  void OnBtnMoneyClick();
  void OnBtnGiftMoneyClick();

  CMyUIImage m_imgBg, m_imgDecor1, m_imgDecor2, m_imgDecor3, m_imgDecor4;
  CCtrlStatic m_stTitle, m_stLabel1, m_stLabel2, m_stLabel3, m_stLabel4;
  CMyUIButton m_btnClose, m_btnPurchase;
  CCtrlEdit m_editCount;
  CCtrlCheckBox m_chkMoney, m_chkGift;
};
