#pragma once
// The second step of role creation (dialog 135): name, sex, portrait and a
// starting feature; enter sends the creation request.
#include <string>

#include "ui/CtrlCheckBox.h"
#include "ui/CtrlComboBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgCreateRole : public CMyDialog {
 public:
  enum {
    IDD = 135,
    IDC_IMG_BG = 1001,
    IDC_IMG_PORTRAIT = 1002,
    IDC_BTN_PREV = 1003,
    IDC_BTN_NEXT = 1004,
    IDC_STATIC_1005 = 1005,
    IDC_IMG_1006 = 1006,
    IDC_EDIT_NAME = 1007,
    IDC_STATIC_1008 = 1008,
    IDC_STATIC_1009 = 1009,
    IDC_CHECK_SEX1 = 1010,
    IDC_CHECK_SEX2 = 1011,
    IDC_STATIC_1012 = 1012,
    IDC_STATIC_1013 = 1013,
    IDC_STATIC_1014 = 1014,
    IDC_COMBO_FEATURE = 1015,
    IDC_STATIC_FEATURE = 1016,
    IDC_BTN_BACK = 1017,
    IDC_BTN_ENTER = 1018,
    IDC_BTN_EXIT = 1019,
  };
  enum { kCodeName = 0, kCodeStateId = 1 };
  static constexpr int kFeatures = 5;
  static constexpr int kPortraitAtlas = 7;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // 0: the name edit takes data's UTF-8 text; 1: the state id carried in
  // data.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtnSex1Click();
  void OnBtnSex2Click();
  void OnBtnPrevClick();
  void OnBtnNextClick();
  void OnFeatureChanged();
  void OnBtnEnterClick();
  void OnBtnBackClick();
  void OnBtnExitClick();

  int GetPortrait() const { return m_nPortrait; }
  int GetSex() const { return m_nSex; }
  int GetFeature() const { return m_nFeature; }
  int GetStateId() const { return m_nStateId; }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgPortrait;
  CMyUIButton m_btnPrev;
  CMyUIButton m_btnNext;
  CCtrlStatic m_st1005;
  CMyUIImage m_img1006;
  CCtrlEdit m_editName;
  CCtrlStatic m_st1008;
  CCtrlStatic m_st1009;
  CCtrlCheckBox m_chkSex1;
  CCtrlCheckBox m_chkSex2;
  CCtrlStatic m_st1012;
  CCtrlStatic m_st1013;
  CCtrlStatic m_st1014;
  CCtrlComboBox m_comboFeature;
  CCtrlStatic m_stFeature;
  CMyUIButton m_btnBack;
  CMyUIButton m_btnEnter;
  CMyUIButton m_btnExit;

 private:
  void ShowPortrait();
  // Sends the creation request with the edit's name; false when the name is
  // empty or too long for a request.
  bool SendCreate(int state, int icon, int sex, int feature);

  int m_nPortrait = 1;
  int m_nSex = 1;
  int m_nFeature = 1;
  int m_nStateId = 0;
};

// The body of the creation request (op 203) with the name escaped; false
// when it would not fit one request.
bool BuildCreateRoleRequest(const std::string& nameUtf8, int state, int icon, int sex, int feature, std::string& body);
