#include "social/DlgChartBoardInside.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgChartBoardInside, CDlgChartBoardInside::IDD);

namespace dlg_chartboardinside_table {

RankPageSpec Make() {
  RankPageSpec spec;
  spec.dialogId = CDlgChartBoardInside::IDD;
  spec.requestOp = 1903;
  spec.replyOp = 1904;
  spec.arrayKey = "corps";
  spec.columns = {"id", "corpsName", "nationName", "corpsUserNum", "corpsMartial", "corpsLevelName"};
  spec.targets = {"corpsID"};
  spec.links = {{1, CDlgRankPage::kDlgCorps, 0}};
  spec.sorts = {{3, 2}, {4, 1}, {5, 4}};
  spec.ids = RankPlayerStyleControls();
  // The first page of the board: it stays shown once built and keeps its
  // scroll position after a reply.
  spec.hidesAtInit = false;
  spec.scrollsToOwn = false;
  return spec;
}

}  // namespace dlg_chartboardinside_table

CDlgChartBoardInside::CDlgChartBoardInside() : CDlgRankPage(dlg_chartboardinside_table::Make()) {}
