#pragma once
// The on-screen number pad (dialog 162): edits one 32-bit integer between a
// numeric edit's minimum and maximum, writes every change straight into the
// edit and its slider, sits under the edit and lifts the edit's dialog when
// it would not fit below it.
#include "ui/CtrlStatic.h"
#include "ui/FocusEdit.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CCtrlEdit;
class CCtrlSlider;

class CDlgNumPad : public CMyDialog, public INumPad {
 public:
  enum {
    IDD = 162,
    IDC_IMG_FRAME = 1001,
    IDC_STATIC_VALUE = 1002,
    IDC_IMG_KEY_FIRST = 1003,  // ... 1012
    IDC_BTN_NUM1 = 1013,       // ... 1021 digit 9
    IDC_BTN_NUM0 = 1022,
    IDC_IMG_DECOR1 = 1023,
    IDC_IMG_DECOR2 = 1024,
    IDC_IMG_DECOR3 = 1025,
    IDC_BTN_MIN = 1026,
    IDC_BTN_MAX = 1027,
    IDC_BTN_CLEAR = 1028,
    IDC_BTN_BACK = 1029,
    IDC_BTN_DONE = 1030,
    IDC_SLIDER = 1031,
    IDC_IMG_DECOR4 = 1032,
  };
  static constexpr int kKeyImages = 10;
  // Gap between the edit's bottom and the pad.
  static constexpr int kGap = 5;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void DoInActive(CWndObject* next) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  void newNetPackage(void*) override {}

  void Hide() override;
  void Show() override;
  void SetBindEdit(CCtrlEdit* edit) override;

  void Reset();
  // Clamps the value and shows it on the pad, the edit and both sliders.
  void ShowValue();
  // A digit that would take the value out of the 32-bit range is ignored.
  void PressDigit(int digit);

  void OnBtnNum1Click() { PressDigit(1); }
  void OnBtnNum2Click() { PressDigit(2); }
  void OnBtnNum3Click() { PressDigit(3); }
  void OnBtnNum4Click() { PressDigit(4); }
  void OnBtnNum5Click() { PressDigit(5); }
  void OnBtnNum6Click() { PressDigit(6); }
  void OnBtnNum7Click() { PressDigit(7); }
  void OnBtnNum8Click() { PressDigit(8); }
  void OnBtnNum9Click() { PressDigit(9); }
  void OnBtnNum0Click() { PressDigit(0); }
  void OnBtnMINClick();
  void OnBtnMAXClick();
  void OnBtnNumCClick();
  void OnBtnNumBackClick();
  void OnBtnDoneClick();
  void OnValSliderChanged(unsigned value, long unused);

  int GetValue() const { return m_nValue; }
  bool IsMoved() const { return m_bMoved; }

  CMyUIImage m_imgFrame;
  CCtrlStatic m_stValue;
  CMyUIImage m_imgKeys[kKeyImages];
  CMyUIButton m_btnNum[10];  // index = digit
  CMyUIImage m_imgDecor[4];
  CMyUIButton m_btnMin;
  CMyUIButton m_btnMax;
  CMyUIButton m_btnClear;
  CMyUIButton m_btnBack;
  CMyUIButton m_btnDone;
  CCountSlider m_slider;

 private:
  bool Contains(const CWndObject* wnd) const;

  int m_nValue = 0;
  int m_nMin = 0;
  int m_nMax = 0;  // 0: no upper limit
  // The edit, its slider and its top-level dialog belong to another dialog,
  // which may be gone by the time the pad is touched again.
  CWndWatch<CCtrlEdit> m_pEdit;
  CWndWatch<CCtrlSlider> m_pEditSlider;
  CWndWatch<CWndObject> m_pRootDlg;
  K5_POS m_ptRootSaved = {0, 0};
  int m_nPadHeight = 0;
  bool m_bMoved = false;
};
