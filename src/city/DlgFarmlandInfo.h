#pragma once
// The manor panel (dialog 156) of the manor scene: the manor's name, five
// buff indicators (op 2403), the body with stocks, storage, soldiers and
// waiting heroes, and the buttons for speed-up items, management, the army
// and the landform labels. It slides open from a cut of 161 pixels.
#include <json/json.h>

#include "city/DlgFarmlandInside.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CMapFarmObj;
class CMySprite;

class CDlgFarmlandInfo : public CMyDialog {
 public:
  enum { IDD = 156 };
  enum {
    IDC_BG = 1000,
    IDC_BTN_BUFF_FIRST = 1001,  // 1001 to 1005
    IDC_BTN_LANDFORM = 1006,
    IDC_BTN_ARMY = 1007,
    IDC_BTN_MANAGE = 1008,
    IDC_NAME = 1009,
    IDC_BTN_POPUP = 1010,
    IDC_IMG_BUFF_FIRST = 1011,  // 1011 to 1015
    IDC_BTN_POPUP2 = 1016,
    IDC_DLG_INSIDE = 1017,
  };
  enum { kCodeCity = 1, kCodeTop = 2, kCodeManor = 3, kCodeMap = 4, kCodeHeroes = 401, kCodeDetail = 704,
         kCodeBuffs = 2403 };
  enum { kCut = 161, kSlideMs = 200, kWideShift = 544, kDlgWeave = 298, kDlgItemUse = 311, kDlgManage = 183 };

  CDlgFarmlandInfo();
  int GetTemplateID() override { return IDD; }
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void OnBtnbuff1Click() { OpenItemUse(2); }
  void OnBtnbuff2Click() { OpenItemUse(1); }
  void OnBtnbuff3Click() { OpenItemUse(1); }
  void OnBtnbuff4Click() {}
  void OnBtnbuff5Click() {}
  void OnBtnlandformClick();
  void OnBtnarmyClick();
  void OnBtnmanageClick();
  void OnBtnpopupClick() { Slide(); }
  void OnBtnpopup2Click() { Slide(); }

  int CityID() const { return m_iCityID; }
  int ManorID() const { return m_iManorID; }
  bool BuffFlag(int i) const { return m_bBuff[i - 1]; }  // i 1 to 5
  bool IsExpanded() const { return m_bExpanded; }
  bool IsSliding() const { return m_pOpen || m_pClose; }

  CMyUIImage m_imgBg;
  CMyUIButton m_btnBuff[5];
  CMyUIButton m_btnLandform, m_btnArmy, m_btnManage, m_btnPopup, m_btnPopup2;
  CCtrlStatic m_stName;
  CMyUIImage m_imgBuff[5];
  CDlgFarmlandInside m_dlgInside;

 private:
  void OpenItemUse(int listType);
  void ParserBuf2404(const Json::Value& reply);
  void Cut(int cut);
  void Slide();
  void ShowIndicators();

  int m_iCityID = -1;
  int m_iManorID = -1;
  int m_hTop = -1;
  CMapFarmObj* m_pMap = nullptr;  // the manor scene's, not owned
  int m_hWeave = -1;
  int m_hItemUse = -1;
  Json::Value m_detail;
  bool m_bBuff[5] = {false, false, false, false, false};
  int m_iIndicatorFrame[5] = {20, 21, 14, 15, 16};
  CMySprite* m_pLit = nullptr;    // sprite 12, not owned
  CMySprite* m_pUnlit = nullptr;  // sprite 13, not owned
  K5_RECT m_rcFull = {0, 0, 0, 0};
  bool m_bWide = false;
  int m_iShift = 0;
  int m_iCut = kCut;  // the collapsed cut on this screen
  bool m_bExpanded = false;
  IActionCtrl* m_pOpen = nullptr;
  IActionCtrl* m_pClose = nullptr;
  int m_iSlideX = 0;
  bool m_bSlideXSet = false;
  uint32_t m_uLastPaint = 0;
  uint32_t m_uIndicatorCount = 0;
  uint32_t m_uNameCount = 0;
};
