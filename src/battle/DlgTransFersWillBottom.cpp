/*
 * Ties the bar's controls to their members and its buttons to click handlers.
 */
#include "battle/DlgTransFersWillBottom.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgTransFersWillBottom, CDlgTransFersWillBottom::IDD);

void CDlgTransFersWillBottom::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_ST_1002, m_st1002);
  // Button ids run from 1003 to 1010 in array order, so i is the id less IDC_BTN_ARMY_NUM.
  for (int i = 0; i < kButtons; ++i) DDX_Control(data, IDC_BTN_ARMY_NUM + i, m_btns[i]);
  DDX_Control(data, IDC_ST_1011, m_st1011);
  DDX_Control(data, IDC_ST_1012, m_st1012);
  DDX_Control(data, IDC_ST_1013, m_st1013);
}

void CDlgTransFersWillBottom::BindEvent() {
  using Self = CDlgTransFersWillBottom;
  // The index is worked out from the id, so it stays right as long as the ids have no gaps:
  // IDC_BTN_PUT_IN gives 1009 - 1003 = 6. The eighth button, 1010, gets no handler.
  m_btns[IDC_BTN_ARMY_NUM - IDC_BTN_ARMY_NUM].m_OnClick.bind(this, &Self::OnBtnArmyNumPageClick);
  m_btns[IDC_BTN_CONTROL - IDC_BTN_ARMY_NUM].m_OnClick.bind(this, &Self::OnBtnControlPageClick);
  m_btns[IDC_BTN_POWER - IDC_BTN_ARMY_NUM].m_OnClick.bind(this, &Self::OnBtnPowerPageClick);
  m_btns[IDC_BTN_INTELLECT - IDC_BTN_ARMY_NUM].m_OnClick.bind(this, &Self::OnBtnIntellectPageClick);
  m_btns[IDC_BTN_POLITICS - IDC_BTN_ARMY_NUM].m_OnClick.bind(this, &Self::OnBtnPoliticsPageClick);
  m_btns[IDC_BTN_ARMY - IDC_BTN_ARMY_NUM].m_OnClick.bind(this, &Self::OnBtnArmyBtnClick);
  m_btns[IDC_BTN_PUT_IN - IDC_BTN_ARMY_NUM].m_OnClick.bind(this, &Self::OnBtnPutInClick);
}
