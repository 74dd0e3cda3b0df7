#pragma once
// The palace's limits page (dialog 116): the city's satrap, appointed,
// changed or recalled by the king, and the city's manor and battlefield
// rights levels, set by the king, an official or the city's satrap. It
// reads a city information reply only when it names this page's city, or,
// naming none, while this page's own request is outstanding.
#include <json/json.h>

#include <string>

#include "core/MessageBoxDelegate.h"
#include "ui/CtrlComboBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgPalaceLimit : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 116,
    IDC_STATIC_LABEL1 = 1001,
    IDC_STATIC_SATRAP = 1002,
    IDC_BTN_NOMINATE = 1003,
    IDC_BTN_DISEMPLOY = 1004,
    IDC_STATIC_LABEL2 = 1005,
    IDC_COMBO_MANOR = 1006,
    IDC_BTN_REWORK1 = 1007,
    IDC_STATIC_LABEL3 = 1008,
    IDC_COMBO_BATTLE = 1009,
    IDC_BTN_REWORK2 = 1010,
    IDC_STATIC_LABEL4 = 1011,
    IDC_IMG_DECO1 = 1012,
    IDC_IMG_DECO2 = 1013,
    IDC_IMG_DECO3 = 1014,
    IDC_EDIT_NAME = 1015,
  };
  enum { kOpCity = 601, kOpCityReply = 602, kOpAppoint = 505, kOpRecall = 507, kOpRights = 631, kLevels = 9 };
  enum {
    kTextLevel = 57000039,
    kTextConfirm = 57000044,
    kTextCancel = 57000045,
    kTextBoxConfirm = 57000048,
    kTextBoxCancel = 57000049,
    kTextRightsChanged = 57000092,
    kTextChange = 57000093,
    kTextAppoint = 57000094,
    kTextNone = 57000095,
    kTextSatrapChanged = 57000096,
    kTextRecall = 57000097,
    kTextNoName = 57000098,
    kTextRecallAsk = 57000099,
  };
  static constexpr int kCodeCity = 0;

  ~CDlgPalaceLimit() override = default;

  int GetTemplateID() override { return IDD; }
  void MessageBoxCallBack(int msgId, int button) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  // Asks the city information of this page's city (op 601).
  void AskCity();

  void OnBtnominateClick();
  void OnBtndisemployClick();
  void OnBtnrework1Click();
  void OnBtnrework2Click();

  bool InEditMode() const { return m_editName.IsVisible(); }
  int CityID() const { return m_nCityID; }
  int ManorLevel() const { return m_nManorDroit; }
  int BattleLevel() const { return m_nBattleDroit; }
  bool HasSatrap() const { return m_bHasSatrap; }

  CCtrlStatic m_stLabels[4];
  CCtrlStatic m_stSatrap;
  CMyUIButton m_btnNominate;
  CMyUIButton m_btnDisemploy;
  CCtrlComboBox m_comboManor;
  CMyUIButton m_btnRework1;
  CCtrlComboBox m_comboBattle;
  CMyUIButton m_btnRework2;
  CMyUIImage m_imgDeco[3];
  CCtrlEdit m_editName;

 private:
  void OnCity(const Json::Value& reply);
  void ViewMode();
  void SetRightsAllowed(bool allowed);

  int m_nCityID = 0;
  int m_nManorDroit = 0;
  int m_nBattleDroit = 0;
  std::string m_strSatrap;
  bool m_bHasSatrap = false;
  bool m_bPendingNotice = false;
  int m_nOutstanding = 0;  // own city requests not answered yet
};
