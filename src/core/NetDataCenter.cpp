#include "core/NetDataCenter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/AsynTaskManager.h"
#include "core/GlobalData.h"
#include "core/NetServiceProxy.h"
#include "core/net/ClientSocket.h"
#include "core/net/GameFrame.h"
#include "core/net/NetClientHooks.h"
#include "core/net/NetKeys.h"
#include "core/net/NetLog.h"
#include "core/net/PacketCipher.h"
#include "core/net/sSocket.h"
#include "engine/BaseFunc.h"
#include "platform/ClientSettings.h"
#include "platform/HttpPostSocket.h"
#include "platform/JsonGet.h"
#include "platform/MainThreadQueue.h"
#include "ui/RVLog.h"

namespace {

constexpr int kOpPing = 1;
constexpr int kOpPong = 2;
constexpr int kOpLogin = 5;
constexpr int kOpLoginReply = 6;
constexpr int kOpChat = 10;
constexpr int kOpManorDetail = 704;
constexpr int kOpResult = 104;  // the shared result of a request, naming it in "c_op"
// Requests the server may answer with a reply of another op: the guide's
// report of its end is answered by the guide step, a seized cropland by the
// news that its room changed.
constexpr int kOpGuideDone = 2101;
constexpr int kOpGuideStep = 2104;
constexpr int kOpCroplandSeize = 1019;
constexpr int kOpCroplandRoomChanged = 1042;
constexpr int kPingIntervalMs = 30000;
constexpr uint32_t kRequestTimeoutMs = 10000;
constexpr int kMissedPongLimit = 3;
constexpr long kPassportWaitMarginMs = 2000;

enum NetState { kStateInitial = 0, kStateConnected = 1, kStateLost = 2, kStateTimedOut = 3 };

// The fallback serves only when the settings file lacks the key.
size_t SettingOr(const char* key, size_t fallback) {
  const long long value = GetClientSettings().GetInt("net", key);
  return value > 0 ? static_cast<size_t>(value) : fallback;
}

std::string NetSetting(const char* key) { return GetClientSettings().GetString("net", key); }

const char* OrEmpty(const char* text) { return text ? text : ""; }

bool HasMember(const Json::Value& value, const char* key) { return !jsonget::Member(value, key).isNull(); }

}  // namespace

CNetDataCenter::CNetDataCenter() {
  // The services this object calls from its receive thread are built first,
  // so that they outlive it at exit.
  IAsynTaskManager* tasks = getAsynTaskManager();
  GetNetServiceProxy();
  m_nLock = tasks->newCriticalSection();
  m_nQueueLock = tasks->newCriticalSection();
  const size_t maxMessage = SettingOr("MaxMessageBytes", 200000);
  m_maxQueued = SettingOr("MaxQueuedPackets", 5000);
  m_decoder.reset(new CPacketDecoder(GetPacketCipher(), maxMessage));
  m_pSocket.reset(new sockets::ClientSocket(m_handler, "ss", *this, maxMessage));
  m_handler.Add(m_pSocket.get());
}

// At exit the timer service may already be gone, so only the thread and
// the socket are ended here.
CNetDataCenter::~CNetDataCenter() {
  StopPassportWorkers();
  StopReceiveThread();
  m_pSocket.reset();
}

void CNetDataCenter::StopReceiveThread() {
  m_bStopRecv.store(true);
  m_handler.Wake();
  const int id = m_nRecvThreadId.exchange(-1);
  if (id != -1) getAsynTaskManager()->joinThread(static_cast<unsigned>(id));
  m_bStopRecv.store(false);
}

void CNetDataCenter::Shutdown() {
  StopPassportWorkers();
  StopReceiveThread();
  {
    CCriticalSectionGuard guard(m_nLock);
    m_pSocket->Close();
  }
  if (m_nPingTimer != -1) {
    GetNetClientHooks().KillTimer(m_nPingTimer);
    m_nPingTimer = -1;
  }
}

