#pragma once
// The body of the manor panel (template 157, control 1017 of dialog 156):
// the four stocks growing by the second at their hourly yields, the fifth
// yield, the fill of the warehouse and the granary with a blinking icon when
// full, the soldiers standing on the manor and the heroes whose troops wait
// in the city.
#include <json/json.h>

#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CMySprite;

class CDlgFarmlandInside : public CMyDialog {
 public:
  enum { IDD = 157 };
  enum {
    IDC_WARE_LABEL = 1001,
    IDC_WARE_FILL = 1002,
    IDC_GRAN_LABEL = 1003,
    IDC_GRAN_FILL = 1004,
    IDC_IMG_FIRST = 1005,  // to 1009
    IDC_STOCK_FIRST = 1010,  // 1010 to 1013
    IDC_EMPTY = 1014,
    IDC_YIELD_FIRST = 1015,  // 1015 to 1019
    IDC_TEXT_1020 = 1020,
    IDC_LIST_HEROES = 1021,
    IDC_TEXT_1022 = 1022,
    IDC_LIST_SOLDIERS = 1023,
    IDC_WARE_FULL = 1024,
    IDC_GRAN_FULL = 1025,
    IDC_IMG_LAST_FIRST = 1026,  // to 1032
  };
  enum { kCodeCity = 1, kCodeManor = 3, kCodeDetail = 704 };

  CDlgFarmlandInside();
  int GetTemplateID() override { return IDD; }
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;
  void BindEvent() override {}
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override { (void)packet; }

  // The hero list reply (op 402): the heroes whose troops rest in the city.
  void SetMyArmyEx(const Json::Value& heroList);

  double Stock(int k) const { return m_stock[k - 1]; }  // k 1 to 4
  double Yield(int k) const { return m_yield[k - 1]; }  // k 1 to 5
  int WarehouseCapacity() const { return m_iWarehouse; }
  int GranaryCapacity() const { return m_iGranary; }
  bool HasDetail() const { return m_pDetail != nullptr; }

  CCtrlStatic m_stWareLabel, m_stWareFill, m_stGranLabel, m_stGranFill;
  CMyUIImage m_img[5];
  CCtrlStatic m_stStock[4];
  CCtrlStatic m_stEmpty;
  CCtrlStatic m_stYield[5];
  CCtrlStatic m_st1020, m_st1022;
  CCtrlList m_listHeroes;
  CCtrlList m_listSoldiers;
  CMyUIImage m_imgWareFull, m_imgGranFull;
  CMyUIImage m_imgLast[7];

 private:
  void SetFarmAmount(const Json::Value& detail);
  void SetSoldiers(const Json::Value& detail);
  void Tick();

  int m_iCityID = -1;
  int m_iManorID = -1;
  Json::Value m_detail;
  const Json::Value* m_pDetail = nullptr;
  double m_stock[4] = {0, 0, 0, 0};
  double m_yield[5] = {0, 0, 0, 0, 0};
  int m_iWarehouse = 0;
  int m_iGranary = 0;
  CMySprite* m_pIcons = nullptr;  // sprite 12 of the registry, not owned
  uint32_t m_uLastPaint = 0;
  uint32_t m_uCount = 0;
  bool m_bBlink = true;
  int m_iIconFrame = 23;
};
