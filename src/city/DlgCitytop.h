#pragma once
// The city top bar (dialog 155) of the city, manor and battle scenes: the
// manor, city and battlefield views of one city as three tabs, and the way
// back to the world map. It keeps the manor panel, the city information
// panel and the battlefield information on its city, and offers a new manor
// (op 705) where the player holds none.
#include "core/MessageBoxDelegate.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

class CDlgcitytop : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum { IDD = 155 };
  enum { IDC_BTN_FARMLAND = 1001, IDC_BTN_CITY = 1002, IDC_BTN_BATTLEFIELD = 1003, IDC_BTN_MAP = 1004 };
  enum { kTabFarmland = 0, kTabCity = 1, kTabBattlefield = 2 };
  enum { kDlgManorPanel = 156, kDlgCityPanel = 158, kDlgBattlefield = 160 };

  CDlgcitytop();
  int GetTemplateID() override { return IDD; }
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override { (void)packet; }
  bool OnInitDialog() override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtnfarmlandClick();
  void OnBtncityClick();
  void OnBtnbattlefieldClick();
  void OnBtnmapClick();

  int CityID() const { return m_iCityID; }
  int ManorID() const { return m_iManorID; }
  int CurTab() { return m_tab.GetCurSel(); }

  CTabCtrlBtn m_btnFarmland, m_btnCity, m_btnBattlefield;
  CMyUIButton m_btnMap;

 private:
  CTabCtrl m_tab;
  int m_iCityID = -1;
  int m_iManorID = -1;
  uint32_t m_uLastPaint = 0;
  uint32_t m_uTabCount = 0;
  int m_iNewManorQuestion = -1;
};
