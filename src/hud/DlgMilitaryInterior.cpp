/*
 * Registers the military affairs page and ties its tab, move dialog and single shared list
 * together in one family record.
 */
#include "hud/DlgMilitaryInterior.h"

#include "hud/DlgMilitaryInteriorMove.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgMilitaryInterior, CDlgMilitaryInterior::IDD);

CMilitaryAffairsMgr& CMilitaryAffairsMgr::GetInstance() {
  static CMilitaryAffairsMgr ls_MilitaryAffairMgr;
  return ls_MilitaryAffairMgr;
}

namespace dlgmilitaryinterior {
IAffairsList& MilitaryList() { return CMilitaryAffairsMgr::GetInstance(); }
}  // namespace dlgmilitaryinterior

// Stores the accessor, not the list, which is built on first use.
const AffairFamily kMilitaryFamily = {CDlgMilitaryInterior::kTab, CDlgMilitaryInteriorMove::IDD,
                                      &dlgmilitaryinterior::MilitaryList};
