/*
 * Runs a ranking page whose layout, columns, sorts, links and operation codes come from m_spec, so
 * one class can serve differently built pages. User actions fill a StruCMD, mostly through Base,
 * and SendCommand turns it into JSON and sends it. The reply sets the page numbers and passes its
 * rows to FillRows, which draws them and stores each row's link targets in m_rowTargets. A click
 * on a linked cell looks up its target there and opens the dialog for it. The table and
 * m_rowTargets must therefore be cleared and filled together.
 */
#include "social/RankPage.h"

#include <cstdint>
#include <cstdio>

#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/RVLog.h"
#include "ui/TString.h"
#include "ui/UI.h"

// Cuts to at most n bytes without splitting a character. While the first byte left out is a
// continuation byte (10xxxxxx), the cut moves back to that character's lead byte. With n = 2 the
// three bytes 61 C3 A9 are first cut before A9, then before C3, which leaves just "a". The early
// return also guarantees that text[n] exists.
std::string RankCutUtf8(const std::string& text, size_t n) {
  if (text.size() <= n) return text;
  size_t end = n;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

namespace rank_page {

// Decides by the reply key whether a column holds text or a number. The length check comes first
// because size() - 4 would wrap around for a shorter key.
bool EndsWithName(const char* key) {
  const std::string k = key;
  return k.size() >= 4 && k.compare(k.size() - 4, 4, "Name") == 0;
}

// An id of 0 marks a control that the page's layout does not have. It stays unbound.
void Bind(void* data, CDlgRankPage& page, int id, CWndObject& ctrl) {
  if (id != 0) page.DDX_Control(data, id, ctrl);
}

}  // namespace rank_page

void CDlgRankPage::DoDataExchange(void* data) {
  const RankControls& ids = m_spec.ids;
  // The fixed limits guard the member arrays: ids beyond the third image or the second label are
  // passed over.
  for (size_t i = 0; i < ids.images.size() && i < 3; ++i) rank_page::Bind(data, *this, ids.images[i], m_imgDeco[i]);
  for (size_t i = 0; i < ids.statics.size() && i < 2; ++i) rank_page::Bind(data, *this, ids.statics[i], m_stLabels[i]);
  rank_page::Bind(data, *this, ids.list, m_list);
  rank_page::Bind(data, *this, ids.edit, m_editSearch);
  rank_page::Bind(data, *this, ids.search, m_btnSearch);
  rank_page::Bind(data, *this, ids.own, m_btnOwn);
  rank_page::Bind(data, *this, ids.first, m_btnFirst);
  rank_page::Bind(data, *this, ids.prev, m_btnPrev);
  rank_page::Bind(data, *this, ids.next, m_btnNext);
  rank_page::Bind(data, *this, ids.last, m_btnLast);
  rank_page::Bind(data, *this, ids.pageText, m_stPage);
  rank_page::Bind(data, *this, ids.createTime, m_stCreateTime);
  // The boxes last, so that their drop lists open above everything.
  rank_page::Bind(data, *this, ids.searchType, m_comboSearchType);
  rank_page::Bind(data, *this, ids.nation, m_comboNation);
}

void CDlgRankPage::BindEvent() {
  m_btnSearch.m_OnClick.bind(this, &CDlgRankPage::OnBtnSearchClick);
  m_btnOwn.m_OnClick.bind(this, &CDlgRankPage::OnBtnCheckMyselfClick);
  m_btnFirst.m_OnClick.bind(this, &CDlgRankPage::OnBtnFirstPageClick);
  m_btnPrev.m_OnClick.bind(this, &CDlgRankPage::OnBtnPreviousClick);
  m_btnNext.m_OnClick.bind(this, &CDlgRankPage::OnBtnNextClick);
  m_btnLast.m_OnClick.bind(this, &CDlgRankPage::OnBtnLastPageClick);
  if (HasNationFilter()) m_comboNation.m_OnSelChanged.bind(this, &CDlgRankPage::OnCombobox1SelChange);
  m_list.m_OnTitleClick.bind(this, &CDlgRankPage::OnListTitleClick);
}

bool CDlgRankPage::OnInitDialog() {
  CMyDialog::OnInitDialog();
  if (HasNationFilter()) {
    // m_nationOfEntry turns a combo entry number into a nation id. Entry 0 stands for all nations
    // and holds id 0.
    m_nationOfEntry.clear();
    m_comboNation.AppendWithUTF8(RankCutUtf8(HudText(kTextAllNations), kNationEntryMax).c_str());
    m_nationOfEntry.push_back(0);
    for (const auto& [id, nation] : Vela_GLOBAL_DATA::s_mapNation) {
      // Cut whole characters only: half a character would make the entry
      // unreadable.
      const std::string text = FillTexts(HudText(kTextNationEntry), {nation.strName});
      const int entry = m_comboNation.AppendWithUTF8(RankCutUtf8(text, kNationEntryMax).c_str());
      if (entry < 0) continue;
      // Indexed by the number the combo returned rather than by a running count, so an entry that
      // could not be added does not shift the later ones. Any gap reads as 0, all nations.
      if (static_cast<size_t>(entry) >= m_nationOfEntry.size()) m_nationOfEntry.resize(entry + 1, 0);
      m_nationOfEntry[static_cast<size_t>(entry)] = id;
    }
    m_nNationID = 0;
    // Chosen as a player would choose it: the page asks for all nations.
    m_comboNation.m_dropList.m_listRows.SetSelRow(0);
  }
  if (m_spec.ids.searchType != 0) {
    m_comboSearchType.AppendWithUTF8(HudText(kTextSearchType1));
    m_comboSearchType.AppendWithUTF8(HudText(kTextSearchType2));
    // Row 1 is preselected, which OnBtnSearchClick turns into search type 1.
    m_comboSearchType.m_dropList.m_listRows.SetSelRow(1);
  }
  m_header.SetListCtrl(&m_list);
  // Only columns registered here are meant to react to a title click. The rank type given with a
  // column comes back from ClickListCtrlHeader.
  for (const RankSort& sort : m_spec.sorts) m_header.AddHeaderInfo(sort.col, sort.rankType);
  if (m_spec.hidesAtInit) SetVisible(false);
  return true;
}

// An entry outside the table falls back to 0, which means no restriction to one nation.
int CDlgRankPage::NationOfEntry(int entry) const {
  if (entry < 0 || static_cast<size_t>(entry) >= m_nationOfEntry.size()) return 0;
  return m_nationOfEntry[static_cast<size_t>(entry)];
}

// The common start of the requests: the nation if the page has that filter and, when sorted is
// true, the rank type and order last chosen by a title click. Other fields keep their defaults
// until the caller sets them.
StruCMD CDlgRankPage::Base(bool sorted) const {
  StruCMD cmd;
  if (HasNationFilter()) cmd.nationID = m_nNationID;
  if (sorted) {
    cmd.rankTypeID = m_nRankType;
    cmd.sort = m_nOrder;
  }
  return cmd;
}

std::string CDlgRankPage::RequestText(const StruCMD& cmd) const {
  // The search text is the player's: escaped, and cut by whole characters
  // so that the request stays whole within its size.
  std::string search = RankCutUtf8(cmd.searchRank, kRequestMax);
  // Escaping can lengthen the text, so the limit is checked on the finished request. Each pass
  // that is too long drops one more character from the end of the search text, and the loop ends
  // at the latest when that is empty.
  for (;;) {
    const std::string escaped = CRVLog::JsonEscape(search);
    // The buffer is larger than the limit on purpose: a text that snprintf has to truncate still
    // measures more than kRequestMax, so it is shortened and built again instead of being returned
    // with its end missing.
    char text[kRequestMax + 1 + 4096];
    if (m_spec.nationInRequest) {
      std::snprintf(text, sizeof text,
                    "{\"searchType\":%d,\"rankTypeID\":%d,\"searchRank\":\"%s\",\"nationID\":%d,\"page\":%d,"
                    "\"user\":%d,\"sort\":%d}",
                    cmd.searchType, cmd.rankTypeID, escaped.c_str(), cmd.nationID, cmd.page, cmd.user, cmd.sort);
    } else {
      std::snprintf(text, sizeof text,
                    "{\"searchType\":%d,\"rankTypeID\":%d,\"searchRank\":\"%s\",\"page\":%d,\"user\":%d,\"sort\":%d}",
                    cmd.searchType, cmd.rankTypeID, escaped.c_str(), cmd.page, cmd.user, cmd.sort);
    }
    const std::string out = text;
    if (out.size() <= kRequestMax || search.empty()) return out;
    search = RankCutUtf8(search, search.size() - 1);
  }
}

void CDlgRankPage::SendCommand(const StruCMD& cmd) {
  const std::string text = RequestText(cmd);
  getNetDataCenter()->SendOP(m_spec.requestOp, text.c_str());
}

// A value of 0 means there is nothing to show, so no dialog is created. Otherwise the number
// itself is passed in the pointer argument, and the receiver must read it as an integer, not as an
// address.
void CDlgRankPage::ShowInfoDlg(int dialogId, int value) {
  if (value == 0) return;
  IUI* ui = GetUI();
  const int handle = ui->CreateDialog(dialogId, 0);
  if (handle > 0) ui->SetParam(handle, kCodeOpen, reinterpret_cast<void*>(static_cast<intptr_t>(value)));
}

void CDlgRankPage::SetParam(int code, void* data) {
  // Only the reset code with a null value counts. Clearing m_bLoaded makes the next DoShow ask for
  // the ranking again instead of keeping the old rows.
  if (code != kCodeReset || data) return;
  m_bLoaded = false;
  SetVisible(false);
}

// Asks when shown, until a reply has set m_bLoaded. This first request carries no sort, and it
// names the nation only on pages with builderDepartures.
void CDlgRankPage::DoShow(bool show) {
  if (!show || m_bLoaded) return;
  StruCMD cmd;
  if (m_spec.builderDepartures) cmd.nationID = m_nNationID;
  SendCommand(cmd);
}

void CDlgRankPage::OnCombobox1SelChange() {
  m_nNationID = NationOfEntry(m_comboNation.m_dropList.m_listRows.GetSelRow());
  // The old nation's rows go at once rather than when the reply comes, and their targets with
  // them, so that no link of the former list can be opened in between.
  m_list.ClearAllItems();
  m_rowTargets.clear();
  SendCommand(Base(false));
}

void CDlgRankPage::OnBtnSearchClick() {
  const std::string& typed = m_editSearch.GetText();
  if (typed.empty()) return;
  StruCMD cmd = Base(false);
  // The rows run opposite to the type numbers: row 0 gives type 2 and row 1 gives type 1.
  cmd.searchType = 2 - m_comboSearchType.m_dropList.m_listRows.GetSelRow();
  cmd.searchRank = CTString::GB2UTF8(typed.c_str());
  SendCommand(cmd);
}

void CDlgRankPage::OnBtnCheckMyselfClick() {
  // The own position is asked among all nations, whatever the filter shows.
  StruCMD cmd = Base(m_spec.builderDepartures);
  cmd.nationID = 0;
  cmd.user = 1;
  SendCommand(cmd);
}

void CDlgRankPage::OnBtnFirstPageClick() { SendCommand(Base(true)); }

// Counts from the page the last reply reported, not from the last one asked, so two quick clicks
// before an answer ask for the same page. Next works the same way.
void CDlgRankPage::OnBtnPreviousClick() {
  StruCMD cmd = Base(true);
  cmd.page = m_nCurPage - 1;
  SendCommand(cmd);
}

void CDlgRankPage::OnBtnNextClick() {
  StruCMD cmd = Base(true);
  cmd.page = m_nCurPage + 1;
  SendCommand(cmd);
}

void CDlgRankPage::OnBtnLastPageClick() {
  StruCMD cmd = Base(true);
  cmd.page = m_nMaxPage;
  SendCommand(cmd);
}

// A title that does not sort leaves the current order alone. Otherwise the choice is stored, so
// that later paging keeps it, and the current page is asked again in the new order.
void CDlgRankPage::OnListTitleClick(unsigned col, long) {
  int rankType = 0, order = 0;
  if (!m_header.ClickListCtrlHeader(static_cast<int>(col), rankType, order)) return;
  m_nRankType = rankType;
  m_nOrder = order;
  StruCMD cmd = Base(true);
  cmd.page = m_nCurPage;
  SendCommand(cmd);
}

void CDlgRankPage::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") != m_spec.replyOp) return;
  // Set for any matching reply, even one without rows, so that showing the page again does not
  // repeat the request.
  m_bLoaded = true;
  const Json::Value& pageInfo = jsonget::Member(reply, "pageInfo");
  m_nCurPage = jsonget::Int(pageInfo, "now");
  m_nMaxPage = jsonget::Int(pageInfo, "max");
  const int ownRank = jsonget::Int(reply, "rankNum");
  m_stCreateTime.SetWindowTextWithUTF8(jsonget::String(reply, "createTime").c_str());
  FillRows(jsonget::Member(reply, m_spec.arrayKey), ownRank);
  // Has to follow FillRows, which selects the player's own row. An own rank of 0 means there is no
  // such row to scroll to.
  if (m_spec.scrollsToOwn && ownRank > 0) m_list.ScrollToSel();
  char text[64];
  std::snprintf(text, sizeof text, "%d/%d", m_nCurPage, m_nMaxPage);
  m_stPage.SetWindowText(text);
}

