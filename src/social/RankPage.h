#pragma once
// The family of ranking pages of the ranking board: one page per ranking
// (nations, corps, players, builders, tribute, heroes), all asking the game
// server for one page of their ranking at a time through the same query
// record and behaving alike: a nation filter, a text search, the player's
// own position, sorting by a column header, first/previous/next/last
// paging, the own row highlighted, and names that open the player, corps
// or hero window. A page differs from the others only by its table
// (RankPageSpec): its ops, its reply's array and columns, its links, its
// sortable columns, its control ids and a few departures.
#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "ui/CtrlComboBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/ListCtrlHeaderMgr.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

// One ranking request. A handler starts from the defaults and overwrites
// only what its trigger names.
struct StruCMD {
  int searchType = 1;      // "searchType"
  int rankTypeID = 1;      // "rankTypeID"
  std::string searchRank;  // "searchRank", UTF-8
  int nationID = 0;        // "nationID", 0 all nations
  int page = 1;            // "page", from 1
  int user = 0;            // "user", 1 asks for the own position
  int sort = 1;            // "sort", 1 or 2
};

// A column that opens a window: a click on it opens dialogId with the
// row's target of that index (nothing for a target of 0).
struct RankLink {
  int col;
  int dialogId;
  int target;
};

// A column the header sorts, with the rank type it asks for.
struct RankSort {
  int col;
  int rankType;
};

// The control ids of a page; 0 where the page has no such control.
struct RankControls {
  int list = 0;
  int nation = 0;
  int searchType = 0;
  int edit = 0;
  int search = 0;
  int own = 0;
  int first = 0;
  int prev = 0;
  int next = 0;
  int last = 0;
  int pageText = 0;
  int createTime = 0;
  std::vector<int> images;   // decorations
  std::vector<int> statics;  // labels from the layout
};

struct RankPageSpec {
  int dialogId = 0;
  int requestOp = 0;
  int replyOp = 0;
  const char* arrayKey = "";
  // The row keys shown in columns 0, 1, ...: a key ending in "Name" is a
  // text, any other an integer.
  std::vector<const char*> columns;
  // The row keys kept per row for the links.
  std::vector<const char*> targets;
  std::vector<RankLink> links;
  std::vector<RankSort> sorts;
  RankControls ids;
  bool nationInRequest = true;  // the request carries "nationID"
  bool hidesAtInit = true;      // the page hides itself once built
  bool scrollsToOwn = true;     // a reply scrolls to the own row
  // The builder page: showing it sends its nation filter, its own-position
  // request keeps the stored sort, and each request is written to the log.
  bool builderDepartures = false;
};

class CDlgRankPage : public CMyDialog {
 public:
  // SetParam: with a null pointer, forget the data and hide.
  static constexpr int kCodeReset = 233;
  // SetParam code of the windows the links open.
  static constexpr int kCodeOpen = 233;
  // The longest request and the longest nation filter entry, in bytes.
  static constexpr size_t kRequestMax = 511;
  static constexpr size_t kNationEntryMax = 31;
  // The nation filter's entries: in English a nation word glued to a name
  // read "AllNation", "NorthNation".
  static constexpr int kTextAllNations = 57060106;
  static constexpr int kTextNationEntry = 57060107;  // "%s": the nation's name
  static constexpr int kTextSearchType1 = 57040036;
  static constexpr int kTextSearchType2 = 57040037;
  static constexpr unsigned kLinkFontStyle = 5;
  // The windows the links open.
  static constexpr int kDlgCorps = 257;
  static constexpr int kDlgPlayer = 261;
  static constexpr int kDlgHero = 262;

  explicit CDlgRankPage(RankPageSpec spec) : m_spec(std::move(spec)) {}
  ~CDlgRankPage() override = default;

  int GetTemplateID() override { return m_spec.dialogId; }
  void DoShow(bool show) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  // Formats the page's request from the record and sends it.
  void SendCommand(const StruCMD& cmd);
  // The request text of a record, as SendCommand sends it.
  std::string RequestText(const StruCMD& cmd) const;
  // Opens dialogId on a record; nothing for a value of 0.
  void ShowInfoDlg(int dialogId, int value);

  void OnBtnSearchClick();
  void OnBtnCheckMyselfClick();
  void OnBtnFirstPageClick();
  void OnBtnPreviousClick();
  void OnBtnNextClick();
  void OnBtnLastPageClick();
  void OnCombobox1SelChange();
  void OnListTitleClick(unsigned col, long unused);

  const RankPageSpec& Spec() const { return m_spec; }
  bool IsLoaded() const { return m_bLoaded; }
  int CurPage() const { return m_nCurPage; }
  int LastPage() const { return m_nMaxPage; }
  int NationFilter() const { return m_nNationID; }
  // The nation of a filter entry (0 for an entry without one).
  int NationOfEntry(int entry) const;
  const std::vector<std::vector<int>>& RowTargets() const { return m_rowTargets; }

  CMyListCtrl m_list;
  CCtrlComboBox m_comboNation;
  CCtrlComboBox m_comboSearchType;
  CCtrlEdit m_editSearch;
  CMyUIButton m_btnSearch;
  CMyUIButton m_btnOwn;
  CMyUIButton m_btnFirst;
  CMyUIButton m_btnPrev;
  CMyUIButton m_btnNext;
  CMyUIButton m_btnLast;
  CCtrlStatic m_stPage;
  CCtrlStatic m_stCreateTime;
  CMyUIImage m_imgDeco[3];
  CCtrlStatic m_stLabels[2];

 private:
  // A record with the nation filter (pages that send one) and, with
  // sorted set, the stored rank type and order.
  StruCMD Base(bool sorted) const;
  bool HasNationFilter() const { return m_spec.ids.nation != 0; }
  void FillRows(const Json::Value& rows, int ownRank);

  const RankPageSpec m_spec;
  CListCtrlHeaderMgr m_header;
  bool m_bLoaded = false;
  int m_nCurPage = 0;
  int m_nMaxPage = 0;
  int m_nRankType = 0;  // of the last accepted header click
  int m_nOrder = 1;
  int m_nNationID = 0;
  std::vector<int> m_nationOfEntry;
  std::vector<std::vector<int>> m_rowTargets;
};

// A text cut to at most n bytes without splitting a UTF-8 character.
std::string RankCutUtf8(const std::string& text, size_t n);

// The sixteen controls the corps, player, builder and tribute pages share.
RankControls RankPlayerStyleControls();