int CNetDataCenter::InitNetSokcet() {
  m_bLogin.store(false);
  m_nNetState.store(kStateInitial);
  // Reconnecting is left to the player (the lock box), so a dropped
  // connection stays dropped.
  m_pSocket->SetConnectTimeout(5);
  m_pSocket->SetConnectionRetry(3);
  if (m_nPingTimer != -1) {
    GetNetClientHooks().KillTimer(m_nPingTimer);
    m_nPingTimer = -1;
  }
  return 1;
}

int CNetDataCenter::Send(const char* data, unsigned long length) {
  CCriticalSectionGuard guard(m_nLock);
  return m_pSocket->SendBuf(data, length) ? 1 : 0;
}

void CNetDataCenter::SetNetState(int state) {
  if (m_nNetState.exchange(state) == state) return;
  if (state == kStateLost) {
    m_bLogin.store(false);
    GetNetClientHooks().LockScreen(1);
  } else if (state == kStateTimedOut) {
    m_bLogin.store(false);
    GetNetClientHooks().LockScreen(2);
  }
}

bool CNetDataCenter::IsConnected() { return m_nNetState.load() == kStateConnected && m_bLogin.load(); }

int CNetDataCenter::SendOP(int op, const char* text) { return GetNetServiceProxy()->SendOP(op, text); }

int CNetDataCenter::SendOP_ToService(int op, const char* text) {
  CGameFrame frame;
  if (text && !frame.AddField(text)) {
    NetLog("net: request op %d of %zu bytes does not fit a frame; not sent", op, std::strlen(text));
    return 0;
  }
  frame.Seal(static_cast<uint16_t>(op), GetPacketCipher(), cKey.load());
  // The wait starts before the frame leaves: the receive thread ends it on
  // any reply, and a fast reply can arrive before Send returns. A wait
  // started after its own reply would never end.
  const bool waits = op != kOpPing;
  INetClientHooks& hooks = GetNetClientHooks();
  if (waits) {
    std::lock_guard<std::mutex> guard(m_requestLock);
    // A request older than the time-out whose wait something else ended
    // (a dialog that stopped waiting) holds no wait any more.
    const uint32_t now = TimeGetTime();
    m_waitingOps.erase(std::remove_if(m_waitingOps.begin(), m_waitingOps.end(),
                                      [now](const WaitingRequest& w) { return now - w.sentMs > kRequestTimeoutMs; }),
                       m_waitingOps.end());
    m_waitingOps.push_back({op, now});
    // Asked again: the answer that comes now is the one wanted.
    m_givenUpOps.erase(std::remove(m_givenUpOps.begin(), m_givenUpOps.end(), op), m_givenUpOps.end());
  }
  if (waits) hooks.StartLoading(static_cast<int>(kRequestTimeoutMs));
  if (!Send(frame.Data(), frame.Size())) {
    // Nothing went out and, with the socket closed, no earlier request
    // can be answered either.
    if (waits) {
      hooks.EndLoading();
      std::lock_guard<std::mutex> guard(m_requestLock);
      m_waitingOps.clear();
    }
    return 0;
  }
  return 1;
}

int CNetDataCenter::SendChatMsg(int type, const char* text1, const char* text2) {
  char typeText[16];
  std::snprintf(typeText, sizeof(typeText), "%d", type);
  CGameFrame frame;
  if (!frame.AddField(typeText) || (text1 && !frame.AddField(text1)) || (text2 && !frame.AddField(text2))) {
    NetLog("net: chat op %d of %zu bytes does not fit a frame; not sent", kOpChat,
           std::strlen(OrEmpty(text1)) + std::strlen(OrEmpty(text2)));
    return 0;
  }
  NetDebugLog("SendChatMsg: channel %s", typeText);
  frame.Seal(kOpChat, GetPacketCipher(), cKey.load());
  return Send(frame.Data(), frame.Size());
}

