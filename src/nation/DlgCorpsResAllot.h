#pragma once
// The allotment dialog (dialog 338): resources of the corps pool allotted to
// one corps science, the amount chosen with the slider (the number only
// follows it), sent after a confirmation. One instance, refilled by every
// Assign.
#include <string>

#include "core/MessageBoxDelegate.h"
#include "nation/AmountSlider.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlSlider.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgCorpsResAllot : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 338,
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
    IDC_STATIC_LABEL2 = 1011,
    IDC_STATIC_MAX = 1012,
    IDC_SLIDER = 1013,
    IDC_IMG_EDIT = 1014,
    IDC_EDIT_AMOUNT = 1015,
    IDC_STATIC_LABEL3 = 1016,
    IDC_STATIC_PERCENT = 1017,
    IDC_STATIC_LABEL4 = 1018,
    IDC_IMG_RULE = 1019,
    IDC_STATIC_RES = 1020,
    IDC_BTN_CONFIRM = 1021,
    IDC_BTN_CANCEL = 1022,
  };
  enum { kOpAllot = 1869 };
  static constexpr int kTextAsk = 53040101;

  ~CDlgCorpsResAllot() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void newNetPackage(void*) override {}
  void MessageBoxCallBack(int messageId, int button) override;

  void SetIcon(int id);
  void SetLevel(const char* gb18030);
  void SetResInfo(int corpsRes, int costRes, int resLimit);

  int TechId() const { return m_nId; }
  int Amount() const { return m_amount.Amount(); }
  const std::string& ScienceName() const { return m_strName; }

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnConfirmClick();
  void OnSliderChanged(unsigned, long) { m_amount.OnSliderMoved(); }

  CMyUIImage m_imgBg;
  CMyUIButton m_btnClose;
  CMyUIImage m_imgTitle;
  CMyUIImage m_imgPanel;
  CMyUIImage m_imgIcon;
  CCtrlStatic m_stName;
  CCtrlStatic m_stLevel;
  CCtrlStatic m_stDesc;
  CCtrlStatic m_stLabels[4];  // 1009, 1011, 1016, 1018
  CMyUIImage m_imgTrack;
  CCtrlStatic m_stMax;
  CCtrlSlider m_slider;
  CMyUIImage m_imgEdit;
  CCtrlEdit m_editAmount;
  CCtrlStatic m_stPercent;
  CMyUIImage m_imgRule;
  CCtrlStatic m_stRes;
  CMyUIButton m_btnConfirm;
  CMyUIButton m_btnCancel;

 private:
  int m_nId = 0;
  int m_nCorpsRes = 0;
  int m_nCostRes = 0;
  int m_nResLimit = 0;
  std::string m_strName;  // UTF-8
  CAmountSlider m_amount;
};
