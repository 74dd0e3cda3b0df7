#pragma once
// The archery panel (dialog 364), laid over the whole archery scene with
// touches on its empty areas falling through to the scene: the player's
// free and bought plays, the score, the arrows used and the time left. It
// is the archery game's only link to the server: it asks for the plays,
// spends one when a scored game begins, reports the result when it ends and
// opens the result page on the answer. With no plays left Begin starts a
// practice game at once, which reports nothing.
#include <cstdint>

#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgToxophily : public CMyDialog {
 public:
  enum {
    IDD = 364,
    IDC_IMG_BG = 1001,
    IDC_IMG_DECOR = 1002,
    IDC_STATIC_TITLE = 1003,
    IDC_STATIC_SCORE = 1004,
    IDC_STATIC_ARROWS_LABEL = 1005,
    IDC_STATIC_ARROWS = 1006,
    IDC_BTN_RETURN = 1007,
    IDC_IMG_HIDDEN1 = 1008,
    IDC_IMG_HIDDEN2 = 1009,
    IDC_IMG_HIDDEN3 = 1010,
    IDC_STATIC_SCORE_LABEL = 1011,
    IDC_IMG_DECOR2 = 1012,
    IDC_IMG_DECOR3 = 1013,
    IDC_STATIC_LABEL1 = 1014,
    IDC_STATIC_LABEL2 = 1015,
    IDC_STATIC_FREE = 1016,
    IDC_STATIC_LABEL3 = 1017,
    IDC_STATIC_BOUGHT = 1018,
    IDC_BTN_BUY = 1019,
    IDC_BTN_BEGIN = 1020,
    IDC_STATIC_TIME = 1021,
  };
  // SetParam codes (the scene's, and Begin's own).
  enum { kCodeOpen = 0, kCodeScore = 2, kCodeArrows = 3, kCodeBegin = 4, kCodeResult = 5, kCodeTime = 6 };
  static constexpr int kGameId = 2;
  static constexpr int kOpPlays = 2701;
  static constexpr int kOpSpend = 2703;
  static constexpr int kOpResult = 2705;
  static constexpr int kDlgBuy = 371;
  static constexpr int kDlgResult = 372;
  static constexpr int kTextTitle = 57040056;
  static constexpr int kTextPractice = 57040048;

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtnBeginBtnClick();
  void OnBtnBuyBtnClick();
  void OnBtnReturnBtnClick();

  int FreePlays() const { return m_iFree; }
  int BoughtPlays() const { return m_iBought; }
  bool HasPlays() const { return m_bHasPlays; }
  const int* LastResult() const { return m_lastResult; }

  CMyUIImage m_imgBg, m_imgDecor, m_imgHidden1, m_imgHidden2, m_imgHidden3, m_imgDecor2, m_imgDecor3;
  CCtrlStatic m_stTitle, m_stScore, m_stArrowsLabel, m_stArrows, m_stScoreLabel, m_stLabel1, m_stLabel2, m_stFree,
      m_stLabel3, m_stBought, m_stTime;
  CMyUIButton m_btnReturn, m_btnBuy, m_btnBegin;

 private:
  // Score and arrows "--", the time at zero.
  void ClearGameTexts();
  void SetButtons(bool begin, bool buy);
  void ShowCounts();
  void AskPlays();

  int m_iFree = 0;
  int m_iBought = 0;
  bool m_bHasPlays = false;
  int m_lastResult[2] = {0, 0};
};
