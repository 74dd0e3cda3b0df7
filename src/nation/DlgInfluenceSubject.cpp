/*
 * Shows one server-sent page of the nation's members in a list and turns clicks into new page
 * requests or into other dialogs. Showing the page, searching, paging and title clicks go through
 * SendCommand, which adds the current rank type and sort. The reply comes back through
 * newNetPackage to OnList, which rebuilds the list and the parallel m_members vector. RefWndPro
 * later uses the clicked row as an index into that vector, so the two must be filled in step.
 * m_strFilter holds the last searched name, so that the paging buttons stay inside the search
 * result.
 */
#include "nation/DlgInfluenceSubject.h"

#include "nation/CorpsCommon.h"
#include "nation/DlgPopedom.h"
#include "nation/OfficesCommon.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/TString.h"

REGISTER_DIALOG(CDlgInfluenceSubject, CDlgInfluenceSubject::IDD);

void CDlgInfluenceSubject::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_DECO1, m_imgDeco[0]);
  DDX_Control(data, IDC_IMG_DECO2, m_imgDeco[1]);
  DDX_Control(data, IDC_STATIC_LABEL, m_stLabel);
  DDX_Control(data, IDC_EDIT_NAME, m_editName);
  DDX_Control(data, IDC_BTN_SEARCH, m_btnSearch);
  DDX_Control(data, IDC_BTN_MYSELF, m_btnMyself);
  DDX_Control(data, IDC_LIST_MEMBERS, m_list);
  DDX_Control(data, IDC_BTN_FIRST, m_btnFirst);
  DDX_Control(data, IDC_BTN_PREV, m_btnPrev);
  DDX_Control(data, IDC_BTN_NEXT, m_btnNext);
  DDX_Control(data, IDC_BTN_LAST, m_btnLast);
  DDX_Control(data, IDC_STATIC_PAGE, m_stPage);
}

void CDlgInfluenceSubject::BindEvent() {
  m_btnSearch.m_OnClick.bind(this, &CDlgInfluenceSubject::OnBtnCheckClick);
  m_btnMyself.m_OnClick.bind(this, &CDlgInfluenceSubject::OnBtnCheckMyselfClick);
  m_btnFirst.m_OnClick.bind(this, &CDlgInfluenceSubject::OnBtnFirstPageClick);
  m_btnPrev.m_OnClick.bind(this, &CDlgInfluenceSubject::OnBtnPreviousClick);
  m_btnNext.m_OnClick.bind(this, &CDlgInfluenceSubject::OnBtnNextClick);
  m_btnLast.m_OnClick.bind(this, &CDlgInfluenceSubject::OnBtnLastPageClick);
  m_list.m_OnTitleClick.bind(this, &CDlgInfluenceSubject::OnListTitleClick);
}

bool CDlgInfluenceSubject::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_header.SetListCtrl(&m_list);
  // The second argument is the rank type tied to the column. Prestige uses 1, which is also the
  // initial m_nRankType, so the first request is already in prestige order.
  m_header.AddHeaderInfo(kColPrestige, 1);
  m_header.AddHeaderInfo(kColNobility, 5);
  return true;
}

// Builds the request by hand as JSON, so the name has to be escaped or a quote in it would end the
// string early. Rank type and sort come from the members and not from the caller, which keeps the
// chosen order while paging. Page 2 without a filter and with the initial order ends in
// "page":2,"userName":"","rankTypeID":1,"sort":1.
void CDlgInfluenceSubject::SendCommand(int page, const std::string& name) {
  offices::Send(kOpMembers, "{\"nationID\":" + std::to_string(offices::OwnNationId()) +
                                ",\"page\":" + std::to_string(page) + ",\"userName\":\"" +
                                CRVLog::JsonEscape(name) + "\",\"rankTypeID\":" + std::to_string(m_nRankType) +
                                ",\"sort\":" + std::to_string(m_nSort) + "}");
}

void CDlgInfluenceSubject::DoShow(bool show) {
  // An unfiltered page that is already loaded is shown as it is. A filter left from an earlier
  // search forces a reload, so reopening the page starts again from the whole list at page 1.
  if (!show || (m_bLoaded && m_strFilter.empty())) return;
  m_strFilter.clear();
  SendCommand(1, "");
}

