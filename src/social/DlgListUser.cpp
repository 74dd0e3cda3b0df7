/*
 * Describes one ranking page as data, which the constructor hands to CDlgRankPage.
 */
#include "social/DlgListUser.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgListUser, CDlgListUser::IDD);

namespace dlg_listuser_table {

RankPageSpec Make() {
  RankPageSpec spec;
  spec.dialogId = CDlgListUser::IDD;
  spec.requestOp = 1905;
  spec.replyOp = 1906;
  spec.arrayKey = "users";
  spec.columns = {"id", "userName", "nationName", "prestigeLevel", "userDevelop", "userMartial", "userNobilityName",
                  "corpsName"};
  spec.targets = {"userID", "corpsID"};
  spec.links = {{1, CDlgRankPage::kDlgPlayer, 0}, {7, CDlgRankPage::kDlgCorps, 1}};
  // The second numbers do not simply count up: column 6, userNobilityName, has 5 and not 4, so
  // they cannot be worked out from the position.
  spec.sorts = {{3, 1}, {4, 2}, {5, 3}, {6, 5}};
  spec.ids = RankPlayerStyleControls();
  return spec;
}

}  // namespace dlg_listuser_table

CDlgListUser::CDlgListUser() : CDlgRankPage(dlg_listuser_table::Make()) {}
