#pragma once
// The nation introduction (dialog 264), the first page of the nation
// window: a frame of six sub-pages behind six tabs: the brief and
// bulletins, the prime minister, the officials, the members, the cities and
// the corps of the nation. Like the window it sends and reads nothing; told
// to forget (code 233 with a null pointer) it passes the order on to its
// sub-pages as code 234 and hides.
#include "ui/MyDialog.h"
#include "ui/TabCtrl.h"

class CDlgForceIntro : public CMyDialog {
 public:
  enum {
    IDD = 264,
    IDC_BTN_BRIEF = 1001,
    IDC_BTN_PRIME_MINISTER = 1002,
    IDC_BTN_OFFICIALS = 1003,
    IDC_BTN_SUBJECTS = 1004,
    IDC_BTN_CITY = 1005,
    IDC_BTN_CORPS = 1006,
  };
  enum {
    kDlgBrief = 265,
    kDlgPrimeMinister = 267,
    kDlgOfficials = 268,
    kDlgSubjects = 270,
    kDlgCity = 271,
    kDlgCorps = 272,
  };
  enum { kTabs = 6 };
  static constexpr int kCodeReset = 233;
  static constexpr int kCodeSubReset = 234;

  ~CDlgForceIntro() override = default;

  int GetTemplateID() override { return IDD; }
  void DoShow(bool show) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;
  virtual void OnCloseWindow() { SetVisible(false); }

  void OnBtnBriefClick() { m_tabCtrl.SetCurSel(&m_btnTabs[0]); }
  void OnBtnPrimeMinisterClick() { m_tabCtrl.SetCurSel(&m_btnTabs[1]); }
  void OnBtnOfficialsClick() { m_tabCtrl.SetCurSel(&m_btnTabs[2]); }
  void OnBtnSubjectsClick() { m_tabCtrl.SetCurSel(&m_btnTabs[3]); }
  void OnBtnCityClick() { m_tabCtrl.SetCurSel(&m_btnTabs[4]); }
  void OnBtnCropsClick() { m_tabCtrl.SetCurSel(&m_btnTabs[5]); }

  bool IsTabSelected(int tab);
  CWndObject* PageOf(int tab) const { return tab >= 0 && tab < kTabs ? m_pPages[tab] : nullptr; }

  CTabCtrlBtn m_btnTabs[kTabs];

 private:
  CTabCtrl m_tabCtrl;
  int m_nTabPos[kTabs] = {-1, -1, -1, -1, -1, -1};
  CWndObject* m_pPages[kTabs] = {};
};
