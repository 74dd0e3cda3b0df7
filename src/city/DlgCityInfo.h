#pragma once
// The city information window (dialog 112), opened for any city from the
// nation's city list: the city's figures (op 601), whether the player holds
// a manor there (op 703), a new manor (op 705), the manor list, the army of
// the player's manor and the march to the city.
#include <json/json.h>

#include "core/MessageBoxDelegate.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgCityInfo : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum { IDD = 112 };
  enum {
    IDC_BTN_CLOSE = 1001,
    IDC_SIZE = 1003,
    IDC_MANORS = 1005,
    IDC_SATRAP = 1007,
    IDC_SPECIALTY = 1009,
    IDC_DROIT = 1011,
    IDC_SOLDIERS = 1013,
    IDC_TRADE = 1015,
    IDC_DEFEND = 1017,
    IDC_TRAFFIC = 1019,
    IDC_POLICE = 1021,
    IDC_CROP = 1023,
    IDC_BTN_UPGRADE_FIRST = 1024,  // to 1029
    IDC_IMG = 1030,
    IDC_BTN_GOTO = 1031,
    IDC_BTN_ARMY = 1032,
    IDC_BTN_NEWFARM = 1034,
    IDC_BTN_FARMVIEW = 1035,
    IDC_NAME = 1036,
  };
  enum { kCodeOpen = 233, kDlgManorList = 132, kDlgWeave = 298, kDlgMarch = 190 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtncloseClick() { SetShow(false); }
  void OnBtnGoToClick();
  void OnBtnArmyClick();
  void OnBtnNewFarmClick();
  void OnBtnFarmViewClick();
  void OnBtnupgradeClick() {}

  int CityID() const { return m_iCityID; }
  int ManorID() const { return m_iManorID; }

  CMyUIButton m_btnClose;
  CCtrlStatic m_stCaption[11];  // 1002 to 1022
  CCtrlStatic m_stSize, m_stManors, m_stSatrap, m_stSpecialty, m_stDroit, m_stSoldiers, m_stTrade, m_stDefend,
      m_stTraffic, m_stPolice, m_stCrop, m_stName;
  CMyUIButton m_btnUpgrade[6];
  CMyUIImage m_img;
  CMyUIButton m_btnGoTo, m_btnArmy, m_btnNewFarm, m_btnFarmView;

 private:
  void Reset();
  void ShowFigures(const Json::Value& reply);

  int m_iCityID = 0;
  int m_iManorID = -1;
  int m_iGoQuestion = -1;
};
