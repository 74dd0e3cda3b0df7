#pragma once
// The city information panel (dialog 158) of the city, manor and battle
// scenes: the city's name, entering its manor (or the question whether to
// make one), the manor list, the march, and the city figures page, which
// the panel reveals by sliding open (a cut of 205 pixels while collapsed).
#include "city/DlgCityInside.h"
#include "core/MessageBoxDelegate.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgCityInfoFloat : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum { IDD = 158 };
  enum {
    IDC_BG = 1001,
    IDC_BTN_ENTER = 1001,  // the background's layout entry is the enter button too
    IDC_BTN_FARMVIEW = 1002,
    IDC_BTN_GOTO = 1003,
    IDC_NAME = 1004,
    IDC_BTN_POPUP = 1005,
    IDC_BTN_POPUP2 = 1006,
    IDC_DLG_INSIDE = 1007,
  };
  enum { kCodeCity = 1, kCodeTop = 2, kCodeDetail = 602 };
  enum { kCut = 205, kSlideMs = 200, kWideShift = 544, kDlgManorList = 132, kDlgMarch = 190 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  void ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) override;
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtnEnterFarmlandClick();
  void OnBtnFarmlandViewClick();
  void OnBtngotoClick();
  void OnBtnpopupClick() { StartDlgAni(); }
  void OnBtnpopup2Click() { StartDlgAni(); }

  int CityID() const { return m_iCityID; }
  bool IsExpanded() const { return m_bExpanded; }
  bool IsSliding() const { return m_pUp || m_pDown; }

  CMyUIImage m_imgBg;
  CMyUIButton m_btnEnter, m_btnFarmView, m_btnGoTo, m_btnPopup, m_btnPopup2;
  CCtrlStatic m_stName;
  CDlgCityInside m_dlgInside;

 private:
  void SetCutDialog(int cut);
  void StartDlgAni();
  void DrawUp();
  void DrawDown();
  // Whether the player may enter a manor in the panel's city (alerts why not).
  bool IsHasFarm();

  int m_iCityID = -1;
  IActionCtrl* m_pUp = nullptr;
  IActionCtrl* m_pDown = nullptr;
  K5_POS m_lastPos = {0, 0};
  K5_POS m_home = {0, 0};
  bool m_bHomeSet = false;
  bool m_bExpanded = false;
  K5_RECT m_rcDlg = {0, 0, 0, 0};
  bool m_bWide = false;
  int m_iShift = 0;
  int m_iCut = kCut;  // the collapsed cut on this screen
  int m_hMarch = 0;
  int m_iNewManorQuestion = -1;
  int m_iGoQuestion = -1;
  uint32_t m_uLastPaint = 0;
  uint32_t m_uNameCount = 0;
};
