#pragma once
// The barracks building panel (dialog 294): the building's kind, level and
// next-level requirements; upgrade (op 805), batch upgrade (817) and take
// down (807), or, while an upgrade runs, its countdown against the world
// time with finish-now (815) and cancel (811). It changes only with the
// building's reply 802 and asks for it again when the countdown ends.
#include <json/json.h>

#include "ui/CtrlProgress.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgBarracksBuild : public CMyDialog {
 public:
  enum {
    IDD = 294,
    IDC_IMG_BG = 1001,
    IDC_IMG_TITLE = 1002,
    IDC_IMG_TYPE = 1003,
    IDC_STATIC_TYPE = 1004,
    IDC_STATIC_DESC = 1005,
    IDC_IMG_PANE = 1006,
    IDC_STATIC_TIME = 1007,
    IDC_STATIC_NEXT = 1008,
    IDC_IMG_RES = 1009,      // to 1012
    IDC_STATIC_REQUIRE = 1013,  // to 1016
    IDC_STATIC_REASON = 1017,
    IDC_BTN_RECRUIT = 1018,
    IDC_BTN_TAKEDOWN = 1019,
    IDC_BTN_SQUAREMAN = 1020,
    IDC_BTN_BATCH = 1021,
    IDC_BTN_UPGRADE = 1022,
    IDC_PROGRESS = 1023,
    IDC_BTN_SPEEDUP = 1024,
    IDC_BTN_FINISH = 1025,
    IDC_BTN_CANCEL = 1026,
    IDC_STATIC_LABEL = 1027,
    IDC_BTN_INFO = 1028,
  };
  enum { kCodeStop = -1, kTickMs = 1000, kLastLevelLine = 20 };
  enum { kOpBuildingAsk = 801, kOpBuildingReply = 802 };

  ~CDlgBarracksBuild() override;
  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  // -1 stops the countdown; any other code is the manor id, the pointer
  // value the tile id.
  void SetParam(int code, void* data) override;
  int OnTimer(int timerId, void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtnUpgradeClick();
  void OnBtnBatchClick();
  void OnBtnTakeDownClick();
  void OnBtnSpeedUpClick() { SendFinish(); }
  void OnBtnFinishClick() { SendFinish(); }
  void OnBtnCancelClick();
  void OnBtnNothingClick() {}

  int BuildingId() const { return m_nBuildId; }
  int QueueId() const { return m_nQueueId; }
  int Remaining() const { return m_nRemain; }
  int TimerId() const { return m_nTimer; }

  CMyUIImage m_imgBg, m_imgTitle, m_imgType, m_imgPane;
  CMyUIImage m_imgRes[4];
  CCtrlStatic m_stType, m_stDesc, m_stTime, m_stNext, m_stReason, m_stLabel;
  CCtrlStatic m_stRequire[4];
  CMyUIButton m_btnRecruit, m_btnTakeDown, m_btnSquareman, m_btnBatch, m_btnUpgrade;
  CMyUIButton m_btnSpeedUp, m_btnFinish, m_btnCancel, m_btnInfo;
  CCtrlProgress m_progress;

 private:
  void ShowBuilding(const Json::Value& reply);
  void KillTime();
  void SendFinish();

  int m_nManorId = 0;
  int m_nTileId = 0;
  int m_nBuildId = 0;
  int m_nStart = 0;
  int m_nEnd = 0;
  int m_nQueueId = 0;
  int m_nRemain = 0;
  int m_nTimer = 0;
};
