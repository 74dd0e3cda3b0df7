/*
 * Registers the military move dialog under its IDD, nothing more.
 */
#include "hud/DlgMilitaryInteriorMove.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgMilitaryInteriorMove, CDlgMilitaryInteriorMove::IDD);
