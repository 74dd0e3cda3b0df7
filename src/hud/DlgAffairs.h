#pragma once
// The affairs window (dialog 326): five category buttons over a list of ten
// empty rows, and a close button. It sends nothing and reads no reply; no
// request or table feeds its categories yet.
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgAffairs : public CMyDialog {
 public:
  enum {
    IDD = 326,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_IMG_DECO = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_BTN_ALL = 1005,
    IDC_BTN_FARM_CONSTRUCT = 1006,
    IDC_BTN_FIGHT = 1007,
    IDC_BTN_HERO = 1008,
    IDC_BTN_OTHER = 1009,
    IDC_IMG_DECO2 = 1010,
    IDC_IMG_DECO3 = 1011,
    IDC_LIST = 1012,
  };
  static constexpr int kRows = 10;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // Adds the ten empty rows, once.
  bool OnInitDialog() override;
  void newNetPackage(void*) override {}

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnAllBtnClick() {}
  void OnBtnFarmConstructBtnClick() {}
  void OnBtnFightBtnClick() {}
  void OnBtnHeroBtnClick() {}
  void OnBtnOtherBtnClick() {}

  CMyUIImage m_imgBg;
  CCtrlStatic m_stTitle;
  CMyUIImage m_imgDeco;
  CMyUIButton m_btnClose;
  CMyUIButton m_btnAll;
  CMyUIButton m_btnFarmConstruct;
  CMyUIButton m_btnFight;
  CMyUIButton m_btnHero;
  CMyUIButton m_btnOther;
  CMyUIImage m_imgDeco2;
  CMyUIImage m_imgDeco3;
  CMyListCtrl m_list;
};
