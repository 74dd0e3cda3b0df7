#pragma once
// The post station's transport page (dialog 120): wood, stone, iron and
// food of the station's city, chosen on four sliders, sent to the city of
// another of the player's manors (op 619).
#include <json/json.h>

#include <vector>

#include "core/GameRecords.h"
#include "ui/CtrlComboBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgDak_Traffic : public CMyDialog {
 public:
  enum {
    IDD = 120,
    IDC_COMBO_TARGET = 1002,
    IDC_STATIC_HINT = 1026,
    IDC_BTN_TRANSPORT = 1029,
    IDC_BTN_SEND = 1038,
    IDC_BTN_P50 = 1039,
    IDC_BTN_P80 = 1040,
    IDC_BTN_P100 = 1041,
    IDC_IMG_A = 1042,
    IDC_IMG_B = 1043,
  };
  // Resources in the order of the wire: wood, stone, iron, food.
  enum { kWood, kStone, kIron, kFood, kResources };
  enum { kOpTransport = 619, kOpManor = 703, kOpManorReply = 704, kOpHeroes = 401 };
  enum {
    kTextHint = 57000054,
    kTextSend = 57000055,
    kTextSent = 57000052,
    kTextNoTarget = 57000056,
    kTextNothing = 57000057,
  };
  // Control ids of each resource's edit, slider and stock, in wire order.
  static const int kEditIds[kResources];
  static const int kSliderIds[kResources];
  static const int kStockIds[kResources];

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // 0: the city id in data; lists the player's manors in other cities.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnSliChange(unsigned controlId, long value);
  void OnBtnP50Click() { SetProportion(5); }
  void OnBtnP80Click() { SetProportion(8); }
  void OnBtnP100Click() { SetProportion(10); }
  void OnBtnbuybtnClick();
  void OnBtntransportClick();

  int CityID() const { return m_iCityID; }
  const std::vector<MANOR_INFO>& Targets() const { return m_vecTargets; }
  int TargetIndex() const { return m_comboTarget.m_dropList.m_listRows.GetSelRow(); }
  int Stock(int resource) const { return m_iStock[resource]; }

  CCtrlComboBox m_comboTarget;
  CCtrlEdit m_editAmount[kResources];
  CCountSlider m_slider[kResources];
  CCtrlStatic m_stStock[kResources];
  CCtrlStatic m_stHint;
  CMyUIButton m_btnTransport, m_btnSend, m_btnP50, m_btnP80, m_btnP100;
  CMyUIImage m_imgA, m_imgB;
  CCtrlStatic m_stCaption[11];
  CMyUIImage m_imgDeco[11];

 private:
  void ShowStock(const Json::Value& reply);
  // Each slider at its maximum times tenths / 10, truncated.
  void SetProportion(int tenths);
  // Sends the transport; false when no target is chosen.
  bool SendTransport();

  int m_iCityID = 0;
  int m_iStock[kResources] = {0, 0, 0, 0};
  int m_iYield[kResources] = {0, 0, 0, 0};
  std::vector<MANOR_INFO> m_vecTargets;
  int m_iMoneyType = 0;
};
