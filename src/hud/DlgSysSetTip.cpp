/*
 * Binds the one button of a small dialog; a click creates the settings dialog and passes its
 * handle straight on to be shown.
 */
#include "hud/DlgSysSetTip.h"

#include "hud/DlgMainSetting.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgSysSetTip, CDlgSysSetTip::IDD);

void CDlgSysSetTip::DoDataExchange(void* data) { DDX_Control(data, IDC_BTN_SETTINGS, m_btnSettings); }

void CDlgSysSetTip::BindEvent() { m_btnSettings.m_OnClick.bind(this, &CDlgSysSetTip::OnBtnSettingsClick); }

void CDlgSysSetTip::OnBtnSettingsClick() { GetUI()->SetShow(GetUI()->CreateDialog(CDlgMainSetting::IDD, 0), true, true); }
