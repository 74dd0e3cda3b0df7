#pragma once
// The picture-matching game (dialog 365). A game has six rounds; in each,
// twelve small head pictures are dealt and one big picture is revealed from
// the bottom up over 16 seconds, and the player taps the small picture that
// matches it. A match within 3,999 ms is fast, a later one in time timely;
// a timeout, or a wrong tap once the game's three spare wrong taps are
// spent, is missed. After the sixth round the counts go to the server,
// whose answer opens the result page. Plays are counted by the server and
// bought through dialog 371.
#include <map>

#include "core/MyPos.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CMySprite;
class IImageObj;

// An image with four border insets: the picture sits inside them. With show
// rectangles in force only the part below a line is the picture; above it
// the control's own frame rides on the line.
class CScrollImage : public CCtrlImageEx {
 public:
  void SetImageStayBoder(IImageObj* image, tagRECT& source, K5_RECT border, bool stretch);
  void DoPaintBackground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;

  K5_RECT m_border = {0, 0, 0, 0};  // left, top, right, bottom insets
};

class CDlgHeroCatalog : public CMyDialog {
 public:
  enum {
    IDD = 365,
    IDC_IMG_BG = 1001,
    IDC_BTN_BUY = 1002,
    IDC_BTN_CLOSE = 1004,
    IDC_STATIC_FREE = 1006,
    IDC_STATIC_BOUGHT = 1008,
    IDC_BTN_BEGIN = 1009,
    IDC_IMG_PICTURE = 1012,
    IDC_STATIC_ROUNDS = 1015,
    IDC_STATIC_SPARE = 1017,
    IDC_STATIC_FAST = 1021,
    IDC_STATIC_TIMELY = 1022,
    IDC_STATIC_MISSED = 1023,
    IDC_IMG_TIMEBAR = 1053,
    IDC_STATIC_TOTAL = 1054,
  };
  static constexpr int kSlots = 12;
  static constexpr int kSlotIds[kSlots] = {1032, 1033, 1034, 1035, 1044, 1045, 1046, 1047, 1048, 1049, 1050, 1051};
  static constexpr int kLabelIds[9] = {1003, 1005, 1007, 1014, 1016, 1024, 1025, 1026, 1052};
  static constexpr int kDecorIds[17] = {1010, 1011, 1013, 1020, 1027, 1028, 1029, 1030, 1031,
                                        1036, 1037, 1038, 1039, 1040, 1041, 1042, 1043};
  // States of the game.
  enum { STATE_NONE = 0, STATE_PLAYING = 1, STATE_DONE = 2, STATE_READY = 3 };
  static constexpr int kRounds = 6;
  static constexpr int kRoundMs = 16000;
  static constexpr int kFastMs = 3999;
  static constexpr int kSpareTaps = 3;
  static constexpr int kTickMs = 16;
  static constexpr int kOpPlays = 2601;
  static constexpr int kOpBegin = 2603;
  static constexpr int kOpResult = 2605;
  static constexpr int kDlgBuy = 371;
  static constexpr int kDlgResult = 372;
  static constexpr int kBigSprite = 33;
  static constexpr int kSmallSprite = 0;
  static constexpr int kTextBegin = 58000790;
  static constexpr int kTextAgain = 57040041;
  static constexpr int kTextFast = 58000793;
  static constexpr int kTextTimely = 58000794;
  static constexpr int kTextMissed = 58000795;

  CDlgHeroCatalog();
  ~CDlgHeroCatalog() override;

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  void DoShow(bool show) override;
  void newNetPackage(void* packet) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  int OnTimer(int timerId, void* data) override;

  void OnBtnBeginBtnClick();
  void OnBtnBuyBtnClick();
  void OnBtnCloseBtnClick() { SetShow(false); }

  void PrepareGame(int free, int bought);
  void StartGame();
  void InitCatalog();
  void SetGameOver(bool matched);

  // The show rectangles of a control whose saved client rectangle is rect
  // after elapsed of total ms: growing reveals from the bottom inset a
  // upward, else the part left shrinks from the top; b is the top inset.
  static void GetDynamicImageRect(const K5_RECT& rect, int elapsed, int total, K5_RECT& source, K5_RECT& dest,
                                  bool grow, int a, int b);

  int State() const { return m_iState; }
  bool IsRunning() const { return m_bRunning; }
  int Fast() const { return m_iFast; }
  int Timely() const { return m_iTimely; }
  int Missed() const { return m_iMissed; }
  int SpareTaps() const { return m_iSpare; }
  int TotalTime() const { return m_iTotalTime; }
  int TargetPicture() const { return m_iTarget; }
  int TimerId() const { return m_iTimer; }
  int SlotPicture(int slot) const;
  CMyUIImage& Slot(int slot) { return m_imgSlots[slot]; }
  CCtrlImage& Highlight() { return m_imgHighlight; }

  CMyUIImage m_imgBg;
  CMyUIButton m_btnBuy, m_btnClose, m_btnBegin;
  CCtrlStatic m_stFree, m_stBought, m_stRounds, m_stSpare, m_stFast, m_stTimely, m_stMissed, m_stTotal;
  CCtrlStatic m_stLabels[9];
  CMyUIImage m_imgDecor[17];
  CMyUIImage m_imgSlots[kSlots];
  CScrollImage m_imgPicture;
  CCtrlImageEx m_imgTimeBar;

 private:
  void ShowCounters(bool clearHighlight);
  void ShowRoundsLeft(int left);
  void ShowSpare();
  void ShowTotal(int ms);
  // The time bar and the big picture after elapsed ms of a round.
  void ShowTimeBar(int elapsed);
  void RevealPicture(int elapsed);
  void SetBigPicture(int number);
  void KillRoundTimer();

  int m_iState = STATE_NONE;
  bool m_bRunning = false;
  int m_iRoundStart = 0;
  int m_iDeadline = 0;
  int m_iTotalTime = 0;
  int m_iTimer = 0;
  int m_iFast = 0;
  int m_iTimely = 0;
  int m_iMissed = 0;
  int m_iSpare = kSpareTaps;
  int m_iTarget = 0;
  K5_RECT m_border = {6, 10, 7, 9};
  std::map<int, int> m_slotPictures;  // control id -> picture number
  CMySprite* m_pBig = nullptr;        // the sprite registry's
  CMySprite* m_pSmall = nullptr;
  CCtrlImage m_imgHighlight;
  K5_RECT m_rcTimeBar = {0, 0, 0, 0};
  K5_RECT m_rcPicture = {0, 0, 0, 0};
};
