#include "hud/DlgServerInsideBg.h"

#include <fstream>
#include <sstream>

#include "core/AsynTaskManager.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/scenes/LoadingLayer.h"
#include "engine/BaseFunc.h"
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

void StartDownloadThread() {
  unsigned id = 0;
  getAsynTaskManager()->createThread(GetServerListThread, nullptr, id);
}

}  // namespace

std::function<void()> CDlgServerInsideBg::s_startDownload = StartDownloadThread;

std::string CDlgServerInsideBg::CachePath() { return platform::DocumentsDir() + "/server.ini"; }

void CDlgServerInsideBg::DoDataExchange(void* data) {
  DDX_Control(data, IDC_STATIC_TOP, m_stTop);
  for (int g = 0; g < kRowGroups; ++g) {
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
  m_btnLast.SetStatus(enSTATUS_DISABLED);
  m_btnBefore.SetStatus(enSTATUS_DISABLED);
  for (CMyUIButton& button : m_btnEntry) button.SetStatus(enSTATUS_DISABLED);
  for (auto& texts : m_rowTexts) {
    texts[0].SetWindowText("");
    texts[1].SetWindowText("");
  }
  m_nLastIndex = -1;
  m_nBeforeIndex = -1;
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
  if (s_startDownload) s_startDownload();
  return true;
}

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

void CDlgServerInsideBg::SetParam(int, void*) {
  SetShow(true);
  m_stAccount.SetWindowTextWithUTF8(Vela_GLOBAL_DATA::s_CurAccount.strAccount.c_str());
}

void CDlgServerInsideBg::newNetPackage(void* packet) {
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") != kOpServerList) return;
  if (jsonget::Int(reply, "versionid") == m_nCachedVersion) return;
  ParseList(reply);
  WriteCache();
}

bool CDlgServerInsideBg::WriteCache() const {
  Json::StyledWriter writer;
  return platform::WriteFileAtomically(CachePath(), writer.write(m_list));
}

void CDlgServerInsideBg::ChooseServer(int index) {
  const Json::Value& entry = jsonget::Element(jsonget::Member(m_list, "list"), index < 0 ? ~0u : index);
  if (!entry.isObject()) return;
  getNetDataCenter()->Login(jsonget::String(entry, "ip").c_str(), jsonget::Int(entry, "port"),
                            jsonget::String(entry, "url").c_str());
  getLoadingLayer()->startLoading(kLoginWaitMs);
  UpdateFile(index);
}

void CDlgServerInsideBg::UpdateFile(int index) {
  if (index == m_nLastIndex) return;
  Json::Value& entries = m_list["list"];
  if (!entries.isArray() || index < 0 || index >= static_cast<int>(entries.size())) return;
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
