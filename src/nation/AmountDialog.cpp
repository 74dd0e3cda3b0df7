/*
 * Wires a dialog for giving an amount: DoDataExchange ties each control id to its member, and
 * BindEvent routes clicks and slider moves to handlers. Confirm leads to OnBtnConfirmClick, which
 * is pure virtual, so each concrete dialog supplies its own.
 */
#include "nation/AmountDialog.h"

void CAmountDialog::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_IMG_PANEL, m_imgPanel);
  // The frame first, so that the icon lies over it.
  DDX_Control(data, IDC_IMG_EDIT, m_imgEdit);
  DDX_Control(data, IDC_IMG_ICON, m_imgIcon);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_LEVEL, m_stLevel);
  DDX_Control(data, IDC_STATIC_DESC, m_stDesc);
  DDX_Control(data, IDC_STATIC_LABEL1, m_stLabels[0]);
  DDX_Control(data, IDC_IMG_TRACK, m_imgTrack);
  DDX_Control(data, IDC_STATIC_MIN, m_stMin);
  DDX_Control(data, IDC_STATIC_MAX, m_stMax);
  DDX_Control(data, IDC_SLIDER, m_slider);
  DDX_Control(data, IDC_EDIT_AMOUNT, m_editAmount);
  DDX_Control(data, IDC_STATIC_LABEL2, m_stLabels[1]);
  DDX_Control(data, IDC_STATIC_PROGRESS, m_stProgress);
  DDX_Control(data, IDC_STATIC_LABEL3, m_stLabels[2]);
  DDX_Control(data, IDC_IMG_RULE, m_imgRule);
  DDX_Control(data, IDC_STATIC_STILL, m_stStill);
  DDX_Control(data, IDC_BTN_CONFIRM, m_btnConfirm);
  DDX_Control(data, IDC_BTN_CANCEL, m_btnCancel);
}

void CAmountDialog::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CAmountDialog::OnBtnCloseClick);
  // Cancel shares Close's handler, which hides the dialog and sends nothing itself.
  m_btnCancel.m_OnClick.bind(this, &CAmountDialog::OnBtnCloseClick);
  m_btnConfirm.m_OnClick.bind(this, &CAmountDialog::OnBtnConfirmClick);
  // The handler ignores the event's arguments and has m_amount read the slider given to its Bind;
  // until a derived dialog has called that, a move changes nothing.
  m_slider.m_OnValueChanged.bind(this, &CAmountDialog::OnSliderChanged);
}
