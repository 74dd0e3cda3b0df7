#pragma once
// The first step of role creation (dialog 136): the states the server
// offers, as check boxes and as sixteen regions of a map, with a
// description of the chosen one; no choice leaves it to the server.
#include <string>
#include <vector>

#include <json/json.h>

#include "ui/CtrlCheckBox.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgForce : public CMyDialog {
 public:
  enum {
    IDD = 136,
    IDC_IMG_BG = 1001,
    IDC_CHECK_ANY = 1002,
    IDC_CHECK_STATE0 = 1003,  // ... 1008
    IDC_STATIC_1009 = 1009,
    IDC_STATIC_HINT0 = 1010,  // ... 1015
    IDC_STATIC_INTRO = 1016,
    IDC_BTN_NEXT = 1017,
    IDC_BTN_EXIT = 1018,
    IDC_CHECK_REGION0 = 1019,  // ... 1034
    IDC_STATIC_REGION0 = 1035,  // ... 1050
  };
  static constexpr int kStates = 6;
  static constexpr int kRegions = 16;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // Code 0 starts the choice: asks the server for its states.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;

  // The text occurs inside one of the offered state names.
  bool CheckName(const std::string& text) const;
  static int ReplaceWith(std::string& text, const std::string& from, const std::string& to, size_t start);
  // A UTF-8 text whose "\n" pairs become line breaks, in the description.
  void ShowIntroInfo(const char* utf8);
  void SetSelect(const std::string& name);
  void SetSelect2(const std::string& name);

  void OnBtnAnyClick();
  void OnStateClick(int k);
  void OnRegionClick(int k);
  void OnBtnNextClick();
  void OnBtnExitClick();

  int GetStateId() const { return m_nStateId; }

  CMyUIImage m_imgBg;
  CCtrlCheckBox m_chkAny;
  CCtrlCheckBox m_chkState[kStates];
  CCtrlStatic m_st1009;
  CCtrlStatic m_stHint[kStates];
  CCtrlStatic m_stIntro;
  CMyUIButton m_btnNext;
  CMyUIButton m_btnExit;
  CCtrlCheckBox m_chkRegion[kRegions];
  CCtrlStatic m_stRegion[kRegions];

 private:
  Json::Value m_reply;
  std::vector<std::string> m_vecNames;  // GB18030, reply order
  int m_nStateId = 0;
};

// Leaves the role creation: hides the dialog, logs out and has the login
// scene show its own dialogs again.
void LeaveRoleCreation(CMyDialog* dlg);
