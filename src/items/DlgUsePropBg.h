#pragma once
// The item quantity box (dialog 351): uses several pieces of one speed-up
// item at once on a hero, a manor or a queue. The opener passes the item,
// the target and the largest count; the player types or steps the count
// between 1 and that largest count. The result goes to the opener.
#include <vector>

#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgUsePropBg : public CMyDialog {
 public:
  enum {
    IDD = 351,
    IDC_BTN_CLOSE = 1001,
    IDC_IMG_BG = 1003,
    IDC_STATIC_NAME = 1004,
    IDC_IMG_TITLEBAR = 1005,
    IDC_IMG_ICON = 1006,
    IDC_IMG_ICONFRAME = 1007,
    IDC_STATIC_LABEL = 1008,
    IDC_BTN_DECREASE = 1009,
    IDC_BTN_PLUS = 1010,
    IDC_IMG_COUNT = 1011,
    IDC_EDIT_COUNT = 1012,
    IDC_EDIT_DESC = 1013,
    IDC_BTN_CONFIRM = 1014,
    IDC_BTN_CANCEL = 1015,
  };
  // SetParam code: a pointer to a std::vector<int> of the eight values.
  enum { kCodeData = 0 };
  // Target types of value 0.
  enum { kTargetHero = 0, kTargetManor = 1, kTargetQueue = 2 };

  int GetTemplateID() override { return IDD; }
  void SetParam(int code, void* data) override;
  bool OnInitDialog() override;
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  void newNetPackage(void*) override {}

  void OnBtnCloseBtnClick() { SetShow(false); }
  void OnBtnCancelBtnClick() { SetShow(false); }
  void OnBtnDecreaseClick();
  void OnBtnPlusClick();
  void OnBtnConfirmBtnClick();

  void SetDisplayData(int targetType, int bagItemId, int itemID, bool shopIcon, int maxCount, int kept1, int kept2,
                      int targetId);
  void DisplayUseNum(int n);
  int GetUseNum() const;
  int MaxCount() const { return m_values[4]; }

  CMyUIButton m_btnClose;
  CMyUIImage m_imgBg;
  CCtrlStatic m_stName;
  CMyUIImage m_imgTitleBar;
  CMyUIImage m_imgIcon;
  CMyUIImage m_imgIconFrame;
  CCtrlStatic m_stLabel;
  CMyUIButton m_btnDecrease;
  CMyUIButton m_btnPlus;
  CMyUIImage m_imgCount;
  CCtrlEdit m_editCount;
  CCtrlEdit m_editDesc;
  CMyUIButton m_btnConfirm;
  CMyUIButton m_btnCancel;

 private:
  int m_values[8] = {0, -1, -1, 0, 0, 0, 0, 0};
};