void CNetDataCenter::pushNetData(const char* data, int length) {
  if (!data || length < 0) return;
  Json::Value value;
  if (length > 0) {
    std::lock_guard<std::mutex> guard(m_decodeLock);
    std::string body(data, static_cast<size_t>(length));
    int zlibResult = 0;
    const DecodeStatus status = m_decoder->Decode(&body[0], body.size(), sKey.load(), value, &zlibResult);
    NetDebugLog("crypt data................... ");
    if (static_cast<uint8_t>(data[0]) & (CStreamReassembler::kCompressed | CStreamReassembler::kMoreFragments))
      NetDebugLog("uncompress return:%d,len = %d", zlibResult, length);
    if (status == DecodeStatus::kNotObject) NetLog("net: a reply that is not a JSON object was dropped");
    if (status == DecodeStatus::kInflateFailed) LogInflateDrop(m_decoder->DroppedOp(), length, zlibResult);
    if (status != DecodeStatus::kOk) return;
  } else {
    const DecodeStatus status = ParseGameText(data, std::strlen(data), value);
    if (status == DecodeStatus::kNotObject) NetLog("net: a result that is not a JSON object was dropped");
    if (status != DecodeStatus::kOk) return;
  }
  Dispatch(value);
  CheckQueueHighWater();
}

void CNetDataCenter::LogInflateDrop(int op, int length, int zlibResult) const {
  char opText[24] = "of unknown op";
  if (op >= 0) std::snprintf(opText, sizeof(opText), "op %d", op);
  if (zlibResult == Z_BUF_ERROR) {
    NetLog("net: a message (%s, %d bytes compressed) inflates past the %zu bytes a message may hold; dropped",
           opText, length, m_decoder->MaxInflatedBytes());
  } else {
    NetLog("net: a message (%s, %d bytes compressed) does not inflate (zlib %d); dropped", opText, length,
           zlibResult);
  }
}

void CNetDataCenter::Dispatch(Json::Value& value) {
  const Json::Value& opValue = jsonget::Member(value, "op");
  if (opValue.isNull()) {
    // An HTTP passport result: queued as it is; a pending request still waits.
    append_NetData(value);
    return;
  }
  const int op = jsonget::ToInt(opValue);
  if (op == kOpLoginReply) {
    if (jsonget::Int(value, "ret") != 0) {
      LoginOut();
    } else {
      if (HasMember(value, "crykey")) sKey.store(jsonget::UInt(value, "crykey"));
      if (HasMember(value, "crykeyc")) {
        const uint32_t key = jsonget::UInt(value, "crykeyc");
        cKey0.store(key);
        cKey.store(key);
      }
      GetNetServiceProxy()->SetSaveFolder(SaveFolderName());
      m_nMissedPong.store(0);
      m_bLogin.store(true);
    }
  }
  if (op == kOpPong) {
    m_nMissedPong.fetch_sub(1);
    return;
  }
  // Neither a wait running now nor any dialog hears of a request that has
  // failed in the player's eyes.
  const int answered = AnsweredOp(value, op);
  if (DropsLateReply(op, answered)) return;
  // The wait ends before the reply is handed on: the main thread may answer
  // it with a new request at once, whose wait an end sent afterwards would
  // cut short. Any other reply (a push, an answer to another request, a
  // reply of the wrong op) is handed on and leaves the wait running: a
  // request whose answer does not come ends in the time-out notice.
  if (AnswersLastWaiting(answered) || AnswersLastWaiting(AnsweredByDesign(op))) GetNetClientHooks().EndLoading();
  GetNetServiceProxy()->Update_NetPkg(value);
}

void CNetDataCenter::GiveUpWaitingRequests() {
  if (m_passportWanted != 0) {
    m_passportWanted = 0;
    NetLog("passport: no answer came to the passport request; it timed out");
  }
  std::string ops;
  {
    std::lock_guard<std::mutex> guard(m_requestLock);
    for (const WaitingRequest& w : m_waitingOps) {
      m_givenUpOps.push_back(w.op);
      ops += " " + std::to_string(w.op);
    }
    m_waitingOps.clear();
  }
  if (!ops.empty()) NetLog("net: no answer came to the requests of op%s; they timed out", ops.c_str());
}

int CNetDataCenter::AnsweredOp(const Json::Value& value, int op) {
  return op == kOpResult ? jsonget::Int(value, "c_op") : op - 1;
}

int CNetDataCenter::AnsweredByDesign(int op) {
  switch (op) {
    case kOpGuideStep:
      return kOpGuideDone;
    case kOpCroplandRoomChanged:
      return kOpCroplandSeize;
    default:
      return 0;
  }
}

