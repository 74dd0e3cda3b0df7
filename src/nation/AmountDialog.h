#pragma once
// What the dialogs that give an amount to one nation building or corps
// science share: the same controls at the same ids (the subject's icon,
// name, level and description, two figures of its progress, the slider and
// the number), Close and Cancel hiding the dialog, and the slider moving
// the number.
#include "core/MessageBoxDelegate.h"
#include "nation/AmountSlider.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlSlider.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CAmountDialog : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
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

  ~CAmountDialog() override = default;

  void BindEvent() override;
  void DoDataExchange(void* data) override;

  void OnBtnCloseClick() { SetShow(false); }
  virtual void OnBtnConfirmClick() = 0;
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
  CCtrlStatic m_stStill;  // the figure beside the progress
  CMyUIButton m_btnConfirm;
  CMyUIButton m_btnCancel;

 protected:
  CAmountSlider m_amount;
};
