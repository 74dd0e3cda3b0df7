#pragma once
// The building panel (dialog 106): one building of a manor tile with its
// picture, name, level, the tile's landform and its bonus and the next level's
// costs (red where the manor's stock falls short) and duration, or the
// running upgrade with its progress and countdown. It upgrades (op 805),
// upgrades in a batch (817), hires the master builder (825), backs out
// (807), cancels (811), finishes now for gold (815, answered by 816) or
// opens the speed-up item chooser, and opens the barracks for their kinds.
// The manor map runs its countdown once a second while it is visible.
#include <json/json.h>

#include <string>

#include "core/MessageBoxDelegate.h"
#include "ui/CtrlProgress.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CMapFarmObj;

class CDlgCongress : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum { IDD = 106 };
  enum {
    IDC_BTN_CLOSE = 1001,
    IDC_IMG_PICTURE = 1002,
    IDC_NAME = 1003,
    IDC_DESC = 1004,
    IDC_IMG_FRAME = 1005,
    IDC_TIME = 1006,
    IDC_NEXT = 1008,
    IDC_IMG_COST_FIRST = 1009,  // 1009 to 1012
    IDC_COST_FIRST = 1013,      // 1013 to 1016
    IDC_REASON = 1018,
    IDC_COST_LABEL = 1019,
    IDC_BTN_RECRUIT = 1020,
    IDC_BTN_BACKOUT = 1021,
    IDC_BTN_SQUAREMAN = 1022,
    IDC_BTN_BATCH = 1023,
    IDC_BTN_UPGRADE = 1024,
    IDC_TIME_LABEL = 1025,
    IDC_LABEL = 1026,
    IDC_IMG_RULE = 1027,
    IDC_PROGRESS = 1028,
    IDC_BTN_SPEEDUP = 1029,
    IDC_BTN_FINISH = 1030,
    IDC_BTN_CANCEL = 1031,
    IDC_IMG_RULE2 = 1032,
    IDC_IMG_LEVEL_BG = 1033,
    IDC_LANDFORM = 1034,
    IDC_BTN_INFO = 1035,
    IDC_LANDFORM_LABEL = 1036,
    IDC_LEVEL = 1037,
  };
  enum { kCodeMap = 999, kCodeLandform = 0 };
  enum { kSlideMs = 600, kLastLevelLine = 20 };
  static constexpr unsigned kRed = 0xFFFF0000;
  static constexpr unsigned kWhite = 0xFFFFFFFF;

  CDlgCongress() = default;
  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // 999: the manor map; 0: the tile's landform; any other code is a manor
  // id, the pointer value the slot index of the tile to show.
  void SetParam(int code, void* data) override;
  // -1 when no countdown runs, 1 after counting a second down, 0 in the
  // tick that found it at zero (and asked the building again).
  int OnTimer(int timerId, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtncloseClick();
  void OnBtnrecruitClick();
  void OnBtnbackoutClick();
  void OnBtnsquaremanClick();
  void OnBtnBatchUpgradeClick();
  void OnBtnupgradeClick();
  void OnBtnSpeedUpClick();
  void OnBtnFinishNowClick();
  void OnBtncancelClick();
  void OnBtnbuildInfobtnClick() {}

  int ManorID() const { return m_iManorID; }
  int TileID() const { return m_iTileID; }
  int BuildingID() const { return m_iBuildID; }
  int QueueID() const { return m_iQueueID; }
  int Level() const { return m_iLevel; }
  bool CountdownRuns() const { return m_bCounting; }
  int Remaining() const { return m_iRemain; }
  const std::string& Last801() const { return m_str801; }

  CMyUIButton m_btnClose;
  CMyUIImage m_imgPicture, m_imgFrame;
  CCtrlStatic m_stName, m_stDesc, m_stTime, m_stNext;
  CMyUIImage m_imgCost[4];
  CCtrlStatic m_stCost[4];
  CCtrlStatic m_stReason, m_stCostLabel, m_stTimeLabel, m_stLabel, m_stLandform, m_stLandformLabel, m_stLevel;
  CMyUIButton m_btnRecruit, m_btnBackout, m_btnSquareman, m_btnBatch, m_btnUpgrade;
  CMyUIImage m_imgRule, m_imgRule2, m_imgLevelBg;
  CCtrlProgress m_progress;
  CMyUIButton m_btnSpeedUp, m_btnFinish, m_btnCancel, m_btnInfo;

 private:
  void ShowBuilding(const Json::Value& reply);
  void ShowLandform(int landform);
  void StopCountdown();
  void Resend801();
  void Ask(int& msgId, const std::string& text);
  void ShowCostIcons(bool show);
  void ShowUpgradeButtons(bool upgrading);

  int m_iManorID = -1;
  int m_iTileID = 0;
  int m_iLandform = 0;
  int m_iBuildID = 0;
  int m_iLevel = 0;
  int m_iStart = 0;
  int m_iEnd = 0;
  int m_iQueueID = 0;
  bool m_bCounting = false;
  int m_iRemain = 0;
  int m_iLubanGold = 0;
  int m_iLubanSaveRes = 0;
  int m_iBackoutMsg = -1;
  int m_iFinishMsg = -1;
  int m_iSquaremanMsg = -1;
  bool m_bFinishPaid = false;
  int m_hItemUse = -1;
  CMapFarmObj* m_pMap = nullptr;  // the manor scene's, not owned
  std::string m_str801;
  Json::Value m_last802;
};
