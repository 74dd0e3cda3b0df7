#pragma once
// The task window (dialog 245): a frame with three tabs, the tasks (page
// 246), the interior affairs (page 247) and the military affairs (page
// 336). Every opening selects the task tab; closing marks all three pages
// not loaded, so each asks for its list again when it is next shown.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

class CDlgTaskMain : public CMyDialog {
 public:
  enum {
    IDD = 245,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_IMG_DECO = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_BTN_TASK = 1005,
    IDC_BTN_INTERIOR = 1006,
    IDC_BTN_MILITARY = 1007,
    IDC_IMG_DECO2 = 1008,
  };
  enum { kPageTask = 246, kPageInterior = 247, kPageMilitary = 336 };
  enum { kTabTask = 0, kTabInterior = 1, kTabMilitary = 2 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // Creates the three pages as its children; the frame starts hidden, so
  // that every opening is a show.
  bool OnInitDialog() override;
  // The pages are dialogs of the manager, which hands them every reply
  // itself.
  void newNetPackage(void*) override {}
  // Every opening shows the task tab.
  void DoShow(bool shown) override;
  // Hides the window only.
  virtual void OnCloseWindow() { SetShow(false); }

  void OnBtnCloseClick();
  void OnBtnTaskClick();
  void OnBtnInteriorClick();
  void OnBtnMilitaryAffairsClick();

  // The window handle of a page, by tab index; 0 before creation.
  int PageHandle(int tab) const;

  CMyUIImage m_imgBg;
  CCtrlStatic m_stTitle;
  CMyUIImage m_imgDeco;
  CMyUIButton m_btnClose;
  CTabCtrlBtn m_btnTask;
  CTabCtrlBtn m_btnInterior;
  CTabCtrlBtn m_btnMilitary;
  CMyUIImage m_imgDeco2;
  CTabCtrl m_tab;

 private:
  int m_hPages[3] = {0, 0, 0};
};