void CDlgRankPage::FillRows(const Json::Value& rows, int ownRank) {
  m_list.ClearAllItems();
  // The link style is set for the whole column first, and cells without a target are put back to
  // plain text below.
  for (const RankLink& link : m_spec.links) m_list.SetValFontStyle(link.col, kLinkFontStyle);
  m_rowTargets.clear();
  if (!rows.isArray()) return;
  for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
    const Json::Value& row = rows[i];
    const int r = m_list.InsertRow();
    // Stopping here keeps m_rowTargets in step with the table, as no targets are stored for a row
    // that was not made.
    if (r < 0) break;
    for (size_t col = 0; col < m_spec.columns.size(); ++col) {
      const char* key = m_spec.columns[col];
      if (rank_page::EndsWithName(key)) {
        m_list.SetColValueWithUTF8(r, static_cast<int>(col), jsonget::String(row, key).c_str(), false);
      } else {
        char number[100];
        std::snprintf(number, sizeof number, "%d", jsonget::Int(row, key));
        m_list.SetColValue(r, static_cast<int>(col), number, false);
      }
    }
    std::vector<int> targets;
    for (const char* key : m_spec.targets) targets.push_back(jsonget::Int(row, key));
    // A cell that leads nowhere ("None" for a player without a corps) is
    // plain text, not a link.
    for (const RankLink& link : m_spec.links) {
      // link.target is an index into m_spec.targets, not an id. With row targets 7 and 0, a link
      // with index 0 leads to 7, while one with index 1 finds 0 and is drawn as plain text. An
      // index outside the list counts as leading nowhere too.
      const bool leads = link.target >= 0 && static_cast<size_t>(link.target) < targets.size() &&
                         targets[static_cast<size_t>(link.target)] != 0;
      if (!leads) m_list.SetCellFontStyle(r, link.col, 0);
    }
    // Stored once per inserted row, in table order, so that RefWndPro can use the selected row
    // number as the index.
    m_rowTargets.push_back(targets);
    if (jsonget::Int(row, "id") == ownRank) m_list.SetSelRow(r);
  }
}

