#pragma once
// The tavern's refresh panel (dialog 344): three kinds of refresh of the
// offer, each with its countdown to the next free use (row 1 always, row 2
// for account type 1, row 3 while the plenty-of-gold flag is set). While a
// countdown runs its main button finishes it for gold (op 441), one more
// gold per started six hours; once it has run out the button refreshes
// (op 417). A second button per row refreshes at once with the server's
// speed-up. With a rare hero on offer every refresh asks first. The panel
// reads every own user record (op 202) for the account type, the gold flag
// and the three next-refresh times.
#include <cstdint>
#include <string>

#include "core/MessageBoxDelegate.h"
#include "core/MyPos.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

// Seconds split into hours, minutes and seconds, each truncated toward
// zero (negative input gives zero or negative parts).
void SecondToHMS(int seconds, int& hours, int& minutes, int& secs);
// A countdown's clock, "%02d:%02d:%02d" of SecondToHMS.
std::string CountdownText(int seconds);
// The system's last touch event has just begun / moved; false without one.
bool IsTapDown();
bool IsTapMove();
// The current point of the last touch event's first touch; (-1, -1) when
// there is none.
CMyPos getLastTapPos();

class CDlgCabaretRefresh : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 344,
    IDC_STATIC_LABEL_1 = 1001,
    IDC_STATIC_LABEL_2 = 1002,
    IDC_STATIC_LABEL_3 = 1003,
    IDC_STATIC_TIME_1 = 1004,  // 1004 to 1006
    IDC_BTN_EXECUTE_1 = 1007,  // 1007 to 1009
    IDC_BTN_SPEEDUP_1 = 1010,  // 1010 to 1012
    IDC_IMG_BG = 1013,
    IDC_IMG_RULE = 1014,
  };
  enum { kRows = 3 };
  enum { kCodeCity = 0, kCodeRare = 1, kCodeReread = 3, kCodeSlideOff = 1111, kCodeSlideOn = 1112 };
  enum { kOpRefresh = 417, kOpSpeedUp = 441, kOpOwnUser = 202 };
  enum { kTimerMs = 1000, kSlideMs = 700, kSecondsPerGold = 21600 };
  enum { kTextConfirm = 57000077, kTextGold = 57000083, kTextRefresh = 57000110, kTextFinish = 57000126 };

  CDlgCabaretRefresh();
  ~CDlgCabaretRefresh() override;

  int GetTemplateID() override { return IDD; }
  void Paint(const K5_POS& screenOrigin, const K5_RECT& clip) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  int OnTimer(int timerId, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  void MessageBoxCallBack(int msgId, int button) override;

  // Row i (0 to 2).
  void OnBtnExecuteClick(int row);
  void OnBtnSpeedupClick(int row);

  // The row's countdown at t (ms): whole seconds left, 0 when run out; and
  // without the floor at 0.
  int Countdown(int row, uint32_t now) const;
  int RawCountdown(int row, uint32_t now) const;
  // The gold that finishes the row's countdown now: one per started six
  // hours, at least 1.
  int GetSpeedGoldCount(int row) const;
  // Recomputes the remaining times from the own user record and the world
  // clock; keeps the recomputation time when nothing changed.
  void RefreshTimeTick();

  bool IsRareHeroOffered() const { return m_bRareHero; }
  uint32_t GetRecomputedAt() const { return m_dwRecomputed; }
  int GetStoredRemaining(int row) const { return m_nRemaining[row]; }
  int GetMessageId(int row) const { return m_nMsgId[row]; }
  int GetTimerId() const { return m_nTimerId; }

  CCtrlStatic m_stLabel[kRows];
  CCtrlStatic m_stTime[kRows];
  CMyUIButton m_btnExecute[kRows];
  CMyUIButton m_btnSpeedup[kRows];
  CMyUIImage m_imgBg;
  CMyUIImage m_imgRule;

 private:
  void ShowRows();
  void SendRefresh(int row, bool speedUp);
  void AskOrRefresh(int row, bool speedUp);
  void SlideOn();

  bool m_bReread = true;
  bool m_bRareHero = false;
  int m_nMsgId[kRows] = {-1, -1, -1};
  bool m_bHaveLotGold = false;
  int m_nTimerId = 0;
  bool m_bSpeedUpChoice = false;
  int m_nRemaining[kRows] = {0, 0, 0};
  uint32_t m_dwRecomputed = 0;
  int m_nLastUserId = -1;
};
