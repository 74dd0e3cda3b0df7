/*
 * Registers the rows dialog under its number; its behaviour is inherited.
 */
#include "hud/DlgInteriorMove.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgInteriorMove, CDlgInteriorMove::IDD);
