#pragma once
// The corps silver mine (dialog 236): the four mines that corps fight for;
// a tapped mine shows who holds it (a corps, or the level of its guard)
// and for how many days. Records opens the war record list.
#include <json/json.h>

#include <memory>

#include "core/ImageObj.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgCorpsSilver : public CMyDialog {
 public:
  enum {
    IDD = 236,
    IDC_IMG_BG = 1001,
    IDC_BTN_HELP = 1002,
    IDC_IMG_TITLE = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_IMG_PANEL = 1005,
    IDC_STATIC_LABEL1 = 1007,
    IDC_STATIC_LABEL2 = 1008,
    IDC_STATIC_LABEL3 = 1009,
    IDC_STATIC_HOLDER = 1010,
    IDC_STATIC_LABEL4 = 1011,
    IDC_STATIC_DAYS = 1012,
    IDC_IMG_DECO1 = 1013,
    IDC_IMG_DECO2 = 1014,
    IDC_BTN_SIGNUP = 1015,
    IDC_BTN_RECORDS = 1016,
    IDC_BTN_ARRAY = 1017,
    IDC_STATIC_LABEL5 = 1018,
    IDC_STATIC_LABEL6 = 1019,
    IDC_BTN_FIRST = 1020,
    IDC_BTN_LAST = 1021,
    IDC_BTN_PREV = 1022,
    IDC_BTN_NEXT = 1023,
    IDC_STATIC_PAGE = 1024,
    IDC_IMG_MINE1 = 1025,  // to 1028
    IDC_IMG_DECO3 = 1029,
    IDC_STATIC_LABEL7 = 1030,
    IDC_IMG_FRAME = 1031,
    IDC_STATIC_LABEL8 = 1032,  // to 1035
    IDC_IMG_DECO4 = 1036,  // to 1043
  };
  enum { kOpMines = 1045, kOpMinesReply = 1046, kDlgRecords = 244, kCodeRecords = 6, kMines = 4 };

  ~CDlgCorpsSilver() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // 0: ask the mines afresh.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  // Shows record n of the kept reply (0 to 3).
  void ShowMine(int record);
  int Selected() const { return m_nSelected; }

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnRecordsClick();
  // Kept by the layout; they do nothing.
  void OnBtnIdleClick() {}
  // The images 1025 to 1028 show the records 0, 2, 1 and 3.
  void OnMine1Click() { Tap(0, 0); }
  void OnMine2Click() { Tap(1, 2); }
  void OnMine3Click() { Tap(2, 1); }
  void OnMine4Click() { Tap(3, 3); }

  CMyUIImage m_imgDeco[14];  // 1001, 1003, 1005, 1013, 1014, 1029, 1036-1043
  CMyUIButton m_btnHelp;
  CMyUIButton m_btnClose;
  CCtrlStatic m_stLabels[11];  // 1007-1009, 1011, 1018, 1019, 1030, 1032-1035
  CCtrlStatic m_stHolder;
  CCtrlStatic m_stDays;
  CMyUIButton m_btnSignUp;
  CMyUIButton m_btnRecords;
  CMyUIButton m_btnArray;
  CMyUIButton m_btnPages[4];  // first, last, previous, next
  CCtrlStatic m_stPage;
  CMyUIImage m_imgMines[kMines];
  CMyUIImage m_imgFrame;

 private:
  void Tap(int image, int record);
  // Forgets the mine chosen, its frame and its texts.
  void ClearChoice();

  Json::Value m_reply;
  int m_nNow = 1;
  int m_nMax = 1;
  int m_nSelected = 0;
  std::unique_ptr<IAniObj> m_mineAni[kMines];
  std::unique_ptr<IImageObj> m_mineImages[kMines];
};
