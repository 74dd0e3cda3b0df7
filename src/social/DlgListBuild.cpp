/*
 * Describes one ranking page as data: its opcodes, reply keys, columns, links and sorts go into a
 * spec that the constructor hands to CDlgRankPage.
 */
#include "social/DlgListBuild.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgListBuild, CDlgListBuild::IDD);

namespace dlg_listbuild_table {

RankPageSpec Make() {
  RankPageSpec spec;
  spec.dialogId = CDlgListBuild::IDD;
  spec.requestOp = 1913;
  spec.replyOp = 1914;
  spec.arrayKey = "builds";
  // "userOfficialID" is a number, and shown as one.
  spec.columns = {"id", "userName", "userOfficialID", "userBuild", "userTraffic", "userBiz", "userDef", "userPeace"};
  spec.targets = {"userID"};
  // Columns count from zero, so 1 is userName; target 0 is userID.
  spec.links = {{1, CDlgRankPage::kDlgPlayer, 0}};
  spec.sorts = {{3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}};
  spec.ids = RankPlayerStyleControls();
  spec.builderDepartures = true;
  return spec;
}

}  // namespace dlg_listbuild_table

CDlgListBuild::CDlgListBuild() : CDlgRankPage(dlg_listbuild_table::Make()) {}
