#pragma once
// The levy and salary page of the own information window (dialog 201):
// levies done of those allowed, the coin yield and what one levy brings,
// the cool-down between levies counted down second by second (clearing it,
// or levying at once, costs gold after a confirmation), the salary of the
// period, and the current and next nobility rank.
#include <json/json.h>

#include "core/MessageBoxDelegate.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgIndividualDraw : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 201,
    IDC_STATIC_LEVIES = 1005,
    IDC_STATIC_YIELD = 1007,
    IDC_STATIC_TAX = 1009,
    IDC_IMG_DECO1 = 1010,
    IDC_STATIC_COOLDOWN = 1011,
    IDC_STATIC_FORCE_NOTE = 1012,
    IDC_BTN_LEVY = 1013,
    IDC_BTN_FORCE = 1014,
    IDC_IMG_DECO2 = 1015,
    IDC_STATIC_RANK = 1019,
    IDC_STATIC_RANK_SALARY = 1021,
    IDC_STATIC_NEXT_RANK = 1023,
    IDC_STATIC_NEXT_SALARY = 1025,
    IDC_BTN_SALARY = 1026,
    IDC_BTN_RAISE = 1027,
  };
  // Labels from the layout.
  static constexpr int kLabelIds[] = {1001, 1002, 1004, 1006, 1008, 1016, 1017, 1018, 1020, 1022, 1024};
  enum { kLabels = 11 };
  static constexpr int kTextNoCooldown = 53011201;
  static constexpr int kTextForceNote = 57000047;
  static constexpr int kTextClearCaption = 55100401;
  static constexpr int kTextLevyCaption = 57000041;
  static constexpr int kTextClearAsk = 57000043;
  static constexpr int kTextForceAsk = 57000046;
  static constexpr int kTextConfirm = 57000044;
  static constexpr int kTextCancel = 57000045;
  static constexpr int kTextSalaryDrawn = 57000040;
  static constexpr int kTextLevied = 57000042;
  // The nobility texts of rank n: its name and its salary.
  static constexpr int kTextRankNameBase = 32000002;
  static constexpr int kTextRankSalaryBase = 32000006;
  static constexpr int kOpLevyInfo = 239;
  static constexpr int kOpLevy = 241;
  static constexpr int kOpClear = 243;
  static constexpr int kOpSalary = 237;
  static constexpr int kOpPlayerInfo = 215;
  static constexpr int kDlgNobility = 202;
  static constexpr const char* kLevySound = "sound/coin.wav";

  ~CDlgIndividualDraw() override;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  int OnTimer(int timerId, void* data) override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtnLevyClick();
  void OnBtnForceClick();
  void OnBtnSalaryClick();
  void OnBtnRaiseClick();

  bool LevyReady() const { return m_bLevyReady; }
  int Remaining() const { return m_nRemain; }
  bool CountingDown() const { return m_nTimerId != 0; }

  // Set once the page has seen the own player's information; until then
  // every levy state asks for it again.
  static bool s_bUpdateData;

  CCtrlStatic m_stLabels[kLabels];
  CCtrlStatic m_stLevies;
  CCtrlStatic m_stYield;
  CCtrlStatic m_stTax;
  CMyUIImage m_imgDeco1;
  CCtrlStatic m_stCooldown;
  CCtrlStatic m_stForceNote;
  CMyUIButton m_btnLevy;
  CMyUIButton m_btnForce;
  CMyUIImage m_imgDeco2;
  CCtrlStatic m_stRank;
  CCtrlStatic m_stRankSalary;
  CCtrlStatic m_stNextRank;
  CCtrlStatic m_stNextSalary;
  CMyUIButton m_btnSalary;
  CMyUIButton m_btnRaise;

 private:
  void OnLevyState(const Json::Value& reply);
  void OnResult(const Json::Value& reply);
  void StopTimer();
  void CooldownOver();

  int m_nRemain = 0;
  int m_nTimerId = 0;
  bool m_bLevyReady = true;
  int m_nTax = 0;
  int m_nForceGold = 0;
  int m_nClearGold = 0;
  int m_nClearMsgId = -1;
  int m_nForceMsgId = -1;
  int m_hNobility = -1;
};
