#pragma once
// The nation window (dialog 263): a frame with a Close button and six tabs,
// each a page dialog of its own made as a child of the window: the nation
// introduction, the counsellor election, foreign relations, the nation's
// buildings, its tasks and, for the king alone, the strategy notices. The
// window sends and reads nothing itself; closing it tells every page to
// forget its data, so that each asks the server afresh the next time it is
// shown.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

class CDlgInfluence : public CMyDialog {
 public:
  enum {
    IDD = 263,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_IMG_TITLE = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_BTN_INTRO = 1005,
    IDC_BTN_COUNSELLOR = 1006,
    IDC_BTN_FOREIGN = 1007,
    IDC_BTN_BUILDING = 1008,
    IDC_BTN_TASK = 1009,
    IDC_BTN_STRATEGY = 1010,
    IDC_IMG_PAGES = 1011,
  };
  // The pages, in tab order.
  enum {
    kDlgIntro = 264,
    kDlgCounsellor = 273,
    kDlgForeign = 274,
    kDlgBuilding = 279,
    kDlgTask = 281,
    kDlgStrategy = 283,
  };
  enum { kTabs = 6, kTabStrategy = 5 };
  // SetParam: (tab << 16) | city id selects a tab and hands the city to the
  // strategy page; to a page, with a null pointer, it means "forget".
  static constexpr int kCodeTab = 233;
  static constexpr int kKingDroit = 9;

  ~CDlgInfluence() override = default;

  int GetTemplateID() override { return IDD; }
  void DoShow(bool show) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;
  virtual void OnCloseWindow() { SetShow(false); }

  void OnBtnCloseClick();
  void OnBtnInfluenceIntroClick() { m_tabCtrl.SetCurSel(&m_btnIntro); }
  void OnBtnCoOptationClick() { m_tabCtrl.SetCurSel(&m_btnCounsellor); }
  void OnBtnForeignRelationsClick() { m_tabCtrl.SetCurSel(&m_btnForeign); }
  void OnBtnBuildingClick() { m_tabCtrl.SetCurSel(&m_btnBuilding); }
  void OnBtnTaskClick() { m_tabCtrl.SetCurSel(&m_btnTask); }
  void OnBtnPrimeMinisterClick() { m_tabCtrl.SetCurSel(&m_btnStrategy); }

  // The tab of that index (0 to 5) is selected; false for a tab whose page
  // does not exist.
  bool IsTabSelected(int tab);
  // The page window of a tab, null when it does not exist.
  CWndObject* PageOf(int tab) const;
  CTabCtrlBtn* ButtonOf(int tab);

  CMyUIImage m_imgBg;
  CCtrlStatic m_stTitle;
  CMyUIImage m_imgTitle;
  CMyUIButton m_btnClose;
  CTabCtrlBtn m_btnIntro;
  CTabCtrlBtn m_btnCounsellor;
  CTabCtrlBtn m_btnForeign;
  CTabCtrlBtn m_btnBuilding;
  CTabCtrlBtn m_btnTask;
  CTabCtrlBtn m_btnStrategy;
  CMyUIImage m_imgPages;

 private:
  void SelectTab(int tab);

  CTabCtrl m_tabCtrl;
  int m_hStrategy = 0;
  // Where each tab stands in the tab control (-1: its page does not
  // exist), so that a missing page shifts no other tab.
  int m_nTabPos[kTabs] = {-1, -1, -1, -1, -1, -1};
  CWndObject* m_pPages[kTabs] = {};
  // A tab chosen while the window was hidden, selected when it shows.
  int m_nPendingTab = -1;
};
