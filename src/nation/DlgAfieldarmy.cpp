/*
 * Loads the corps list page by page and turns touches on its cells into requests or other dialogs.
 * Showing it asks for page 1; each accepted reply adds its rows and asks for the next page as long
 * as m_walk names one. m_targets runs parallel to the rows of m_list, so the two must be cleared
 * and filled together. The founding box calls back into OnInPutFinished, and the server's answer
 * arrives later through newNetPackage.
 */
#include "nation/DlgAfieldarmy.h"

#include <string>

#include "core/INetDataCenter.h"
#include "nation/CorpsCommon.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/TString.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgafieldarmy, CDlgafieldarmy::IDD);

void CDlgafieldarmy::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_IMG_LIST_BG, m_imgListBg);
  DDX_Control(data, IDC_LIST_CORPS, m_list);
  DDX_Control(data, IDC_STATIC_HINT, m_stHint);
  DDX_Control(data, IDC_BTN_FOUND, m_btnFound);
}

void CDlgafieldarmy::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgafieldarmy::OnBtnCloseClick);
  m_btnFound.m_OnClick.bind(this, &CDlgafieldarmy::OnBtnFoundClick);
}

bool CDlgafieldarmy::OnInitDialog() {
  CMyDialog::OnInitDialog();
  return true;
}

void CDlgafieldarmy::AskPage(int page) {
  // Noted before sending, so that OnList can tell the reply to this request from a page that
  // another dialog asked for.
  m_asked.Asked(page);
  corps::SendListPage(page);
}

void CDlgafieldarmy::DoShow(bool show) {
  // m_bLoaded is set by the first accepted page and not cleared here, so showing the dialog again
  // keeps the rows it has.
  if (!show || m_bLoaded) return;
  m_walk.Begin();
  AskPage(1);
}

void CDlgafieldarmy::OpenCorpsWindow() {
  corps::ShowInFront(corps::kDlgWindow);
  SetShow(false);
}

void CDlgafieldarmy::OnList(const Json::Value& reply) {
  const Json::Value& info = jsonget::Member(reply, "pageInfo");
  const int now = jsonget::Int(info, "now");
  if (!m_asked.Take(now)) return;  // another window's page
  const int max = jsonget::Int(info, "max");
  m_bLoaded = true;
  m_nPage = now;
  m_nMaxPage = max;
  // Page 1 starts the list afresh; later pages append below the rows already there.
  if (now <= 1) {
    m_list.ClearAllItems();
    m_targets.clear();
    m_list.SetValFontStyle(kColName, 5);
    m_list.SetValFontStyle(kColJoin, 5);
  }
  const Json::Value& list = jsonget::Member(reply, "corps");
  // A "corps" that is missing or no array adds no rows, but the walk below still goes on.
  for (unsigned i = 0; list.isArray() && i < list.size(); ++i) {
    const Json::Value& entry = list[i];
    const int row = m_list.InsertRow();
    m_list.SetColValueWithUTF8(row, kColName, jsonget::String(entry, "name").c_str(), false);
    m_list.SetColValueWithUTF8(row, kColMaster, jsonget::String(entry, "masterUserName").c_str(), false);
    m_list.SetColValueWithUTF8(row, kColMembers, std::to_string(jsonget::Int(entry, "userNum")).c_str(), false);
    m_list.SetColValueWithUTF8(row, kColMartial, std::to_string(jsonget::Int(entry, "martial")).c_str(), false);
    m_list.SetColValueWithUTF8(row, kColLevel, jsonget::String(entry, "level").c_str(), false);
    m_list.SetColValueWithUTF8(row, kColJoin, corps::Text(corps::kTextJoinCell), false);
    // One pair per inserted row, in the same order, because RefWndPro looks up the corps by row
    // number.
    m_targets.emplace_back(jsonget::Int(entry, "id"), jsonget::Int(entry, "masterID"));
  }
  int next = 0;
  if (m_walk.Next(now, max, next)) AskPage(next);
}

