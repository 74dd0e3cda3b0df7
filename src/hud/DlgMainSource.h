#pragma once
// The resource bar (dialog 103), the strip at the top of every game scene:
// head picture, name, ranks, nation flag, silver, gold and gift gold, the
// blinking new-mail and levy signs, and buttons into other windows. It reads
// every own user record (op 202) into the global user state, keeps the
// favourite cities and the new-mail counts, and lets the silver grow once a
// second from the hourly yield between two records.
#include <json/json.h>

#include <cstdint>

#include "ui/CtrlStatic.h"
#include "ui/GeoHelpers.h"
#include "hud/HudSlide.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class IImageObj;

// The arena window opened from the bar, 0 until it exists.
extern int g_hDlgFight;

class CDlgMainSource : public CMyDialog {
 public:
  enum {
    IDD = 103,
    IDC_IMG_HEAD = 1014,
    IDC_IMG_FRAME = 1015,
    IDC_STATIC_1016 = 1016,
    IDC_STATIC_DROIT = 1017,
    IDC_STATIC_1018 = 1018,
    IDC_STATIC_NOBILITY = 1019,
    IDC_STATIC_1020 = 1020,
    IDC_STATIC_OFFICIAL = 1021,
    IDC_IMG_FLAG = 1022,
    IDC_BTN_PLOY = 1023,
    IDC_BTN_FIGHT = 1024,
    IDC_BTN_RANK = 1025,
    IDC_IMG_1026 = 1026,
    IDC_IMG_1027 = 1027,
    IDC_IMG_1028 = 1028,
    IDC_STATIC_SILVER = 1029,
    IDC_STATIC_GOLD = 1030,
    IDC_STATIC_GIFT_GOLD = 1031,
    IDC_STATIC_NICKNAME = 1032,
    IDC_BTN_MAIL = 1033,
    IDC_BTN_TAEL = 1034,
    IDC_BTN_AFFAIR = 1035,
    IDC_BTN_DRAG = 1036,
    IDC_IMG_MAIL_SIGN = 1037,
    IDC_IMG_LEVY_SIGN = 1038,
    IDC_IMG_1039 = 1039,
    IDC_IMG_FLAG_WORD = 1040,
  };
  // SetParam codes.
  enum { kCodeDrawUp = 0, kCodeDrawDown = 1 };
  // Where the bar rests when retracted, and how long a slide takes.
  static constexpr int kRetractedY = -90;
  static constexpr int kSlideMs = 200;

  CDlgMainSource();
  ~CDlgMainSource() override;

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  int OnTimer(int timerId, void* data) override;
  void ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) override;
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;

  // The silver now shown, truncated; 0 before the bar exists.
  static int GetCurCoin();

  void OnHeadImgClicked();
  void OnBtnployClick();
  void OnBtnfightClick();
  void OnBtnrankClick();
  void OnBtnmailClick();
  void OnBtntaelClick();
  void OnBtnaffairClick();
  void OnDragAction();

  void DrawDown();
  void DrawUp();
  void ResetPositon();
  void IncCoin();
  void IncMail();

  bool IsRetracted() const { return m_slide.IsStowed(); }
  bool IsSliding() const { return m_slide.IsSliding(); }
  double ShownSilver() const { return m_dSilver; }
  bool MailTimerRuns() const { return m_nMailTimer != -1; }
  int MailCategory() const { return m_nMailCategory; }
  bool LevyPending() const { return m_bLevyPending; }

  static CDlgMainSource* dlgMainSource;
  static CDlgMainSource* s_MainSourceDlg;
  static IImageObj* ms_pFlag;
  static tagRECT ms_rc;

  CMyUIImage m_imgHead;
  CMyUIImage m_imgFrame;
  CCtrlStatic m_st1016;
  CCtrlStatic m_stDroit;
  CCtrlStatic m_st1018;
  CCtrlStatic m_stNobility;
  CCtrlStatic m_st1020;
  CCtrlStatic m_stOfficial;
  CMyUIImage m_imgFlag;
  CMyUIButton m_btnPloy;
  CMyUIButton m_btnFight;
  CMyUIButton m_btnRank;
  CMyUIImage m_img1026;
  CMyUIImage m_img1027;
  CMyUIImage m_img1028;
  CCtrlStatic m_stSilver;
  CCtrlStatic m_stGold;
  CCtrlStatic m_stGiftGold;
  CCtrlStatic m_stNickname;
  CMyUIButton m_btnMail;
  CMyUIButton m_btnTael;
  CMyUIButton m_btnAffair;
  CMyUIButton m_btnDrag;
  CMyUIImage m_imgMailSign;
  CMyUIImage m_imgLevySign;
  CMyUIImage m_img1039;
  CMyUIImage m_imgFlagWord;

 private:
  void OnOwnUser(const Json::Value& reply);
  void OnNewMail(const Json::Value& reply);
  void StopLevy();
  void ShowNickname();
  void ShowSilver();
  void ShowPictures();
  void RestartSilverTimer();
  void StartMailTimer(int category);
  void StopMailTimer();
  // Creates a window of the bar's buttons and shows it in front; 0 when no
  // such window exists.
  int OpenDialog(int dialogId);
  // Re-creates the active scene's own windows, closing the others, then
  // opens dialog 113 on the given page.
  void OpenOwnInformation(int page);

  double m_dSilver = 0.0;         // shown, grows between records
  double m_dSilverPerSecond = 0.0;
  int m_nGold = 0;
  int m_nGiftGold = 0;
  int m_nLastUserId = -1;
  uint32_t m_uLevyDue = 0;  // on the TimeGetTime clock
  bool m_bLevyPending = false;
  int m_nSilverTimer = -1;
  int m_nMailTimer = -1;
  int m_nMailCategory = 0;
  int m_hMailDlg = -1;
  bool m_bLevyShown = true;   // the next levy toggle shows the sign
  bool m_bMailShown = true;   // the next mail toggle shows the sign
  bool m_bInitDone = false;
  bool m_bPainted = false;
  CHudSlide m_slide{this};
};
