/*
 * Describes one ranking page as data: Make fills a spec with opcodes, reply keys, links, sorts and
 * control ids, and the constructor hands it to CDlgRankPage.
 */
#include "social/DlgListNation.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgListNation, CDlgListNation::IDD);

namespace dlg_listnation_table {

RankPageSpec Make() {
  RankPageSpec spec;
  spec.dialogId = CDlgListNation::IDD;
  spec.requestOp = 1901;
  spec.replyOp = 1902;
  spec.arrayKey = "nations";
  spec.columns = {"id", "nationName", "ministerName", "nationCityNum", "nationPopulation", "nationTechnology"};
  spec.targets = {"userID"};
  // Column 2, counted from zero, is ministerName, so target 0, userID, belongs to the minister and
  // not to the nation in column 1.
  spec.links = {{2, CDlgRankPage::kDlgPlayer, 0}};
  spec.sorts = {{3, 1}, {4, 2}, {5, 3}};
  // No nation filter: its own controls.
  RankControls& ids = spec.ids;
  ids.searchType = 1001;
  ids.edit = 1003;
  ids.search = 1004;
  ids.own = 1005;
  ids.list = 1006;
  ids.first = 1008;
  ids.prev = 1009;
  ids.next = 1010;
  ids.last = 1011;
  ids.pageText = 1012;
  ids.createTime = 1013;
  ids.images = {1002, 1014};
  ids.statics = {1007};
  spec.nationInRequest = false;
  return spec;
}

}  // namespace dlg_listnation_table

CDlgListNation::CDlgListNation() : CDlgRankPage(dlg_listnation_table::Make()) {}
