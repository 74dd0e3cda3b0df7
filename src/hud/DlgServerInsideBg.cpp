/*
 * Offers the game servers to log in to and remembers which two were used last. The list comes
 * first from the cache file and then from a download that answers as a packet; both pass through
 * ParseList, which drops unusable entries, fills the buttons and keeps the result in m_list.
 * Button clicks and the two mark indices count positions in that filtered list, so the indices are
 * cleared before another list replaces it. A tap starts the login, moves the marks and rewrites
 * the cache. A failed download leads to a retry box only when no server is known.
 */
#include "hud/DlgServerInsideBg.h"

#include <fstream>
#include <sstream>

#include "core/AsynTaskManager.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/scenes/LoadingLayer.h"
#include "engine/BaseFunc.h"
#include "hud/DlgSysMessageBox.h"
#include "hud/HudText.h"
#include "platform/AtomicWrite.h"
#include "platform/JsonGet.h"
#include "platform/Paths.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgServerInsideBg, CDlgServerInsideBg::IDD);

namespace {

constexpr int kLoginWaitMs = 5000;
constexpr int kMarkNone = 0;
constexpr int kMarkLast = 1;
constexpr int kMarkBefore = 2;
constexpr int kMaxPort = 65535;

constexpr int kTextLastUsed = 25900003;
constexpr int kTextBeforeThat = 25900004;
constexpr int kTextListMissing = 25900005;
constexpr int kTextTryAgain = 25900006;

// Address and port together identify a server, so its name, url or position may differ between two
// lists without it losing its mark.
bool SameServer(const Json::Value& a, const Json::Value& b) {
  return jsonget::String(a, "ip") == jsonget::String(b, "ip") && jsonget::Int(a, "port") == jsonget::Int(b, "port");
}

void StartDownloadThread() {
  unsigned id = 0;
  getAsynTaskManager()->createThread(GetServerListThread, nullptr, id);
}

}  // namespace

// Held as a replaceable function; both callers test it first, so an empty one means that no
// download is started.
std::function<void()> CDlgServerInsideBg::s_startDownload = StartDownloadThread;

std::string CDlgServerInsideBg::CachePath() { return platform::DocumentsDir() + "/server.ini"; }

void CDlgServerInsideBg::DoDataExchange(void* data) {
  DDX_Control(data, IDC_STATIC_TOP, m_stTop);
  for (int g = 0; g < kRowGroups; ++g) {
    // Each group takes four consecutive ids: group 0 has 1002 to 1005 and group 5 has 1022 to
    // 1025, just before IDC_STATIC_BOTTOM.
    const int first = IDC_ROW_FIRST + g * 4;
    DDX_Control(data, first, m_rowImages[g][0]);
    DDX_Control(data, first + 1, m_rowImages[g][1]);
    DDX_Control(data, first + 2, m_rowTexts[g][0]);
    DDX_Control(data, first + 3, m_rowTexts[g][1]);
  }
  DDX_Control(data, IDC_STATIC_BOTTOM, m_stBottom);
  DDX_Control(data, IDC_IMG, m_img);
  DDX_Control(data, IDC_BTN_LAST, m_btnLast);
  DDX_Control(data, IDC_BTN_BEFORE, m_btnBefore);
  for (int i = 0; i < kEntryButtons; ++i) DDX_Control(data, IDC_BTN_ENTRY0 + i, m_btnEntry[i]);
  DDX_Control(data, IDC_STATIC_ACCOUNT, m_stAccount);
}

void CDlgServerInsideBg::BindEvent() {
  m_btnLast.m_OnClick.bind(this, &CDlgServerInsideBg::OnBtnLastClick);
  m_btnBefore.m_OnClick.bind(this, &CDlgServerInsideBg::OnBtnBeforeClick);
  m_btnEntry[0].m_OnClick.bind(this, &CDlgServerInsideBg::OnBtnEntry0Click);
  m_btnEntry[1].m_OnClick.bind(this, &CDlgServerInsideBg::OnBtnEntry1Click);
  m_btnEntry[2].m_OnClick.bind(this, &CDlgServerInsideBg::OnBtnEntry2Click);
  m_btnEntry[3].m_OnClick.bind(this, &CDlgServerInsideBg::OnBtnEntry3Click);
}

