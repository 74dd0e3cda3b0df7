/*
 * Registers the wall dialog and hands its constants to CCityWallFrame.
 */
#include "city/DlgCityWall.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgCityWall, CDlgCityWall::IDD);

CDlgCityWall::CDlgCityWall() : CCityWallFrame({57000068, 2, 1, true, true, false}) {}
