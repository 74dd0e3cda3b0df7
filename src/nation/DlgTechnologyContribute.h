#pragma once
// The contribution dialog (dialog 286): the player chooses an amount of
// coin for one nation building with a slider or a number and gives it. The
// one instance keeps its amount for the same building until a contribution
// succeeds.
#include <string>

#include "core/MessageBoxDelegate.h"
#include "nation/AmountSlider.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlSlider.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgTechnologyContribute : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 286,
    IDC_IMG_BG = 1001,
    IDC_BTN_CLOSE = 1002,
    IDC_IMG_TITLE = 1003,
    IDC_IMG_PANEL = 1004,
    IDC_IMG_ICON = 1005,
    IDC_STATIC_NAME = 1006,
    IDC_STATIC_LEVEL = 1007,
    IDC_STATIC_DESC = 1008,
    IDC_STATIC_LABEL1 = 1009,
    IDC_IMG_TRACK = 1010,
    IDC_STATIC_MIN = 1011,
    IDC_STATIC_MAX = 1012,
    IDC_SLIDER = 1013,
    IDC_IMG_EDIT = 1014,  // the frame behind the icon
    IDC_EDIT_AMOUNT = 1015,
    IDC_STATIC_LABEL2 = 1016,
    IDC_STATIC_PROGRESS = 1017,
    IDC_STATIC_LABEL3 = 1018,
    IDC_IMG_RULE = 1019,
    IDC_STATIC_STILL = 1020,
    IDC_BTN_CONFIRM = 1021,
    IDC_BTN_CANCEL = 1022,
  };
  enum { kOpContribute = 1131, kOpResult = 104, kOpList = 1129 };

  ~CDlgTechnologyContribute() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void newNetPackage(void* packet) override;
  void MessageBoxCallBack(int messageId, int button) override;

  int GetIconId() const { return m_nId; }
  void SetIcon(int id);
  void SetBuildingName(const char* gb18030);
  void SetLevel(const char* gb18030);
  void SetDescInfo(const char* gb18030);
  void SetUpgradeInfo(int need, int given, int left);

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnConfirmClick();
  void OnSliderChanged(unsigned, long) { m_amount.OnSliderMoved(); }

  const CAmountSlider& Amount() const { return m_amount; }

  CMyUIImage m_imgBg;
  CMyUIButton m_btnClose;
  CMyUIImage m_imgTitle;
  CMyUIImage m_imgPanel;
  CMyUIImage m_imgIcon;
  CCtrlStatic m_stName;
  CCtrlStatic m_stLevel;
  CCtrlStatic m_stDesc;
  CCtrlStatic m_stLabels[3];  // 1009, 1016, 1018
  CMyUIImage m_imgTrack;
  CCtrlStatic m_stMin;
  CCtrlStatic m_stMax;
  CCtrlSlider m_slider;
  CMyUIImage m_imgEdit;
  CCtrlEdit m_editAmount;
  CCtrlStatic m_stProgress;
  CMyUIImage m_imgRule;
  CCtrlStatic m_stStill;
  CMyUIButton m_btnConfirm;
  CMyUIButton m_btnCancel;

 private:
  int m_nId = -1;
  int m_nNeed = 0;
  int m_nGiven = 0;
  int m_nLeft = 0;
  std::string m_strName;  // UTF-8
  CAmountSlider m_amount;
};
