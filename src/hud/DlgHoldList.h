#pragma once
// The holdings list (dialog 366): two tabs, the player's manors and heroes,
// each with its count against the limit the player's science allows. It
// asks for the list of the tab shown and the science list, and hands each
// list reply to its page.
#include <json/json.h>

#include "hud/DlgAga.h"
#include "hud/DlgCropland.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

class CDlgHoldList : public CMyDialog {
 public:
  enum {
    IDD = 366,
    IDC_BTN_CROPLAND = 1001,
    IDC_BTN_PERSONALITY = 1002,
    IDC_STATIC_LABEL = 1003,
    IDC_STATIC_COUNT = 1004,
    IDC_BTN_RETURN = 1005,
    IDC_DLG_CROPLAND = 1006,
    IDC_DLG_AGA = 1007,
  };
  // SetParam codes.
  enum {
    kCodeOpen = 0,         // pointer non-zero: the manor tab, else the hero tab
    kCodeEnterManor = 3,   // pointer: a city id
    kCodeHide = 4,
    kCodeAskHeroes = 401,  // pointer non-zero
    kCodeAskManors = 701,  // pointer non-zero
  };
  enum {
    kOpHeroList = 401,
    kOpHeroListReply = 402,
    kOpManorList = 701,
    kOpManorListReply = 702,
    kOpScienceList = 221,
    kOpScienceListReply = 222,
  };
  enum { kTabCropland = 0, kTabAga = 1 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtnCroplandBtnClick();
  void OnBtnPersonalityClick();
  void OnBtnReturnBtnClick();

  bool IsManorTab() const { return m_bCropland; }
  int GetManorCount() const { return m_nManorCount; }
  int GetManorLimit() const { return m_nManorLimit; }
  int GetHeroCount() const { return m_nHeroCount; }
  int GetHeroLimit() const { return m_nHeroLimit; }

  CTabCtrlBtn m_btnCropland;
  CTabCtrlBtn m_btnPersonality;
  CCtrlStatic m_stLabel;
  CCtrlStatic m_stCount;
  CMyUIButton m_btnReturn;
  CDlgCropland m_dlgCropland;
  CDlgAga m_dlgAga;
  CTabCtrl m_tab;

 private:
  // Sends the list request, then the science request.
  void AskList(int op);
  void ReadScience(const Json::Value& reply);

  bool m_bCropland = false;
  Json::Value m_json402;
  Json::Value m_json702;
  int m_nManorCount = 0;
  int m_nManorLimit = 0;
  int m_nHeroCount = 0;
  int m_nHeroLimit = 0;
};
