#pragma once
// The war situation window of the world map (dialog 307): a mini map of
// every city with the selected nation's cities marked and the attacked
// ones blinking, up to six nation tabs, the selected nation's name, flag
// and relations to the others, and the fights in progress with their
// running time, refreshed every second.
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ImageObj.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

class IGameMapObj;

class CDlgBattleState : public CMyDialog {
 public:
  enum {
    IDD = 307,
    IDC_BTN_CLOSE = 1001,
    IDC_IMG_MAP = 1002,
    IDC_TAB_FIRST = 1003,  // to 1008
    IDC_IMG_FLAG = 1009,
    IDC_IMG_FLAG_WORD = 1010,
    IDC_ST_TITLE = 1011,
    IDC_EDIT_RELATIONS = 1012,
    IDC_EDIT_FIGHTS = 1013,
    IDC_ST_1014 = 1014,
  };
  enum { kTabs = 6 };
  enum { kCodeShow = 0, kCodeInit = 5 };
  enum { kOpState = 309, kOpStateReply = 310 };
  static constexpr uint32_t kColourAttacked = 0xfff45944u;
  static constexpr uint32_t kColourSelected = 0xff64b4ffu;
  static constexpr int kTimerMs = 1000;
  static constexpr int kBlinkMs = 1000;

  ~CDlgBattleState() override;
  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  int OnTimer(int timerId, void* data) override;
  void DoPaintSlider(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                     const K5_POS& view) override;

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnName1Click() { OnTab(0); }
  void OnBtnName2Click() { OnTab(1); }
  void OnBtnName3Click() { OnTab(2); }
  void OnBtnName4Click() { OnTab(3); }
  void OnBtnName5Click() { OnTab(4); }
  void OnBtnName6Click() { OnTab(5); }

  int GetSelectedNation() const { return m_nSelectedNation; }
  int GetTabNation(int tab) const { return tab >= 0 && tab < kTabs ? m_nTabNations[tab] : 0; }
  const std::vector<CMyPos>& CityPositions() const { return m_vecPositions; }
  const K5_RECT& MiniMapRect() const { return m_rcMap; }
  bool BlinkOn() const { return m_bBlink; }
  int TimerId() const { return m_nTimerId; }
  // The fights list as it was last built (UTF-8).
  const std::string& FightsText() const { return m_strFights; }
  // The relations text as it was last built (UTF-8).
  const std::string& RelationsText() const { return m_strRelations; }

  CMyUIButton m_btnClose;
  CMyUIImage m_imgMap;
  CTabCtrlBtn m_tabButtons[kTabs];
  CMyUIImage m_imgFlag;
  CMyUIImage m_imgFlagWord;
  CCtrlStatic m_stTitle;
  CCtrlEdit m_editRelations;
  CCtrlEdit m_editFights;
  CCtrlStatic m_st1014;
  CTabCtrl m_tab;

 private:
  void Init();
  void OnTab(int tab);
  void ShowNationInfo();
  void ShowFights();
  void DrawMiniMap();

  IGameMapObj* m_pMap = nullptr;
  K5_RECT m_rcMap = {0, 0, 0, 0};
  std::vector<CMyPos> m_vecPositions;
  std::unique_ptr<IImageObj> m_pCounsellor;
  std::unique_ptr<IImageObj> m_pCityCells;
  int m_nTabNations[kTabs] = {};
  int m_nSelectedNation = 0;
  Json::Value m_reply;
  bool m_bReply = false;
  int m_nTimerId = 0;
  bool m_bBlink = false;
  bool m_bBlinkStarted = false;
  uint32_t m_uBlinkTick = 0;
  std::string m_strFights;
  std::string m_strRelations;
};
