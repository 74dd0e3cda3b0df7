#pragma once
// The tower challenge (dialog 295): a tower of up to 100 layers shown one
// level of ten layers at a time. With no challenge battle under way it
// shows the level's layers as slots to choose and challenge; while one is
// under way it shows that battle, to watch or to finish at once. A
// challenge the server accepts is watched in the battle scene at once.
#include <json/json.h>

#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgTheOneNew : public CMyDialog {
 public:
  enum {
    IDD = 295,
    IDC_IMG_1001 = 1001,
    IDC_BTN_HELP = 1002,
    IDC_IMG_1003 = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_IMG_1005 = 1005,
    IDC_STATIC_1006 = 1006,
    IDC_IMG_1007 = 1007,
    IDC_IMG_SLOT_BG1 = 1008,      // to 1017
    IDC_IMG_PICTURE1 = 1018,      // to 1047
    IDC_BTN_SLOT1 = 1048,         // to 1057
    IDC_BTN_LEFT = 1058,
    IDC_BTN_RIGHT = 1059,
    IDC_STATIC_NEXT_LABEL = 1060,
    IDC_STATIC_NEXT_TIME = 1061,
    IDC_STATIC_1062 = 1062,
    IDC_STATIC_COUNT = 1063,
    IDC_BTN_CHALLENGE = 1064,
    IDC_BTN_RECORDS = 1065,
    IDC_BTN_EMBATTLE = 1066,
    IDC_STATIC_LEVEL = 1067,
    IDC_STATIC_LAYER1 = 1068,     // to 1077
    IDC_STATIC_FIGHT = 1078,
    IDC_STATIC_1079 = 1079,
    IDC_STATIC_START = 1080,
    IDC_STATIC_1081 = 1081,
    IDC_STATIC_END = 1082,
    IDC_BTN_WATCH = 1083,
    IDC_BTN_FINISH = 1084,
  };
  enum { kSlots = 10, kPictures = 30, kLevels = 10, kTopLayer = 100 };
  enum {
    kOpInfo = 1007,
    kOpInfoReply = 1008,
    kOpChallenge = 1019,
    kOpChallengeReply = 1020,
    kOpFinish = 1029,
    kOpReset = 1031,
    kOpHeroList = 401,
  };
  enum { kDlgWeave = 298, kCodeWeaveMode = 4, kWeaveModeTower = 4, kDlgRecords = 244, kCodeRecords = 0 };
  enum { kTextPassed = 57060037, kTextNext = 57060038, kTextWatch = 57060039, kTextChallenge = 57060040 };

  int GetTemplateID() override { return IDD; }
  void Paint(const K5_POS& screenOrigin, const K5_RECT& clip) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // 0: back to the layer panel, and ask for the tower.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void OnBtnNonceChallengeClick(int slot);
  void OnBtnNonceChallenge1Click() { OnBtnNonceChallengeClick(1); }
  void OnBtnNonceChallenge2Click() { OnBtnNonceChallengeClick(2); }
  void OnBtnNonceChallenge3Click() { OnBtnNonceChallengeClick(3); }
  void OnBtnNonceChallenge4Click() { OnBtnNonceChallengeClick(4); }
  void OnBtnNonceChallenge5Click() { OnBtnNonceChallengeClick(5); }
  void OnBtnNonceChallenge6Click() { OnBtnNonceChallengeClick(6); }
  void OnBtnNonceChallenge7Click() { OnBtnNonceChallengeClick(7); }
  void OnBtnNonceChallenge8Click() { OnBtnNonceChallengeClick(8); }
  void OnBtnNonceChallenge9Click() { OnBtnNonceChallengeClick(9); }
  void OnBtnNonceChallenge10Click() { OnBtnNonceChallengeClick(10); }
  void OnBtnLeft1BtnClick();
  void OnBtnRight1BtnClick();
  void OnBtnChallengeClick();
  void OnBtnBattleViewClick() { OnBtnChallengeClick(); }
  void OnBtnFinishNowClick();
  void OnBtnTrackRecordClick();
  void OnBtnEmbattleClick();
  void OnBtnHelpClick() {}
  void OnBtnCloseClick() { SetShow(false); }

  int Page() const { return m_nPage; }
  int SelectedLayer() const { return m_nSelected; }
  int WarId() const { return m_nWarId; }
  const Json::Value& Kept() const { return m_reply; }
  // The slot (1 to 10) drawn pressed for the selection, 0 for none.
  int PressedSlot() const;

  CMyUIImage m_imgDeco[4];  // 1001, 1003, 1005, 1007
  CMyUIButton m_btnHelp;
  CMyUIButton m_btnClose;
  CCtrlStatic m_st1006;
  CMyUIImage m_imgSlotBg[kSlots];
  CMyUIImage m_imgPictures[kPictures];
  CMyUIButton m_btnSlots[kSlots];
  CMyUIButton m_btnLeft;
  CMyUIButton m_btnRight;
  CCtrlStatic m_stNextLabel;
  CCtrlStatic m_stNextTime;
  CCtrlStatic m_st1062;
  CCtrlStatic m_stCount;
  CMyUIButton m_btnChallenge;
  CMyUIButton m_btnRecords;
  CMyUIButton m_btnEmbattle;
  CCtrlStatic m_stLevel;
  CCtrlStatic m_stLayers[kSlots];
  CCtrlStatic m_stFight;
  CCtrlStatic m_stFightLabels[2];  // 1079, 1081
  CCtrlStatic m_stStart;
  CCtrlStatic m_stEnd;
  CMyUIButton m_btnWatch;
  CMyUIButton m_btnFinish;

 private:
  void UpdateData(int unused);
  void UpdateTime();
  void SetCtl();
  void TakeInfo(const Json::Value& reply);

  int m_hWeave = -1;
  Json::Value m_reply;
  int m_nPage = 0;
  int m_nSelected = -1;
  int m_nWarId = -1;
};