bool CNetDataCenter::AnswersLastWaiting(int answered) {
  if (answered == 0) return false;
  std::lock_guard<std::mutex> guard(m_requestLock);
  const auto it = std::find_if(m_waitingOps.begin(), m_waitingOps.end(),
                               [answered](const WaitingRequest& w) { return w.op == answered; });
  if (it == m_waitingOps.end()) return false;
  m_waitingOps.erase(it);
  return m_waitingOps.empty();
}

bool CNetDataCenter::DropsLateReply(int op, int answered) {
  {
    std::lock_guard<std::mutex> guard(m_requestLock);
    const auto it = std::find(m_givenUpOps.begin(), m_givenUpOps.end(), answered);
    if (it == m_givenUpOps.end()) return false;
    m_givenUpOps.erase(it);
  }
  NetLog("net: the reply (op %d) to op %d came after the request timed out; dropped", op, answered);
  return true;
}

void CNetDataCenter::ForgetRequests() {
  std::lock_guard<std::mutex> guard(m_requestLock);
  m_waitingOps.clear();
  m_givenUpOps.clear();
}

void CNetDataCenter::RunMainThreadSteps(const Json::Value& value) {
  const Json::Value& opValue = jsonget::Member(value, "op");
  if (opValue.isNull()) return;
  const int op = jsonget::ToInt(opValue);
  INetClientHooks& hooks = GetNetClientHooks();
  if (op == kOpLoginReply && jsonget::Int(value, "ret") == 0) {
    // A second login reply replaces the running ping timer.
    if (m_nPingTimer != -1) hooks.KillTimer(m_nPingTimer);
    m_nPingTimer = hooks.SetTimer(&CNetDataCenter::PingThread, kPingIntervalMs, this);
  } else if (op == kOpManorDetail) {
    hooks.StoreManorDetail(jsonget::UInt(value, "id"), value);
  }
}

void CNetDataCenter::CheckQueueHighWater() {
  const size_t queued = QueuedPackets();
  if (queued <= m_maxQueued || m_bOverflow.exchange(true)) return;
  NetLog("net: %zu replies wait unread (limit %zu); the connection is treated as lost", queued, m_maxQueued);
  {
    CCriticalSectionGuard guard(m_nLock);
    m_pSocket->Close();
  }
  SetNetState(kStateLost);
}

int CNetDataCenter::append_NetData(Json::Value& value) {
  CCriticalSectionGuard guard(m_nQueueLock);
  m_queNetData.push_back(QueuedPacket{value, false});
  return 1;
}

int CNetDataCenter::read_FrontNetData(Json::Value& out) {
  Json::Value front;
  bool runSteps = false;
  {
    CCriticalSectionGuard guard(m_nQueueLock);
    if (m_queNetData.empty()) return 0;
    QueuedPacket& packet = m_queNetData.front();
    front = packet.value;
    runSteps = !packet.mainStepsDone;
    packet.mainStepsDone = true;
  }
  if (runSteps) RunMainThreadSteps(front);
  out = std::move(front);
  return 1;
}

int CNetDataCenter::remove_FrontNetData() {
  QueuedPacket removed;
  {
    CCriticalSectionGuard guard(m_nQueueLock);
    if (m_queNetData.empty()) return 0;
    removed = std::move(m_queNetData.front());
    m_queNetData.pop_front();
  }
  if (!removed.mainStepsDone) RunMainThreadSteps(removed.value);
  return 1;
}

size_t CNetDataCenter::QueuedPackets() {
  CCriticalSectionGuard guard(m_nQueueLock);
  return m_queNetData.size();
}

int CNetDataCenter::Open(const std::string& host, int port) {
  bool opened;
  {
    CCriticalSectionGuard guard(m_nLock);
    // Closing a live connection on purpose is no loss: no lock screen. Any
    // other attempt starts afresh, so that its failure is told even when
    // the last one ended the same way (a second "Log in again" that fails).
    m_nNetState.store(m_pSocket->IsConnected() ? kStateLost : kStateInitial);
    opened = m_pSocket->Open(host, port);
  }
  if (!opened) {
    NetLog("connect failed ");
    return 0;
  }
  m_bOverflow.store(false);
  ForgetRequests();
  if (m_nRecvThreadId.load() == -1) {
    unsigned id = 0;
    if (getAsynTaskManager()->createThread(&CNetDataCenter::RecvThread, this, id))
      m_nRecvThreadId.store(static_cast<int>(id));
  }
  if (m_nPingTimer != -1) {
    GetNetClientHooks().KillTimer(m_nPingTimer);
    m_nPingTimer = -1;
  }
  NetLog("connect success ");
  return 1;
}

