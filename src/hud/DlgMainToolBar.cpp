/*
 * Registers an empty tool bar dialog with the dialog registry.
 */
#include "hud/DlgMainToolBar.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgMainToolBar, CDlgMainToolBar::IDD);