void CDlgRankPage::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  // A cell's control sits two levels below the list, so the grandparent is compared. Clicks
  // elsewhere on the page end here, after the base class has had them.
  if (event != enREFEVENT_MOUSECLICKED || !source || !source->GetParent() ||
      source->GetParent()->GetParent() != &m_list) {
    return;
  }
  const int row = m_list.GetSelRow();
  // Guards against a selection that has no stored targets, such as none at all or one in a list
  // just cleared.
  if (row < 0 || static_cast<size_t>(row) >= m_rowTargets.size()) return;
  const int col = m_list.GetSelCol();
  for (const RankLink& link : m_spec.links) {
    if (link.col != col) continue;
    const std::vector<int>& targets = m_rowTargets[static_cast<size_t>(row)];
    if (link.target >= 0 && static_cast<size_t>(link.target) < targets.size()) {
      ShowInfoDlg(link.dialogId, targets[static_cast<size_t>(link.target)]);
    }
    // The first link registered for the column decides, and later ones for the same column are not
    // tried. A target of 0 is turned away inside ShowInfoDlg.
    return;
  }
}

// Control ids for pages that use this layout. The order inside images and statics matters, as
// DoDataExchange binds them by position: 1003 goes to m_imgDeco[0] and 1016 to m_imgDeco[1].
RankControls RankPlayerStyleControls() {
  RankControls ids;
  ids.list = 1001;
  ids.nation = 1002;
  ids.edit = 1004;
  ids.search = 1005;
  ids.own = 1006;
  ids.first = 1008;
  ids.prev = 1009;
  ids.next = 1010;
  ids.last = 1011;
  ids.pageText = 1012;
  ids.createTime = 1013;
  ids.searchType = 1014;
  ids.images = {1003, 1016};
  ids.statics = {1007, 1015};
  return ids;
}
