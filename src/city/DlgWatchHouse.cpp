/*
 * Registers the dialog and configures the shared city wall frame, which supplies its behaviour.
 */
#include "city/DlgWatchHouse.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgWatchHouse, CDlgWatchHouse::IDD);

CDlgWatchHouse::CDlgWatchHouse() : CCityWallFrame({57000068, 4, 3, true, true, false}) {}
