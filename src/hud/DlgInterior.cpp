/*
 * Provides the one shared list of interior affairs and the record that ties it to its tab number
 * and rows dialog.
 */
#include "hud/DlgInterior.h"

#include "hud/DlgInteriorMove.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgInterior, CDlgInterior::IDD);

// Created on the first call.
CInterAffairsMgr& CInterAffairsMgr::GetInstance() {
  static CInterAffairsMgr ls_InterAffairMgr;
  return ls_InterAffairMgr;
}

namespace dlginterior {
IAffairsList& InteriorList() { return CInterAffairsMgr::GetInstance(); }
}  // namespace dlginterior

const AffairFamily kInteriorFamily = {CDlgInterior::kTab, CDlgInteriorMove::IDD, &dlginterior::InteriorList};
