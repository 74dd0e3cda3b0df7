/*
 * Sits between callers and the network client and keeps the last op 202 reply, so that a 201
 * request can be answered without asking the server. Incoming replies enter through Update_NetPkg,
 * which queues them, refreshes or drops the kept record and dumps chosen ops to disk. With
 * buffering on, SendOP expires an old record, then either queues a copy of it or sends the request
 * on. One lock guards the record, its time, the op list and the folder name.
 */
#include "core/NetServiceProxy.h"

#include <algorithm>
#include <filesystem>

#include "core/AsynTaskManager.h"
#include "core/INetDataCenter.h"
#include "core/net/NetLog.h"
#include "engine/BaseFunc.h"
#include "platform/AtomicWrite.h"
#include "platform/JsonGet.h"
#include "platform/Paths.h"

namespace {

constexpr int kOpOwnUserRequest = 201;
constexpr int kOpOwnUserRecord = 202;

bool IsSafeNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

}  // namespace

CNetServiceProxy::CNetServiceProxy(INetDataCenter* center) : m_center(center) {
  m_nProxyLock = getAsynTaskManager()->newCriticalSection();
}

CNetServiceProxy::~CNetServiceProxy() { getAsynTaskManager()->delCriticalSection(m_nProxyLock); }

INetDataCenter* CNetServiceProxy::Center() { return m_center ? m_center : getNetDataCenter(); }

// Returns 1 when the kept record answers; the reader then finds it in the queue like a server
// reply. The validity flag is tested again under this lock because it may change after
// DoCheckBuffer releases its own.
int CNetServiceProxy::SendOP(int op, const char* text) {
  if (m_bUseBuffer) {
    DoCheckBuffer(op);
    CCriticalSectionGuard guard(m_nProxyLock);
    if (op == kOpOwnUserRequest && m_bValid202) {
      Json::Value answer = m_json202;
      Center()->append_NetData(answer);
      return 1;
    }
  }
  return Center()->SendOP_ToService(op, text);
}

void CNetServiceProxy::DoCheckBuffer(int op) {
  CCriticalSectionGuard guard(m_nProxyLock);
  // With a life of 500, a record stored at 1000 still serves at 1499 and is dropped at 1500.
  if (op == kOpOwnUserRequest && m_bValid202 && TimeGetTime() - m_nTime202 >= m_nLife202) m_bValid202 = false;
}

void CNetServiceProxy::Update_NetPkg(Json::Value& value) {
  CCriticalSectionGuard guard(m_nProxyLock);
  // Queued with the proxy lock held, which fixes the lock order: this lock first, then the
  // queue's.
  Center()->append_NetData(value);
  const int op = jsonget::Int(value, "op");
  if (op == kOpOwnUserRecord) {
    m_json202 = value;
    m_nTime202 = TimeGetTime();
    m_bValid202 = true;
  } else if (op == 240 || op == 242 || op == 244) {
    // The server announces that the own record changed.
    m_bValid202 = false;
  }
  if (IsOpToFile(op)) WriteDump(op, value);
}

bool CNetServiceProxy::IsOpToFile(int op) {
  return std::find(m_vecOpToFile.begin(), m_vecOpToFile.end(), op) != m_vecOpToFile.end();
}

void CNetServiceProxy::SetSaveFolder(const std::string& folder) {
  std::string safe;
  for (char c : folder)
    if (IsSafeNameChar(c)) safe += c;
  // Separators are already filtered out, so "a/b" becomes "ab", but "../" would leave "..", which
  // still names the parent folder.
  if (safe == "." || safe == "..") safe.clear();
  if (safe.empty() && !folder.empty()) NetLog("net: the reply dump folder name has no usable character; dumps are off");
  CCriticalSectionGuard guard(m_nProxyLock);
  m_strSaveFolder = safe;
}

// The caller holds the proxy lock. Each dump replaces the previous one of the same op.
void CNetServiceProxy::WriteDump(int op, const Json::Value& value) {
  if (m_strSaveFolder.empty()) return;
  const std::string folder = platform::DocumentsDir() + "/Data/" + m_strSaveFolder;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::string path = folder + "/" + std::to_string(op) + ".ini";
  if (!platform::WriteFileAtomically(path, Json::StyledWriter().write(value)))
    NetLog("net: the dump of op %d could not be written", op);
}

void CNetServiceProxy::Refresh_PKG202() {
  {
    CCriticalSectionGuard guard(m_nProxyLock);
    // Cleared before sending, so a 201 request made meanwhile goes to the server too.
    m_bValid202 = false;
  }
  Center()->SendOP_ToService(kOpOwnUserRequest, nullptr);
}

void CNetServiceProxy::ConsumeMoney(int /*unusedA*/, int /*unusedB*/) {
  Center()->SendOP_ToService(kOpOwnUserRequest, nullptr);
}

void CNetServiceProxy::UpdateSilver(int coins) {
  CCriticalSectionGuard guard(m_nProxyLock);
  // The stored time stays as it was, so the patched record expires no later.
  if (m_bValid202) m_json202["coin"] = static_cast<double>(coins);
}

void CNetServiceProxy::Invalidate202() {
  CCriticalSectionGuard guard(m_nProxyLock);
  m_bValid202 = false;
}

void CNetServiceProxy::SetUseBuffer(bool use) { m_bUseBuffer = use; }

void CNetServiceProxy::AddOpToFile(int op) {
  CCriticalSectionGuard guard(m_nProxyLock);
  m_vecOpToFile.push_back(op);
}

CNetServiceProxy* GetNetServiceProxy() {
  static CNetServiceProxy proxy;
  return &proxy;
}
