#pragma once
// The mountain of a city (dialog 127): a frame with two tabs, fighting on
// the mountain with a hero of the city (128) and searching it for a chosen
// treasure (129), and a confirm button that acts on the tab shown.
#include "ui/CtrlButton.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

class CDlgMountain : public CMyDialog {
 public:
  enum {
    IDD = 127,
    IDC_BTN_CLOSE = 1001,
    IDC_IMG_1002 = 1002,
    IDC_TAB_KILL = 1003,
    IDC_TAB_FIND = 1004,
    IDC_ST_1005 = 1005,
    IDC_IMG_1006 = 1006,
    IDC_BTN_SEND = 1007,
    IDC_ST_1008 = 1008,
    IDC_BTN_HELP = 1009,
  };
  enum { kDlgKill = 128, kDlgFind = 129 };
  enum { kCodeCity = 0, kCodeConfirm = 1 };
  enum { kOpHeroes = 401 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  // The tabs are dialogs of their own and take every packet from the
  // dialog manager themselves: passing packets on would hand each one to
  // them twice.
  void newNetPackage(void*) override {}

  void OnBtnpage1Click() { m_tab.SetCurSel(0); }
  void OnBtnpage2Click() { m_tab.SetCurSel(1); }
  void OnBtnsendClick();
  void OnBtncloseClick() { SetShow(false); }
  void OnBtnhelpClick() {}

  int GetCityID() const { return m_nCityID; }
  int KillHandle() const { return m_hKill; }
  int FindHandle() const { return m_hFind; }

  CMyUIButton m_btnClose;
  CMyUIImage m_img1002;
  CTabCtrlBtn m_tabKill;
  CTabCtrlBtn m_tabFind;
  CCtrlStatic m_st1005;
  CMyUIImage m_img1006;
  CMyUIButton m_btnSend;
  CCtrlStatic m_st1008;
  CMyUIButton m_btnHelp;
  CTabCtrl m_tab;

 private:
  int m_hKill = 0;
  int m_hFind = 0;
  int m_nCityID = 0;
};
