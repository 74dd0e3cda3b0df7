#include "army/DlgTroopsInsideLoad.h"

#include "items/BagItems.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgTroopsInsideLoad, CDlgTroopsInsideLoad::IDD);

void CDlgTroopsInsideLoad::DoDataExchange(void* data) { DDX_Control(data, IDC_BTN_LOAD, m_btnLoad); }

void CDlgTroopsInsideLoad::BindEvent() { m_btnLoad.m_OnClick.bind(this, &CDlgTroopsInsideLoad::OnBtnloadClick); }

void CDlgTroopsInsideLoad::OnBtnloadClick() { ShowDeveloping(); }
