#pragma once
// The city command panel (dialog 101) over the world map: the selected
// city's grade, kind, manors, trade, traffic, defence and order, asked from
// the server (op 503) once per city and kept while hidden.
#include <json/json.h>

#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgCityCmd : public CMyDialog {
 public:
  enum { IDD = 101 };
  enum {
    IDC_BTN_A = 1001,
    IDC_BTN_B = 1029,
    IDC_IMG_FIRST = 1002,  // to 1006
    IDC_GRADE_FIRST = 1007,  // 1007 to 1010
    IDC_CAPTION_FIRST = 1011,  // 1011 to 1016
    IDC_KIND = 1017,
    IDC_MANORS = 1018,
    IDC_TRADE = 1019,
    IDC_TRAFFIC = 1020,
    IDC_DEFEND = 1021,
    IDC_POLICE = 1022,
  };
  enum { kOpAsk = 503, kOpReply = 504, kDlgSceneBar = 102 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override {}
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void SetShow(bool show) override;
  void newNetPackage(void* packet) override;

  int StoredCity() const { return m_iStoredCity; }

  CMyUIButton m_btnA, m_btnB;
  CMyUIImage m_img[5];
  CCtrlStatic m_stGrade[4];
  CCtrlStatic m_stCaption[6];
  CCtrlStatic m_stKind, m_stManors, m_stTrade, m_stTraffic, m_stDefend, m_stPolice;

 private:
  void BlankValues();
  void ShowFigures(const Json::Value& reply);

  Json::Value m_stored;
  int m_iStoredCity = -1;
  int m_iAskedCity = -1;  // the city of the last op 503 this panel sent
  int m_hSceneBar = -1;
};
