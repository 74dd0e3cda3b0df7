#pragma once
// The tavern (dialog 130): the heroes the tavern offers (op 415, reply
// 416), one row each, the player's hero count against the maximum, and the
// refresh panel (dialog 344) beside it. Hiring a hero (op 419, sent by its
// row) makes the tavern ask the offer every five seconds until it shows one
// hero fewer; an empty offer is asked every ten seconds while the tavern is
// shown. A change of account asks everything again.
#include <cstdint>

#include "ui/CtrlButton.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgCabaret : public CMyDialog {
 public:
  enum {
    IDD = 130,
    IDC_BTN_CLOSE = 1001,
    IDC_IMG_BG = 1002,
    IDC_BTN_HELP = 1003,
    IDC_BTN_MONEY_FIRST = 1004,  // 1004 to 1007
    IDC_BTN_LAYOUT_A = 1008,
    IDC_STATIC_TITLE = 1009,
    IDC_STATIC_COUNT_LABEL = 1010,
    IDC_IMG_LIST_BG = 1011,
    IDC_BTN_FIRST = 1012,  // 1012 to 1015
    IDC_BTN_LAYOUT_B = 1016,
    IDC_STATIC_PRICE = 1017,
    IDC_BTN_BUY = 1018,
    IDC_LIST = 1019,
    IDC_STATIC_HINT = 1020,
    IDC_STATIC_COUNT = 1021,
    IDC_BTN_RECRUIT = 1022,
    IDC_BTN_REFURBISH = 1040,
  };
  enum { kOpHeroList = 401, kOpHeroListReply = 402, kOpOffer = 415, kOpOfferReply = 416 };
  enum { kOpRefresh = 417, kOpRecruit = 419, kOpSpeedUp = 441, kOpResult = 104, kRetRefused = 101 };
  enum { kDlgRefresh = 344, kRefreshCodeCity = 0, kRefreshCodeRare = 1 };
  enum { kTimerMs = 500, kEmptyCheckMs = 9999, kPendingMs = 4999 };
  enum { kTextHired = 57000075, kTextOffer = 57000076, kTextRecruitOnARow = 13000015 };

  CDlgCabaret();
  ~CDlgCabaret() override;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  int OnTimer(int timerId, void* data) override;
  void SetShow(bool show) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void OnBtncloseClick();
  void OnBtnRefurbishClick();
  // Hiring is on the rows: the Recruit button under the list says so.
  void OnBtnRecruitClick();

  bool IsRefreshPending() const { return m_bRefreshPending; }
  int GetRowsExpected() const { return m_nRowsExpected; }
  bool IsRareHeroOffered() const { return m_bRareHero; }
  int GetRefreshPanel() const { return m_hRefresh; }
  int GetCityId() const { return m_nCityId; }

  CMyUIImage m_imgBg;
  CMyUIButton m_btnClose;
  CMyUIButton m_btnHelp;
  CMyUIButton m_btnMoney[4];
  CMyUIButton m_btnLayoutA;
  CMyUIButton m_btnLayoutB;
  CCtrlStatic m_stTitle;
  CCtrlStatic m_stCountLabel;
  CMyUIImage m_imgListBg;
  CMyUIButton m_btn[4];
  CCtrlStatic m_stPrice;
  CMyUIButton m_btnBuy;
  CMyListCtrl m_list;
  CCtrlStatic m_stHint;
  CCtrlStatic m_stCount;
  CMyUIButton m_btnRecruit;
  CMyUIButton m_btnRefurbish;

 private:
  // Asks the hero list and the offer when the account changed since the
  // last time; true when it did.
  bool AskForNewAccount(bool clearRows);
  void ShowCount(int count);
  void AskOffer(const char* body);

  int m_nLastUserId = -1;
  bool m_bRefreshPending = false;
  uint32_t m_dwPendingSince = 0;
  int m_nRowsExpected = 0;
  uint32_t m_dwLastEmptyCheck = 0;
  int m_nOwnHeroes = 0;
  bool m_bRareHero = false;
  int m_nCityId = -1;
  uint32_t m_dwCityTime = 0;
  int m_hRefresh = -1;
  int m_nTimerId = 0;
  // A refused offer request is asked again at once only once until an
  // offer arrives; the timer's checks do the rest.
  bool m_bRefusalRetried = false;
};
