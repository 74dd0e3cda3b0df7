#pragma once
// Foreign relations (dialog 274), a tab of the nation window: two tabs of
// its own, the present relations with every nation and the history of
// relation changes. Told to forget (code 233 with a null pointer) it passes
// the order on to both tabs as code 234 and hides.
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

class CDlgForeignRelations : public CMyDialog {
 public:
  enum { IDD = 274, IDC_BTN_NOW = 1001, IDC_BTN_HISTORY = 1002, IDC_IMG_DECO = 1003 };
  enum { kDlgNow = 275, kDlgHistory = 276, kTabs = 2 };
  static constexpr int kCodeReset = 233;
  static constexpr int kCodeSubReset = 234;

  ~CDlgForeignRelations() override = default;

  int GetTemplateID() override { return IDD; }
  void DoShow(bool show) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  // Reads nothing, and passes nothing on: its tabs get every packet from
  // the dialog manager themselves.
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;
  virtual void OnCloseWindow() { SetShow(false); }

  void OnBtnNowClick() { SelectTab(0); }
  void OnBtnHistoryClick() { SelectTab(1); }
  bool IsTabSelected(int tab);

  CTabCtrlBtn m_btnNow;
  CTabCtrlBtn m_btnHistory;
  CMyUIImage m_imgDeco;

 private:
  void SelectTab(int tab);

  CTabCtrl m_tabCtrl;
  int m_nTabPos[kTabs] = {-1, -1};
};
