#pragma once
// The network client: the one game connection, the frames it sends, the
// receive thread that turns the server's stream into replies, the ping, the
// login and the passport requests, and the received-packet queue that the
// frame loop drains one reply per frame.
//
// Threads: the main thread sends, logs in, pings and reads the queue; the
// receive thread (started by the first Open, running until the object is
// destroyed) reassembles, decodes and queues replies and reports connection
// events. Lock order: the request proxy's lock, then the queue's lock; the
// send lock (m_nLock) is never held with either. Steps of a reply that touch
// main-thread services (starting the ping timer on a login reply, caching a
// manor detail) run when the main thread reads that reply from the queue.
#include <json/json.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/INetDataCenter.h"
#include "core/net/PacketDecoder.h"
#include "core/net/sSocket.h"
#include "platform/SocketHandler.h"

namespace sockets {
class ClientSocket;
}

class CNetDataCenter : public INetDataCenter {
 public:
  CNetDataCenter();
  ~CNetDataCenter() override;
  CNetDataCenter(const CNetDataCenter&) = delete;
  CNetDataCenter& operator=(const CNetDataCenter&) = delete;

  int InitNetSokcet() override;
  int Send(const char* data, unsigned long length) override;
  void SetNetState(int state) override;
  bool IsConnected() override;
  int SendOP(int op, const char* text) override;
  int SendOP_ToService(int op, const char* text) override;
  int SendChatMsg(int type, const char* text1, const char* text2) override;
  void pushNetData(const char* data, int length) override;
  int append_NetData(Json::Value& value) override;
  int read_FrontNetData(Json::Value& out) override;
  int remove_FrontNetData() override;
  int Login(const char* user, const char* pass, char* unused) override;
  int Login(const char* host, int port, const char* url) override;
  int Login() override;
  int LoginOut() override;
  int GetPassPortId(int type, const char* user, const char* pass) override;
  int RequestPassPortId(int type, const char* user, const char* pass) override;
  PassportFailure LastPassportFailure() override { return m_passportFailure.load(); }
  std::string GetUrl() override;
  void GiveUpWaitingRequests() override;

  // The passport request by platform id; the id becomes the account.
  int GetPassPortId(const char* platformId);
  // Connects (closing an earlier connection); the receive thread reports
  // the outcome. 0 when the host cannot be resolved.
  int Open(const std::string& host, int port);
  // The ping timer's callback (main thread); data is the network client.
  static int PingThread(int timerId, void* data);
  void SendPing();

  int GetNetState() const { return m_nNetState.load(); }
  int GetMissedPongs() const { return m_nMissedPong.load(); }
  size_t QueuedPackets();
  // Passport requests started whose outcome the main thread has not yet
  // taken in (main thread).
  size_t PassportWorkers() const { return m_passportWorkers.size(); }
  // Stops and joins the receive thread and the passport workers, and
  // closes the connection.
  void Shutdown();

 private:
  struct QueuedPacket {
    Json::Value value;
    bool mainStepsDone = false;
  };

  static int RecvThread(void* data);
  void StopReceiveThread();
  void Dispatch(Json::Value& value);
  // The request a reply answers: the one of the op before its own, or, for
  // the shared result (op 104), the one its "c_op" names.
  static int AnsweredOp(const Json::Value& value, int op);
  // The request a reply of that op answers besides, by design; 0 for none.
  static int AnsweredByDesign(int op);
  // Ends the wait of the request answered; true when no other still waits.
  bool AnswersLastWaiting(int answered);
  // A reply to a request given up: dropped, with a log line naming both
  // ops.
  bool DropsLateReply(int op, int answered);
  // Forgets what was waiting and what was given up: a new connection
  // carries no answer to a request of the old one.
  void ForgetRequests();
  // The log line of a message that could not be inflated.
  void LogInflateDrop(int op, int length, int zlibResult) const;
  void RunMainThreadSteps(const Json::Value& value);
  void CheckQueueHighWater();
  std::string SaveFolderName();

  // Passport requests. The exchange runs on the calling thread (the main
  // thread for GetPassPortId, a worker for RequestPassPortId) and touches
  // nothing of the network client; what it brought is taken in on the main
  // thread.
  struct PassportRequest {
    std::string url;
    int type = 0;
    std::vector<std::string> fields;  // name, value, name, value ...
  };
  struct PassportOutcome {
    sockets::sSocket::PassportAnswer answer = sockets::sSocket::kNoAnswer;
    std::string id;
    std::string queued;  // the reply as the queue takes it; empty for none
  };
  struct PassportJob;
  struct PassportWorker {
    unsigned serial;
    unsigned threadId;
    std::shared_ptr<std::atomic<bool>> stop;
  };
  // Keeps the account for the login frame and builds the request; false,
  // with the failure recorded, for one that must not be made.
  bool PreparePassport(int type, const char* user, const char* pass, PassportRequest& out);
  static PassportOutcome ExchangePassport(const PassportRequest& request, INetDataCenter& center,
                                          const std::atomic<bool>* stop);
  // Stores a granted id or records why there is none; true for a passport.
  bool TakePassport(const PassportOutcome& outcome);
  static int PassportThread(void* data);
  // Main thread: the worker of that serial is joined, and its outcome taken
  // in and queued when it is the one awaited, else dropped.
  void DeliverPassport(unsigned serial, const PassportOutcome& outcome);
  void StopPassportWorkers();

  unsigned m_nLock = 0;       // the send path, the socket and the account texts
  unsigned m_nQueueLock = 0;  // m_queNetData
  int m_nPingTimer = -1;      // main thread only
  std::vector<PassportWorker> m_passportWorkers;  // main thread only
  unsigned m_passportSerial = 0;                  // main thread only
  unsigned m_passportWanted = 0;  // the request whose outcome is awaited, 0 none; main thread only
  // Outcomes posted to the main thread hold it weakly: none reaches a
  // network client that is gone.
  std::shared_ptr<char> m_alive = std::make_shared<char>(0);
  platform::SocketHandler m_handler;
  std::unique_ptr<sockets::ClientSocket> m_pSocket;
  std::string m_strUser;
  std::string m_strPass;
  std::string m_strPassportId;
  std::string m_strHost;
  std::string m_strUrl;
  int m_nPort = 0;
  std::atomic<int> m_nMissedPong{0};
  std::atomic<int> m_nNetState{0};
  std::atomic<bool> m_bLogin{false};
  std::deque<QueuedPacket> m_queNetData;
  size_t m_maxQueued = 5000;
  std::atomic<bool> m_bOverflow{false};

  std::atomic<int> m_nRecvThreadId{-1};
  std::atomic<bool> m_bStopRecv{false};
  std::atomic<PassportFailure> m_passportFailure{kPassportUnreachable};
  std::mutex m_decodeLock;  // the decoder's reused buffer
  std::mutex m_requestLock;        // the two lists below
  struct WaitingRequest {
    int op;
    uint32_t sentMs;  // the program's clock when it was sent
  };
  std::vector<WaitingRequest> m_waitingOps;  // requests whose answer has not come
  std::vector<int> m_givenUpOps;   // requests the player was told had failed, unanswered
  std::unique_ptr<CPacketDecoder> m_decoder;
};
