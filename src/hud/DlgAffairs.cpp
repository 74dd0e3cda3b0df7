/*
 * Connects the controls of a window whose list is filled once with blank rows. BindEvent gives
 * each category button a separate handler, but those handlers have empty bodies. Only the close
 * button changes anything, by hiding the window.
 */
#include "hud/DlgAffairs.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgAffairs, CDlgAffairs::IDD);

void CDlgAffairs::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_IMG_DECO, m_imgDeco);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_ALL, m_btnAll);
  DDX_Control(data, IDC_BTN_FARM_CONSTRUCT, m_btnFarmConstruct);
  DDX_Control(data, IDC_BTN_FIGHT, m_btnFight);
  DDX_Control(data, IDC_BTN_HERO, m_btnHero);
  DDX_Control(data, IDC_BTN_OTHER, m_btnOther);
  DDX_Control(data, IDC_IMG_DECO2, m_imgDeco2);
  DDX_Control(data, IDC_IMG_DECO3, m_imgDeco3);
  DDX_Control(data, IDC_LIST, m_list);
}

void CDlgAffairs::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgAffairs::OnBtnCloseClick);
  m_btnAll.m_OnClick.bind(this, &CDlgAffairs::OnBtnAllBtnClick);
  m_btnFarmConstruct.m_OnClick.bind(this, &CDlgAffairs::OnBtnFarmConstructBtnClick);
  m_btnFight.m_OnClick.bind(this, &CDlgAffairs::OnBtnFightBtnClick);
  m_btnHero.m_OnClick.bind(this, &CDlgAffairs::OnBtnHeroBtnClick);
  m_btnOther.m_OnClick.bind(this, &CDlgAffairs::OnBtnOtherBtnClick);
}

bool CDlgAffairs::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // The rows go in after the base initialisation. No cell gets a text, so code that fills the list
  // later can address rows 0 to kRows - 1.
  for (int i = 0; i < kRows; ++i) m_list.InsertRow();
  return true;
}
