/*
 * Describes one ranking page as data, which the constructor hands to CDlgRankPage.
 */
#include "social/DlgListTribute.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgListTribute, CDlgListTribute::IDD);

namespace dlg_listtribute_table {

RankPageSpec Make() {
  RankPageSpec spec;
  spec.dialogId = CDlgListTribute::IDD;
  spec.requestOp = 1915;
  spec.replyOp = 1916;
  spec.arrayKey = "tributes";
  spec.columns = {"id", "userName", "nationName", "userTribute", "userVersus", "userCrop", "corpsName"};
  spec.targets = {"userID", "corpsID"};
  // Both numbers are positions counted from zero: column 1, userName, takes target 0, userID, and
  // column 6, corpsName, takes target 1, corpsID.
  spec.links = {{1, CDlgRankPage::kDlgPlayer, 0}, {6, CDlgRankPage::kDlgCorps, 1}};
  spec.sorts = {{3, 1}, {4, 2}, {5, 3}};
  spec.ids = RankPlayerStyleControls();
  return spec;
}

}  // namespace dlg_listtribute_table

CDlgListTribute::CDlgListTribute() : CDlgRankPage(dlg_listtribute_table::Make()) {}
