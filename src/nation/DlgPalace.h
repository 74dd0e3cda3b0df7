#pragma once
// The city palace (dialog 114), opened from the city scene's palace on a
// city: two tabs, the process page (115, city tasks) and the limits page
// (116, satrap and rights). The dialog manager hands every packet to the
// pages itself, so the palace passes none on.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

class CDlgPalaceLimit;
class CDlgPalaceProcess;

class CDlgPalace : public CMyDialog {
 public:
  enum {
    IDD = 114,
    IDC_BTN_CLOSE = 1001,
    IDC_BTN_DEVELOP = 1002,
    IDC_BTN_PERMISSION = 1003,
    IDC_STATIC_TITLE = 1004,
    IDC_IMG_DECO1 = 1005,
    IDC_IMG_DECO2 = 1006,
    IDC_IMG_DECO3 = 1007,
    IDC_BTN_HELP = 1008,
  };
  static constexpr int kCodeCity = 0;

  ~CDlgPalace() override = default;

  int GetTemplateID() override { return IDD; }
  virtual void OnCloseWindow() { SetVisible(false); }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;

  void OnBtncloseClick() { OnCloseWindow(); }
  void OnBtndevelopClick() { m_tabCtrl.SetCurSel(0); }
  void OnBtnpermissionClick() { m_tabCtrl.SetCurSel(1); }
  void OnBtnhelpClick() {}

  int CityID() const { return m_nCityID; }
  int CurrentTab() { return m_tabCtrl.GetCurSel(); }
  CDlgPalaceProcess* Process() const { return m_pProcess; }
  CDlgPalaceLimit* Limit() const { return m_pLimit; }

  CMyUIButton m_btnClose;
  CTabCtrlBtn m_btnDevelop;
  CTabCtrlBtn m_btnPermission;
  CCtrlStatic m_stTitle;
  CMyUIImage m_imgDeco[3];
  CMyUIButton m_btnHelp;

 private:
  int m_hProcess = 0;
  int m_hLimit = 0;
  CDlgPalaceProcess* m_pProcess = nullptr;
  CDlgPalaceLimit* m_pLimit = nullptr;
  int m_nCityID = 0;
  CTabCtrl m_tabCtrl;
};
