/*
 * Binds the tip's one text control and registers the dialog under its number.
 */
#include "hud/DlgGameGuideTip.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgGameGuideTip, CDlgGameGuideTip::IDD);

void CDlgGameGuideTip::DoDataExchange(void* data) { DDX_Control(data, IDC_ST_TEXT, m_stText); }