bool CDlgServerInsideBg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // An account is as long as the player typed it: drawn smaller where it
  // is too wide, and past the smallest size ended by an ellipsis.
  m_stAccount.SetFitToWidth(true, true);
  ClearServerButtons();
  for (auto& texts : m_rowTexts) {
    texts[0].SetWindowText("");
    texts[1].SetWindowText("");
  }
  // The captions of the first two frames, round the buttons of the servers
  // used last and before that.
  m_rowTexts[0][0].SetWindowTextWithUTF8(HudText(kTextLastUsed));
  m_rowTexts[1][0].SetWindowTextWithUTF8(HudText(kTextBeforeThat));
  // The cache is read before the download starts, because the reply is measured against its
  // version and takes over its marks.
  ReadCache();
  if (s_startDownload) s_startDownload();
  return true;
}

// Without a readable cache m_list stays empty and the version stays 0, so the servers have to come
// from the download.
void CDlgServerInsideBg::ReadCache() {
  std::ifstream file(CachePath(), std::ios::binary);
  if (file) {
    // Read whole: a list of many servers is longer than any fixed buffer.
    std::ostringstream whole;
    whole << file.rdbuf();
    const std::string text = whole.str();
    Json::Value cached;
    if (jsonget::Parse(text.data(), text.size(), cached) && cached.isObject()) {
      m_nCachedVersion = jsonget::Int(cached, "versionid");
      ParseList(cached);
    } else {
      LogMsg("server list cache %s does not parse; waiting for the download", CachePath().c_str());
    }
  }
}

// Copies the whole object, so versionid and the other members survive, and replaces only its list.
// A missing or non-array list becomes an empty array, which lets callers index the result
// untested. Ports 1 and 65535 pass; 0 and 65536 are skipped.
Json::Value CDlgServerInsideBg::UsableEntries(const Json::Value& list) {
  Json::Value out = list;
  Json::Value entries(Json::arrayValue);
  const Json::Value& given = jsonget::Member(list, "list");
  for (Json::ArrayIndex i = 0; given.isArray() && i < given.size(); ++i) {
    const Json::Value& entry = given[i];
    const int port = jsonget::Int(entry, "port");
    if (jsonget::String(entry, "ip").empty() || port < 1 || port > kMaxPort) {
      LogMsg("server list entry %u skipped: no address or a port outside 1-65535", i);
      continue;
    }
    entries.append(entry);
  }
  out["list"] = entries;
  return out;
}

void CDlgServerInsideBg::ParseList(const Json::Value& given) {
  const Json::Value list = UsableEntries(given);
  const Json::Value& entries = list["list"];
  // Only the first four entries have a button of their own, but a marked one further down is still
  // offered: entry 6 with status 1 appears on m_btnLast and sets m_nLastIndex to 6. If two entries
  // carry the same mark, the later one wins.
  for (Json::ArrayIndex i = 0; i < entries.size(); ++i) {
    const std::string name = jsonget::String(entries[i], "name");
    const int index = static_cast<int>(i);
    if (index < kEntryButtons) {
      m_btnEntry[index].SetStatus(enSTATUS_NORMAL);
      m_btnEntry[index].SetWindowTextWithUTF8(name.c_str());
    }
    const int mark = jsonget::Int(entries[i], "status");
    if (mark == kMarkLast) {
      m_btnLast.SetStatus(enSTATUS_NORMAL);
      m_btnLast.SetWindowTextWithUTF8(name.c_str());
      m_nLastIndex = index;
    } else if (mark == kMarkBefore) {
      m_btnBefore.SetStatus(enSTATUS_NORMAL);
      m_btnBefore.SetWindowTextWithUTF8(name.c_str());
      m_nBeforeIndex = index;
    }
  }
  m_list = list;
}

void CDlgServerInsideBg::ClearServerButtons() {
  for (CMyUIButton* button : {&m_btnLast, &m_btnBefore, &m_btnEntry[0], &m_btnEntry[1], &m_btnEntry[2],
                              &m_btnEntry[3]}) {
    button->SetStatus(enSTATUS_DISABLED);
    button->SetWindowText("");
  }
  // -1 stands for no such server; ChooseServer and UpdateFile both turn it away.
  m_nLastIndex = -1;
  m_nBeforeIndex = -1;
}

Json::Value CDlgServerInsideBg::WithOwnMarks(const Json::Value& downloaded) const {
  Json::Value out = downloaded;
  Json::Value& entries = out["list"];
  const Json::Value& known = jsonget::Member(m_list, "list");
  // Each downloaded server is looked up in the current list: one marked 1 there keeps the 1 even
  // if it moved from position 0 to 3, and one that is not found gets 0. This needs m_list to hold
  // the old list still, so it has to run before ParseList.
  for (Json::ArrayIndex i = 0; entries.isArray() && i < entries.size(); ++i) {
    if (!entries[i].isObject()) continue;
    int mark = kMarkNone;
    for (Json::ArrayIndex k = 0; known.isArray() && k < known.size(); ++k) {
      if (SameServer(known[k], entries[i])) mark = jsonget::Int(known[k], "status");
    }
    entries[i]["status"] = mark == kMarkLast || mark == kMarkBefore ? mark : kMarkNone;
  }
  return out;
}

