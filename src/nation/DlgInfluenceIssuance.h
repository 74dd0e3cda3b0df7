#pragma once
// The city-name popup (dialog 335) of a nation task that needs a target
// city: the player types a name, the popup shows which nation holds that
// city, and Issue hands the name back.
#include <string>

#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class ICityIssuance {
 public:
  virtual ~ICityIssuance() = default;
  virtual void OnCityInput(const char* cityName) = 0;
};

class CDlgInfluenceIssuance : public CMyDialog {
 public:
  enum {
    IDD = 335,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_BTN_CLOSE = 1003,
    IDC_IMG_PANEL = 1004,
    IDC_STATIC_LABEL1 = 1005,
    IDC_STATIC_LABEL2 = 1006,
    IDC_STATIC_LABEL3 = 1007,
    IDC_EDIT_CITY = 1008,
    IDC_IMG_EDIT = 1009,
    IDC_STATIC_RESULT = 1010,
    IDC_BTN_ISSUE = 1011,
  };
  enum { kTextUnknown = 53042301 };

  ~CDlgInfluenceIssuance() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;

  void SetCityIssuance(ICityIssuance* callback);
  void Reset();
  // Checks a GB18030 name against the city table and shows the nation that
  // holds it; true when a city matched.
  bool IsCityNameExists(const char* gb18030);
  const std::string& MatchedName() const { return m_strMatched; }

  void OnBtnIssuanceClick();
  void OnBtnCloseClick();

  CMyUIImage m_imgBg;
  CCtrlStatic m_stTitle;
  CMyUIButton m_btnClose;
  CMyUIImage m_imgPanel;
  CCtrlStatic m_stLabels[3];
  CCtrlEdit m_editCity;
  CMyUIImage m_imgEdit;
  CCtrlStatic m_stResult;
  CMyUIButton m_btnIssue;

 private:
  std::string m_strMatched;  // UTF-8
  ICityIssuance* m_pCallback = nullptr;
};
