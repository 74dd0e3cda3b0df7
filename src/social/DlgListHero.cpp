/*
 * Describes one ranking page as data: Make fills a spec with opcodes, reply keys, links, sorts and
 * control ids, and the constructor hands it to CDlgRankPage.
 */
#include "social/DlgListHero.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgListHero, CDlgListHero::IDD);

namespace dlg_listhero_table {

RankPageSpec Make() {
  RankPageSpec spec;
  spec.dialogId = CDlgListHero::IDD;
  spec.requestOp = 1907;
  spec.replyOp = 1908;
  spec.arrayKey = "heroes";
  spec.columns = {"id", "heroName", "userName", "nationName", "heroLevel", "heroForce", "heroGovern",
                  "heroIntelligence", "heroPolitics"};
  spec.targets = {"heroID", "userID"};
  // Column 1, heroName, goes with target 0, heroID; column 2, userName, goes with target 1,
  // userID. Reordering columns or targets means renumbering here.
  spec.links = {{1, CDlgRankPage::kDlgHero, 0}, {2, CDlgRankPage::kDlgPlayer, 1}};
  spec.sorts = {{4, 1}, {5, 2}, {6, 3}, {7, 4}, {8, 5}};
  // No search and no own position: its own controls.
  RankControls& ids = spec.ids;
  ids.list = 1001;
  ids.nation = 1002;
  ids.first = 1004;
  ids.prev = 1005;
  ids.next = 1006;
  ids.last = 1007;
  ids.pageText = 1008;
  ids.createTime = 1009;
  ids.images = {1011};
  ids.statics = {1003, 1010};
  return spec;
}

}  // namespace dlg_listhero_table

CDlgListHero::CDlgListHero() : CDlgRankPage(dlg_listhero_table::Make()) {}
