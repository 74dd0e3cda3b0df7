/*
 * DoDataExchange ties the members to their template controls and BindEvent ties the three buttons
 * to their handlers; of these only the close handler has an effect, hiding the panel through
 * SetShow(false).
 */
#include "battle/DlgArenaTroops.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgArenaTroops, CDlgArenaTroops::IDD);

void CDlgArenaTroops::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_IMG_1004, m_img1004);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_BTN_LOAD, m_btnLoad);
  DDX_Control(data, IDC_BTN_JOIN, m_btnJoin);
}

void CDlgArenaTroops::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgArenaTroops::OnBtncloseClick);
  m_btnLoad.m_OnClick.bind(this, &CDlgArenaTroops::OnBtnloadClick);
  m_btnJoin.m_OnClick.bind(this, &CDlgArenaTroops::OnBtnJoinBattleClick);
}