void CDlgInfluenceSubject::SetParam(int code, void*) {
  if (code == offices::kCodeOpen) {
    SendCommand(m_nPage, "");
  } else if (code == offices::kCodeReset) {
    m_bLoaded = false;
    SetVisible(false);
  }
}

void CDlgInfluenceSubject::OnBtnCheckClick() {
  const std::string& typed = m_editName.GetText();
  if (typed.empty()) return;
  // The edit box holds GB text while the request and m_strFilter are UTF-8, so the conversion has
  // to come before the name is stored or sent.
  m_strFilter = CTString::GB2UTF8(typed.c_str());
  SendCommand(1, m_strFilter);
}

void CDlgInfluenceSubject::OnBtnCheckMyselfClick() {
  m_strFilter = offices::OwnNickname();
  SendCommand(1, m_strFilter);
}

void CDlgInfluenceSubject::OnListTitleClick(unsigned col, long) {
  int key = 0, order = 0;
  // A false result means the click chose no sort, and the current rank type and order stay as they
  // were.
  if (!m_header.ClickListCtrlHeader(static_cast<int>(col), key, order)) return;
  m_nRankType = key;
  m_nSort = order;
  SendCommand(m_nPage, "");
}

void CDlgInfluenceSubject::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") == kOpMembersReply) OnList(reply);
}

void CDlgInfluenceSubject::OnList(const Json::Value& reply) {
  m_bLoaded = true;
  const Json::Value& info = jsonget::Member(reply, "pageInfo");
  m_nPage = jsonget::Int(info, "now");
  m_nMaxPage = jsonget::Int(info, "max");
  // List rows and m_members are cleared together and then grow together, one entry per user, so
  // that row i of the list is m_members[i].
  m_list.ClearAllItems();
  m_members.clear();
  m_list.SetValFontStyle(kColName, 5);
  m_list.SetValFontStyle(kColRights, 5);
  if (!offices::IsKing()) m_list.SetValColor(kColRights, offices::kDefaultColour);
  const std::string rights = offices::Text(kTextRights);
  const Json::Value& users = jsonget::Member(reply, "users");
  // A reply without a users array leaves an empty list instead of failing, because the array test
  // comes before the size is read.
  for (unsigned i = 0; users.isArray() && i < users.size(); ++i) {
    const Json::Value& user = users[i];
    const int row = m_list.InsertRow();
    m_members.emplace_back(jsonget::Int(user, "userID"), jsonget::Int(user, "droit"));
    m_list.SetColValueWithUTF8(row, kColName, jsonget::String(user, "userName").c_str(), false);
    m_list.SetColValueWithUTF8(row, kColPrestige, jsonget::String(user, "userPrestige").c_str(), false);
    m_list.SetColValueWithUTF8(row, kColDroit, jsonget::String(user, "droitName").c_str(), false);
    m_list.SetColValueWithUTF8(row, kColNobility, jsonget::String(user, "nobilityName").c_str(), false);
    m_list.SetColValueWithUTF8(row, kColRights, rights.c_str(), false);
  }
  // Current page and last page as the server reported them, for example "2/7".
  m_stPage.SetWindowTextWithUTF8((std::to_string(m_nPage) + "/" + std::to_string(m_nMaxPage)).c_str());
}

void CDlgInfluenceSubject::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  int row = -1, col = -1;
  if (event != enREFEVENT_MOUSECLICKED || !corps::TouchedCell(source, m_list, row, col)) return;
  // The row comes from the touch, so it is checked against m_members before it is used as an
  // index.
  if (row < 0 || row >= static_cast<int>(m_members.size())) return;
  const auto& [userId, droit] = m_members[row];
  if (col == kColName) {
    // The rights cell carries the same text in each row, so the condition is checked here on the
    // click: the player's own droit must be at least 9, and the row must not be the player
    // himself.
    offices::OpenOnRecord(offices::kDlgPlayer, userId);
  } else if (col == kColRights && offices::OwnDroit() >= 9 && userId != offices::OwnUserId()) {
    offices::OpenPopedom(userId, droit, GetHandle());
  }
}