int CNetDataCenter::RecvThread(void* data) {
  CNetDataCenter* self = static_cast<CNetDataCenter*>(data);
  NetLog("<#message#>:RecvThread Start! =====");
  while (!self->m_bStopRecv.load()) self->m_handler.Select(1000);
  NetLog("<#message#>:RecvThread End! =====");
  return 0;
}

int CNetDataCenter::Login(const char* user, const char* pass, char* /*unused*/) {
  NetLog("<#message#>:SetLoginInfo()");
  {
    CCriticalSectionGuard guard(m_nLock);
    m_strUser = OrEmpty(user);
    m_strPass = OrEmpty(pass);
  }
  return Login();
}

int CNetDataCenter::Login() {
  std::string host, url;
  int port;
  {
    CCriticalSectionGuard guard(m_nLock);
    host = m_strHost;
    url = m_strUrl;
    port = m_nPort;
  }
  return Login(host.c_str(), port, url.c_str());
}

int CNetDataCenter::Login(const char* host, int port, const char* url) {
  std::string user, pass, passport;
  {
    CCriticalSectionGuard guard(m_nLock);
    m_strHost = OrEmpty(host);
    m_nPort = port;
    m_strUrl = OrEmpty(url);
    user = m_strUser;
    pass = m_strPass;
    passport = m_strPassportId;
  }
  if (!Open(OrEmpty(host), port)) {
    NetLog("<#message#>:Open failed!");
    return 0;
  }
  const std::string account =
      "{\"username\":\"" + CRVLog::JsonEscape(user) + "\",\"userpass\":\"" + CRVLog::JsonEscape(pass) + "\"}";
  const std::string platform = NetSetting("LoginPlatformText");
  CGameFrame frame;
  if (!frame.AddField(platform.c_str()) || !frame.AddField(passport.c_str()) || !frame.AddField("") ||
      !frame.AddField("") || !frame.AddField(account.c_str())) {
    NetLog("net: login op %d of %zu bytes does not fit a frame; not sent", kOpLogin,
           platform.size() + passport.size() + account.size() + 10);
    CCriticalSectionGuard guard(m_nLock);
    m_pSocket->Close();
    return 0;
  }
  // The login body holds the password and the account: only its size is
  // logged.
  NetLog("<#message#>:Login op %d, %zu bytes", kOpLogin, frame.BodyLength());
  cKey.store(static_cast<uint32_t>(GetClientSettings().GetInt("net", "ClientStartKey")));
  sKey.store(static_cast<uint32_t>(GetClientSettings().GetInt("net", "ServerStartKey")));
  frame.Seal(kOpLogin, GetPacketCipher(), cKey.load());
  {
    // Its caller starts the wait (the server list, the lock box); the login
    // reply ends it, whatever else comes first.
    std::lock_guard<std::mutex> guard(m_requestLock);
    m_waitingOps.push_back({kOpLogin, TimeGetTime()});
  }
  Send(frame.Data(), frame.Size());
  NetLog("<#message#>:EndLogin()");
  return 1;
}

int CNetDataCenter::LoginOut() {
  ForgetRequests();
  m_bLogin.store(false);
  m_nNetState.store(kStateLost);
  CCriticalSectionGuard guard(m_nLock);
  m_pSocket->Close();
  return 1;
}

std::string CNetDataCenter::SaveFolderName() {
  CCriticalSectionGuard guard(m_nLock);
  return m_strHost + m_strUser;
}

std::string CNetDataCenter::GetUrl() {
  CCriticalSectionGuard guard(m_nLock);
  return m_strUrl;
}

