/*
 * Shows the corps list a page at a time and lets the player open a corps card or apply to join.
 * AskPage notes each page in m_asked before sending the request, and OnList uses only a reply
 * whose page m_asked accepts. An accepted reply replaces the rows and m_targets together, so a
 * clicked row number finds its corps id and master. DoShow asks again for as long as m_bLoaded is
 * false.
 */
#include "nation/DlgInfluenceCorps.h"

#include <string>

#include "nation/CorpsCommon.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgInfluenceCorps, CDlgInfluenceCorps::IDD);

void CDlgInfluenceCorps::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_LIST_CORPS, m_list);
  DDX_Control(data, IDC_BTN_FIRST, m_btnFirst);
  DDX_Control(data, IDC_BTN_PREV, m_btnPrev);
  DDX_Control(data, IDC_BTN_NEXT, m_btnNext);
  DDX_Control(data, IDC_BTN_LAST, m_btnLast);
  DDX_Control(data, IDC_STATIC_PAGE, m_stPage);
}

void CDlgInfluenceCorps::BindEvent() {
  m_btnFirst.m_OnClick.bind(this, &CDlgInfluenceCorps::OnBtnFirstClick);
  m_btnPrev.m_OnClick.bind(this, &CDlgInfluenceCorps::OnBtnPrevClick);
  // The handler stops at the last page: from page 3 of 5 it asks for 4, and from page 4 or 5 it
  // asks for 5.
  m_btnNext.m_OnClick.bind(this, &CDlgInfluenceCorps::OnBtnNextClick);
  m_btnLast.m_OnClick.bind(this, &CDlgInfluenceCorps::OnBtnLastClick);
}

bool CDlgInfluenceCorps::OnInitDialog() {
  CMyDialog::OnInitDialog();
  AskPage(1);
  return true;
}

// The page is noted first, so that m_asked already knows it when the reply comes in.
void CDlgInfluenceCorps::AskPage(int page) {
  m_asked.Asked(page);
  corps::SendListPage(page);
}

void CDlgInfluenceCorps::DoShow(bool show) {
  if (show && !m_bLoaded) AskPage(1);
}

// A reset clears the loaded mark but not the rows; the next showing asks for page 1.
void CDlgInfluenceCorps::SetParam(int code, void* data) {
  if (code != kCodeReset || data) return;
  m_bLoaded = false;
  SetVisible(false);
}

void CDlgInfluenceCorps::OnList(const Json::Value& reply) {
  const Json::Value& info = jsonget::Member(reply, "pageInfo");
  const int now = jsonget::Int(info, "now");
  // A refused reply leaves before anything changes, so the rows, the page numbers and m_bLoaded
  // stay as they were.
  if (!m_asked.Take(now)) return;  // the corps list's walk
  m_bLoaded = true;
  m_nPage = now;
  m_nMaxPage = jsonget::Int(info, "max");
  m_list.ClearAllItems();
  m_targets.clear();
  m_list.SetValFontStyle(kColName, 5);
  m_list.SetValFontStyle(kColJoin, 5);
  const int self = corps::OwnUserId();
  const Json::Value& list = jsonget::Member(reply, "corps");
  for (unsigned i = 0; list.isArray() && i < list.size(); ++i) {
    const Json::Value& entry = list[i];
    const int row = m_list.InsertRow();
    const int master = jsonget::Int(entry, "masterID");
    m_list.SetColValueWithUTF8(row, kColName, jsonget::String(entry, "name").c_str(), false);
    m_list.SetColValueWithUTF8(row, kColMembers, std::to_string(jsonget::Int(entry, "userNum")).c_str(), false);
    m_list.SetColValueWithUTF8(row, kColMartial, std::to_string(jsonget::Int(entry, "martial")).c_str(), false);
    m_list.SetColValueWithUTF8(row, kColMaster, jsonget::String(entry, "masterUserName").c_str(), false);
    m_list.SetColValueWithUTF8(row, kColLevel, jsonget::String(entry, "level").c_str(), false);
    // The player's own corps keeps an empty join cell, and RefWndPro repeats the test because an
    // empty cell can still be clicked.
    if (master != self) m_list.SetColValueWithUTF8(row, kColJoin, corps::Text(corps::kTextJoinCell), false);
    // One pair is added per inserted row, in the same order; skipping an entry here would make
    // later clicks act on the wrong corps.
    m_targets.emplace_back(jsonget::Int(entry, "id"), master);
  }
  m_stPage.SetWindowTextWithUTF8((std::to_string(m_nPage) + "/" + std::to_string(m_nMaxPage)).c_str());
}

void CDlgInfluenceCorps::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  switch (jsonget::Int(reply, "op")) {
    case corps::kOpListReply: OnList(reply); break;
    case corps::kOpResult:
      // The notice appears only if Succeeded accepts the result for kOpJoin. Other results are
      // passed over, and the list is not asked for again.
      if (corps::Succeeded(reply, corps::kOpJoin)) corps::Alert(corps::kTextApplied);
      break;
    default: break;
  }
}

void CDlgInfluenceCorps::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  int row = -1, col = -1;
  if (event != enREFEVENT_MOUSECLICKED || !corps::TouchedCell(source, m_list, row, col)) return;
  // The row is checked against m_targets, not the list control, because m_targets is what gets
  // indexed below.
  if (row < 0 || row >= static_cast<int>(m_targets.size())) return;
  if (col == kColName) {
    corps::OpenCard(m_targets[row].first);
  } else if (col == kColJoin && m_targets[row].second != corps::OwnUserId()) {
    corps::SendJoin(m_targets[row].first);
  }
}
