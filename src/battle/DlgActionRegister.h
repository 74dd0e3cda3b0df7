#pragma once
// The war records of one battle activity (dialog 244): the records' titles,
// the chosen record's title, time and content, deleting it, and replaying a
// round of its battle in the battle scene. Each activity opens it with the
// code of its kind of record.
#include <json/json.h>

#include <string>
#include <vector>

#include "ui/CtrlEdit.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

// One war record as the list reply gives it.
struct Register_RePort {
  int id = 0;
  int type = 0;
  int warID = 0;
  int warRoundNum = 0;
  std::string title;    // UTF-8
  std::string content;  // UTF-8, chat markup
  bool read = false;
  long time = 0;  // seconds
};

class CDlgActionRegister : public CMyDialog {
 public:
  enum {
    IDD = 244,
    IDC_IMG_BG = 1001,
    IDC_STATIC_1002 = 1002,
    IDC_STATIC_1003 = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_STATIC_1005 = 1005,
    IDC_STATIC_1006 = 1006,
    IDC_LIST = 1007,
    IDC_STATIC_TITLE = 1008,
    IDC_STATIC_1009 = 1009,
    IDC_STATIC_TIME = 1010,
    IDC_BTN_DELETE = 1011,
    IDC_STATIC_1012 = 1012,
    IDC_EDIT_CONTENT = 1013,
    IDC_STATIC_1014 = 1014,
    IDC_STATIC_ROUNDS = 1015,
    IDC_STATIC_1016 = 1016,
    IDC_STATIC_1017 = 1017,
    IDC_EDIT_ROUND = 1018,
    IDC_BTN_REPLAY = 1019,
    IDC_STATIC_NO_ROUNDS = 1020,
  };
  // Codes of the openers: tower, challenger ladder, charge forward,
  // cropland battle, corps silver mine.
  enum { kCodeTower = 0, kCodeChallenger = 1, kCodeCharge = 2, kCodeCropland = 5, kCodeSilverMine = 6 };
  enum { kOpList = 1011, kOpListReply = 1012, kOpDelete = 1013, kOpBattle = 1001 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnDeleteClick();
  // The replay of the chosen round.
  void OnBtnDelete3Click();
  void OnSelChange();

  const std::vector<Register_RePort>& Records() const { return m_records; }
  int RecordType() const { return m_nType; }
  int Selected() const { return m_nSelected; }

  CMyUIImage m_imgBg;
  CCtrlStatic m_stLabels[6];  // 1002, 1003, 1005, 1006, 1009, 1012
  CMyUIButton m_btnClose;
  CMyListCtrl m_list;
  CCtrlStatic m_stTitle;
  CCtrlStatic m_stTime;
  CMyUIButton m_btnDelete;
  CCtrlEdit m_editContent;
  CCtrlStatic m_stReplayLabels[3];  // 1014, 1016, 1017
  CCtrlStatic m_stRounds;
  CCtrlEdit m_editRound;
  CMyUIButton m_btnReplay;
  CCtrlStatic m_stNoRounds;

 private:
  void ShowReplay(bool show);
  void TakeList(const Json::Value& reply);
  void TakeDeleted();

  std::vector<Register_RePort> m_records;
  int m_nType = 0;
  int m_nSelected = -1;
};