bool CNetDataCenter::PreparePassport(int type, const char* user, const char* pass, PassportRequest& out) {
  out.fields.clear();
  if (type == sockets::sSocket::kPassportByPlatformId) {
    const std::string id = OrEmpty(user);
    {
      CCriticalSectionGuard guard(m_nLock);
      m_strUser = id + NetSetting("PlatformAccountSuffix");
      m_strPass = id;
    }
    out.type = sockets::sSocket::kPassportByPlatformId;
    out.url = NetSetting("PlatformPassportUrl") + "/index.php?act=Iphone.getPassportInfoById";
    out.fields = {"oemPassportId", id};
  } else {
    {
      CCriticalSectionGuard guard(m_nLock);
      m_strUser = OrEmpty(user);
      m_strPass = OrEmpty(pass);
    }
    out.type = sockets::sSocket::kPassportByAccount;
    out.url = NetSetting(get_VerLanguageType() != 0 ? "PassportUrl" : "PassportUrlEdition0") +
              "/index.php?act=Iphone.getPassportInfo";
    out.fields = {"token", NetSetting("PassportToken"), "username", OrEmpty(user), "userpass", OrEmpty(pass)};
  }
  NetLog("<#message#>:StartGetPassPortID()");
  if (platform::IsPlainRemoteAddress(out.url) && GetClientSettings().GetInt("net", "PlainPasswordOverHttp") != 1) {
    m_passportFailure.store(kPassportPlainAddress);
    NetLog("passport: the service's address is plain http to another computer; nothing was sent");
    return false;
  }
  return true;
}

CNetDataCenter::PassportOutcome CNetDataCenter::ExchangePassport(const PassportRequest& request,
                                                                 INetDataCenter& center,
                                                                 const std::atomic<bool>* stop) {
  sockets::sSocket socket(request.url, request.type, center);
  sockets::RunHttpRequest(socket, request.fields, stop);
  PassportOutcome outcome;
  outcome.answer = socket.Answer();
  socket.GetPassPortID(outcome.id);
  outcome.queued = socket.QueuedText();
  return outcome;
}

bool CNetDataCenter::TakePassport(const PassportOutcome& outcome) {
  switch (outcome.answer) {
    case sockets::sSocket::kGranted: {
      {
        CCriticalSectionGuard guard(m_nLock);
        m_strPassportId = outcome.id;
      }
      NetLog("passport: granted");
      return true;
    }
    case sockets::sSocket::kRefused:
      m_passportFailure.store(kPassportRefused);
      NetLog("passport: refused");
      return false;
    case sockets::sSocket::kUnreadable:
      m_passportFailure.store(kPassportUnreadable);
      NetLog("passport: the answer could not be read as a passport reply");
      return false;
    case sockets::sSocket::kNoAnswer:
      break;
  }
  m_passportFailure.store(kPassportUnreachable);
  NetLog("passport: the service cannot be reached");
  return false;
}

int CNetDataCenter::GetPassPortId(int type, const char* user, const char* pass) {
  PassportRequest request;
  if (!PreparePassport(type, user, pass, request)) return 0;
  const PassportOutcome outcome = ExchangePassport(request, *this, nullptr);
  if (!outcome.queued.empty()) pushNetData(outcome.queued.c_str(), 0);
  return TakePassport(outcome) ? 1 : 0;
}

int CNetDataCenter::GetPassPortId(const char* platformId) {
  return GetPassPortId(sockets::sSocket::kPassportByPlatformId, platformId, nullptr);
}

struct CNetDataCenter::PassportJob {
  CNetDataCenter* center;
  PassportRequest request;
  unsigned serial;
  std::shared_ptr<std::atomic<bool>> stop;
  std::weak_ptr<char> alive;
};

