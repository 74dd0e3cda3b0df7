#pragma once
// The refreshable equipment market (dialog 131), the market building's
// window for players whose own user record has "refreshType": the offers
// the server rolled for the player in offer cells (dialog 197), and two
// refresh lines, A for everyone and B for account type 1. Each line counts
// down to its next free refresh (from the own user record); while it runs
// the line's execute button finishes it for gold (op 669), one gold per
// started four hours; once run out it refreshes the offers (op 657). With
// a valuable offer listed every refresh asks first. The timer keeps going
// while the window is hidden, and an empty list is asked for again every
// ten seconds.
#include <cstdint>

#include "core/MessageBoxDelegate.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgSuperMarket : public CMyDialog, private IMessageBoxDelegate {
 public:
  enum {
    IDD = 131,
    IDC_IMG_BG = 1001,
    IDC_IMG_LIST_BG = 1002,
    IDC_IMG_LINES_BG = 1003,
    IDC_BTN_HELP = 1004,
    IDC_BTN_CLOSE = 1005,
    IDC_STATIC_TITLE = 1006,
    IDC_IMG_LINE_A = 1007,
    IDC_IMG_LINE_B = 1008,
    IDC_STATIC_LABEL_A = 1014,
    IDC_STATIC_LABEL_B = 1015,
    IDC_LIST = 1029,
    IDC_BTN_EXECUTE_A = 1030,
    IDC_BTN_EXECUTE_B = 1031,
    IDC_BTN_SPEEDUP_A = 1032,
    IDC_BTN_SPEEDUP_B = 1033,
    IDC_STATIC_TIME_A = 1034,
    IDC_STATIC_TIME_B = 1035,
  };
  enum { kLineA = 0, kLineB = 1 };
  enum { kCodeOpen = 0 };
  enum { kOpList = 655, kOpListReply = 656, kOpRefresh = 657, kOpBuy = 659, kOpSpeedUp = 669, kOpOwnUser = 202 };
  enum { kRetRetry = 101 };
  enum { kTimerMs = 1000, kPollMs = 9999, kSecondsPerGold = 14400 };
  enum {
    kTextBought = 57000080,
    kTextListed = 57000081,
    kTextGold = 57000083,
    kTextConfirm = 57000084,
    kTextRefresh = 57000110,
    kTextFinish = 57000126,
  };

  CDlgSuperMarket();
  ~CDlgSuperMarket() override;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  int OnTimer(int timerId, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  void MessageBoxCallBack(int msgId, int button) override;

  // Recomputes both lines' remaining seconds from the own user record and
  // the world clock; keeps the stamp when nothing changed.
  void RefreshTimeTick();
  // The gold that finishes the line's countdown now: one per started four
  // hours, at least 1.
  int GetSpeedGoldCount(int line) const;
  void DoSpeed(int line);

  void OnBtnExecute1Click() { Execute(kLineA); }
  void OnBtnExecute2Click() { Execute(kLineB); }
  void OnBtnSpeedup1Click() { SpeedUp(kLineA); }
  void OnBtnSpeedup2Click() { SpeedUp(kLineB); }
  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnHelpClick() {}

  bool HasValuableOffer() const { return m_bValuable; }
  bool IsAccountB() const { return m_bAccountB; }
  int GetTimerId() const { return m_nTimerId; }
  int GetStoredRemaining(int line) const { return m_nRemaining[line]; }
  uint32_t GetStamp() const { return m_dwStamp; }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgListBg;
  CMyUIImage m_imgLinesBg;
  CMyUIButton m_btnHelp;
  CMyUIButton m_btnClose;
  CCtrlStatic m_stTitle;
  CMyUIImage m_imgLine[2];
  CCtrlStatic m_stLabel[2];
  CMyListCtrl m_list;
  CMyUIButton m_btnExecute[2];
  CMyUIButton m_btnSpeedup[2];
  CCtrlStatic m_stTime[2];

 private:
  void Execute(int line);
  void SpeedUp(int line);
  void AskOrRefresh(int line);
  void SendRefresh(int line, int speedUp);
  void ShowLineB();
  void StartTimer();
  void OnPurchase();
  // Seconds left on the line now, truncated; negative when run out.
  int LeftNow(int line) const;

  bool m_bValuable = false;
  int m_nLoadedUser = -1;
  bool m_bFirstOpen = true;
  int m_nTimerId = -1;
  int m_nRemaining[2] = {0, 0};
  uint32_t m_dwStamp = 0;
  uint32_t m_dwLastPoll = 0;
  int m_nMsgId[2] = {0, 0};
  int m_nSpeedUpChoice = 0;
  bool m_bAccountB = false;
  bool m_bSkipUserRefresh = false;
};
