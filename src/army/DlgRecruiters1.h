#pragma once
// A soldier type that can be recruited (row dialog 180 of the barracks'
// recruit page): its picture and name, the cost of one soldier in the four
// resources and its recruiting time, a slider and a MAX button for the
// number, and the recruit button (op 813).
#include <json/json.h>

#include "ui/CtrlEdit.h"
#include "ui/CtrlSlider.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgRecruiters1 : public CMyDialog {
 public:
  enum {
    IDD = 180,
    IDC_IMG_ICON = 1001,
    IDC_STATIC_NAME = 1002,
    IDC_SLIDER = 1003,
    IDC_EDIT_NUM = 1004,
    IDC_IMG_BG = 1005,
    IDC_STATIC_LABEL = 1006,
    IDC_STATIC_MAX = 1007,
    IDC_BTN_MAX = 1008,
    IDC_BTN_RECRUIT = 1009,
    IDC_IMG_RES = 1010,  // to 1013
    IDC_STATIC_COST = 1014,  // to 1017
    IDC_IMG_TIME = 1018,
    IDC_STATIC_TIME = 1019,
  };
  enum { kCodeManor = 0, kCodeSoldier = 1, kCodeRecruitId = 2 };
  enum { kOpRecruit = 813, kMaxCap = 100 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  // Code 1 takes a pointer to one "soldiers" element of reply 802; codes 0
  // and 2 an integer carried in the pointer.
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}

  void OnSliderChanged(unsigned, long value);
  void OnBtnMaxClick();
  void OnBtnRecruitClick();
  // How many soldiers the manor's stock pays for, at most 100; 0 without a
  // stored manor detail. A resource that costs nothing does not limit.
  int CalcMax() const;

  int Number() const { return m_nNum; }
  int Max() const { return m_nMax; }

  CMyUIImage m_imgIcon, m_imgBg, m_imgTime;
  CMyUIImage m_imgRes[4];
  CCtrlStatic m_stName, m_stLabel, m_stMax, m_stTime;
  CCtrlStatic m_stCost[4];
  CCtrlSlider m_slider;
  CCtrlEdit m_editNum;
  CMyUIButton m_btnMax, m_btnRecruit;

 private:
  void ShowNumber(int value);

  int m_nManorId = -1;
  int m_nRecruitId = 0;
  int m_nSoldierId = 0;
  int m_cost[4] = {0, 0, 0, 0};
  int m_nTimeEach = 0;
  int m_nMax = 0;
  int m_nNum = 1;
};