int CNetDataCenter::RequestPassPortId(int type, const char* user, const char* pass) {
  PassportRequest request;
  if (!PreparePassport(type, user, pass, request)) return 0;
  // A newer request replaces any still running: their answers are no
  // longer wanted, and their transfers end at once.
  for (const PassportWorker& worker : m_passportWorkers) worker.stop->store(true);
  if (++m_passportSerial == 0) ++m_passportSerial;
  auto stop = std::make_shared<std::atomic<bool>>(false);
  auto* job = new PassportJob{this, std::move(request), m_passportSerial, stop, m_alive};
  unsigned id = 0;
  if (!getAsynTaskManager()->createThread(&CNetDataCenter::PassportThread, job, id)) {
    delete job;
    m_passportFailure.store(kPassportUnreachable);
    NetLog("passport: no thread for the request");
    return 0;
  }
  m_passportWorkers.push_back({m_passportSerial, id, stop});
  m_passportWanted = m_passportSerial;
  // The wait outlasts the transfer's own time-out, so that a service that
  // does not answer is told as such.
  GetNetClientHooks().StartLoading(static_cast<int>(sockets::HttpTimeoutMs() + kPassportWaitMarginMs));
  return 1;
}

int CNetDataCenter::PassportThread(void* data) {
  std::unique_ptr<PassportJob> job(static_cast<PassportJob*>(data));
  const PassportOutcome outcome = ExchangePassport(job->request, *job->center, job->stop.get());
  // Taken in on the main thread, which alone knows whether it is still
  // wanted: the wait's time-out runs there.
  platform::PostToMainThread([alive = job->alive, center = job->center, serial = job->serial, outcome] {
    if (!alive.expired()) center->DeliverPassport(serial, outcome);
  });
  return 0;
}

void CNetDataCenter::DeliverPassport(unsigned serial, const PassportOutcome& outcome) {
  const auto worker = std::find_if(m_passportWorkers.begin(), m_passportWorkers.end(),
                                   [serial](const PassportWorker& w) { return w.serial == serial; });
  if (worker != m_passportWorkers.end()) {
    // Its last step was to post this: the join returns at once.
    getAsynTaskManager()->joinThread(worker->threadId);
    m_passportWorkers.erase(worker);
  }
  if (serial != m_passportWanted) {
    NetLog("passport: the outcome of a request given up or replaced came; dropped");
    return;
  }
  m_passportWanted = 0;
  GetNetClientHooks().EndLoading();
  const bool granted = TakePassport(outcome);
  if (!outcome.queued.empty()) pushNetData(outcome.queued.c_str(), 0);
  if (granted) return;
  Json::Value failed;
  failed["op"] = kOpPassportFailed;
  failed["failure"] = static_cast<int>(m_passportFailure.load());
  append_NetData(failed);
}

void CNetDataCenter::StopPassportWorkers() {
  m_passportWanted = 0;
  for (const PassportWorker& worker : m_passportWorkers) worker.stop->store(true);
  for (const PassportWorker& worker : m_passportWorkers) getAsynTaskManager()->joinThread(worker.threadId);
  m_passportWorkers.clear();
}

int CNetDataCenter::PingThread(int /*timerId*/, void* data) {
  static_cast<CNetDataCenter*>(data)->SendPing();
  return 1;
}

void CNetDataCenter::SendPing() {
  std::srand(TimeGetTime());
  int n = 0;
  while (n == 0) n = std::rand() % 100;
  char text[8];
  std::snprintf(text, sizeof(text), "%d", n);
  SendOP(kOpPing, text);
  // The server rolls its copy of the key the same way when the ping arrives.
  cKey.store(cKey0.load() + static_cast<uint32_t>(n));
  if (m_nMissedPong.fetch_add(1) + 1 > kMissedPongLimit) SetNetState(kStateLost);
}

INetDataCenter* getNetDataCenter() {
  static CNetDataCenter center;
  return &center;
}

int GetServerListThread(void* /*unused*/) {
  const std::string url = NetSetting("ServerListUrl") +
                          (get_VerLanguageType() == 0 ? "/ios/vela/server1.ini" : "/ios/vela/server2.ini");
  sockets::sSocket socket(url, sockets::sSocket::kServerList, *getNetDataCenter());
  sockets::RunHttpRequest(socket, {});
  // A list that could not be had (no answer, an error status, a body that
  // is no JSON object) comes as a result without one, so that the chooser
  // can say so.
  if (!socket.DeliveredList()) {
    NetLog("server list: %s gave no list", url.c_str());
    getNetDataCenter()->pushNetData("{\"op\":999}", 0);
  }
  return 0;
}