void CDlgServerInsideBg::SetParam(int, void*) {
  SetShow(true);
  m_stAccount.SetWindowTextWithUTF8(Vela_GLOBAL_DATA::s_CurAccount.strAccount.c_str());
  // A download that failed while the chooser was hidden left this flag set, so the question is put
  // now.
  if (m_bListMissing) AskToTryAgain();
}

void CDlgServerInsideBg::newNetPackage(void* packet) {
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") != kOpServerList) return;
  // Tested after filtering, so a reply whose entries are all unusable counts as no list and cannot
  // empty the buttons.
  if (UsableEntries(reply)["list"].empty()) {
    OnListMissing();
    return;
  }
  m_bListMissing = false;
  // With the same version the cached list stays on the buttons and the file is not rewritten.
  if (jsonget::Int(reply, "versionid") == m_nCachedVersion) return;
  const Json::Value marked = WithOwnMarks(reply);
  // A new list may order its servers otherwise: no button keeps a server
  // of the old one.
  ClearServerButtons();
  ParseList(marked);
  WriteCache();
}

void CDlgServerInsideBg::OnListMissing() {
  if (!jsonget::Member(m_list, "list").empty()) {
    LogMsg("server list: the download gave none; the cached list stays");
    return;
  }
  LogMsg("server list: the download gave none and no server is known");
  m_bListMissing = true;
  // Before the passport the chooser is not shown yet: it asks once it is.
  const CWndObject* frame = GetParent();
  // This dialog can count as visible inside a hidden frame, so the frame is asked as well; a null
  // or root parent does not hold the box back. If nothing is asked here, m_bListMissing makes
  // SetParam ask later.
  if (isVisible() && (!frame || CWndObject::IsRoot(frame) || frame->IsVisible())) AskToTryAgain();
}

void CDlgServerInsideBg::AskToTryAgain() {
  m_nMissingBox = SysMessageBox(HudText(kTextListMissing), 1, this, HudText(kTextTryAgain), nullptr);
}

void CDlgServerInsideBg::MessageBoxCallBack(int msgId, int button) {
  // Only the confirm button of the latest retry box counts.
  if (msgId != m_nMissingBox || button != 1) return;
  m_bListMissing = false;
  if (s_startDownload) s_startDownload();
}

bool CDlgServerInsideBg::WriteCache() const {
  Json::StyledWriter writer;
  return platform::WriteFileAtomically(CachePath(), writer.write(m_list));
}

void CDlgServerInsideBg::ChooseServer(int index) {
  // A negative index becomes the largest unsigned value, past the end of the list, and the object
  // test then ends the call.
  const Json::Value& entry = jsonget::Element(jsonget::Member(m_list, "list"), index < 0 ? ~0u : index);
  if (!entry.isObject()) return;
  getNetDataCenter()->Login(jsonget::String(entry, "ip").c_str(), jsonget::Int(entry, "port"),
                            jsonget::String(entry, "url").c_str());
  getLoadingLayer()->startLoading(kLoginWaitMs);
  // The marks move as soon as the login is started, without waiting for its outcome.
  UpdateFile(index);
}

void CDlgServerInsideBg::UpdateFile(int index) {
  // Without this test the same server would become both last and before, and the real earlier one
  // would lose its mark.
  if (index == m_nLastIndex) return;
  Json::Value& entries = m_list["list"];
  if (!entries.isArray() || index < 0 || index >= static_cast<int>(entries.size())) return;
  // The old before mark must go first. With last 2 and before 0, choosing 0 clears entry 0, marks
  // 2 as before and then 0 as last; clearing at the end would wipe the mark just set.
  if (m_nBeforeIndex >= 0 && m_nBeforeIndex < static_cast<int>(entries.size())) {
    entries[m_nBeforeIndex]["status"] = kMarkNone;
  }
  if (m_nLastIndex >= 0 && m_nLastIndex < static_cast<int>(entries.size())) {
    entries[m_nLastIndex]["status"] = kMarkBefore;
    m_nBeforeIndex = m_nLastIndex;
  }
  entries[index]["status"] = kMarkLast;
  m_nLastIndex = index;
  WriteCache();
}