void CDlgafieldarmy::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  switch (jsonget::Int(reply, "op")) {
    // This answer decides which window the player sees: a member gets the corps window and this
    // dialog hides, anyone else gets this list on top.
    case corps::kOpJoinedReply:
      if (jsonget::Int(reply, "hasJoined") == 1) {
        OpenCorpsWindow();
      } else {
        SetShow(true);
        BindToTop(true);
      }
      break;
    case corps::kOpListReply: OnList(reply); break;
    case corps::kOpFoundReply:
      corps::Alert(kTextFounded);
      OpenCorpsWindow();
      break;
    case corps::kOpResult:
      // Results of other requests also come with op 104, so only a successful join shows the
      // alert.
      if (corps::Succeeded(reply, corps::kOpJoin)) corps::Alert(corps::kTextApplied);
      break;
    default: break;
  }
}

void CDlgafieldarmy::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  int row = -1, col = -1;
  if (event != enREFEVENT_MOUSECLICKED || !corps::TouchedCell(source, m_list, row, col)) return;
  // The row comes from the list's selection, so it is checked before it indexes m_targets.
  if (row < 0 || row >= static_cast<int>(m_targets.size())) return;
  if (col == kColName) {
    // Gives up the top place first, so that the card can lie in front.
    BindToTop(false);
    corps::OpenCard(m_targets[row].first);
  } else if (col == kColJoin) {
    corps::SendJoin(m_targets[row].first);
  }
}

void CDlgafieldarmy::OnBtnFoundClick() {
  const int handle = GetUI()->CreateDialog(corps::kDlgFound, 0);
  // The cast gives null when the dialog is of another class; leaving at once then keeps this list
  // on top.
  auto* box = dynamic_cast<CDlgcorpsbuild*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
  if (!box) return;
  BindToTop(false);
  box->SetInputCallBack(this);
  box->SetMostCharacters(FoundMostCharacters());
  box->SetShow(true);
  box->BindToTop(true);
}

std::string CDlgafieldarmy::FoundBody(const std::string& name, const std::string& declaration) {
  return " {\"name\":\"" + CRVLog::JsonEscape(name) + "\", \"declaration\":\"" + CRVLog::JsonEscape(declaration) +
         "\"}";
}

int CDlgafieldarmy::FoundMostCharacters() {
  // The empty body takes 30 bytes, which leaves 1022 - 30 = 992, or 248 characters at four bytes
  // each.
  return static_cast<int>((corps::kMaxRequest - FoundBody("", "").size()) / 4);
}

int CDlgafieldarmy::OnInPutFinished(const char* name, const char* declaration) {
  // An empty name or declaration sends nothing, and 0 reports that to the box.
  if (!name || !*name || !declaration || !*declaration) return 0;
  const std::string utf8Name = CTString::GB2UTF8(name), utf8Declaration = CTString::GB2UTF8(declaration);
  std::wstring wideName, wideDeclaration;
  CTString::UTF8ConvertToUnicode(utf8Name.c_str(), wideName);
  CTString::UTF8ConvertToUnicode(utf8Declaration.c_str(), wideDeclaration);
  const std::string body = FoundBody(utf8Name, utf8Declaration);
  // Counted in wide characters rather than UTF-8 bytes, to match the number that the alert names.
  const size_t characters = wideName.size() + wideDeclaration.size();
  // The body is measured as well because escaping can lengthen a text: an escape of more than four
  // bytes for one character breaks the sum behind the character limit.
  if (characters > static_cast<size_t>(FoundMostCharacters()) || body.size() > corps::kMaxRequest) {
    // Never cut: the box stays open for the player to shorten the texts.
    corps::AlertTooLong(FoundMostCharacters());
    return 0;
  }
  getNetDataCenter()->SendOP(corps::kOpFound, body.c_str());
  // 1 means that the request went out, not that the corps exists; that is known when the founding
  // reply arrives.
  return 1;
}
