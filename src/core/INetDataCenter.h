#pragma once
// The network client as scenes and dialogs see it: requests out, replies in
// through the received-packet queue, login and passport. Operations that
// report success return 1, or 0 on failure.
#include <json/json.h>

#include <string>

class INetDataCenter {
 public:
  virtual int InitNetSokcet() = 0;
  virtual int Send(const char* data, unsigned long length) = 0;
  // 0 initial, 1 connected, 2 disconnected, 3 connect timed out.
  virtual void SetNetState(int state) = 0;
  // Connected and logged in.
  virtual bool IsConnected() = 0;
  // The entry of every request; goes through the request proxy.
  virtual int SendOP(int op, const char* text) = 0;
  virtual int SendOP_ToService(int op, const char* text) = 0;
  virtual int SendChatMsg(int type, const char* text1, const char* text2) = 0;
  // One game message body (flags byte and enciphered payload), or with
  // length 0 a plain JSON text ending at its zero byte (an HTTP result).
  virtual void pushNetData(const char* data, int length) = 0;
  virtual int append_NetData(Json::Value& value) = 0;
  // Copies the front reply (it stays queued); 0 and out untouched when empty.
  virtual int read_FrontNetData(Json::Value& out) = 0;
  virtual int remove_FrontNetData() = 0;
  virtual int Login(const char* user, const char* pass, char* unused) = 0;
  virtual int Login(const char* host, int port, const char* url) = 0;
  // Logs in again with the stored server and account (the lock box).
  virtual int Login() = 0;
  virtual int LoginOut() = 0;
  // Blocks until the passport service answered: 1 with a passport id.
  // Type 2 takes user as a platform id; any other type is by account.
  virtual int GetPassPortId(int type, const char* user, const char* pass) = 0;
  // The same request on a worker thread, so that frames go on while the
  // service takes its time: returns at once, 1 when the request started
  // (the request wait with it), 0 when it was not made (LastPassportFailure
  // says why). Its outcome reaches the received-packet queue on the main
  // thread, between frames: the reply as GetPassPortId queues it and, when
  // no passport was granted, a result of op kOpPassportFailed. A request
  // the wait's time-out gave up, or a newer request replaced, delivers
  // nothing.
  virtual int RequestPassPortId(int type, const char* user, const char* pass) = 0;
  // Why the last passport request gave no passport: the service could not
  // be reached or answered with an error status; it answered and refused
  // (no passport for that account); it answered with something that could
  // not be read as a passport reply; or it was not asked, its address being
  // plain http to another computer, which would carry the password readable
  // on the way.
  enum PassportFailure { kPassportUnreachable, kPassportRefused, kPassportPlainAddress, kPassportUnreadable };
  virtual PassportFailure LastPassportFailure() { return kPassportUnreachable; }
  virtual std::string GetUrl() = 0;
  // The player has been told that the requests still waiting for their
  // answers failed (the request time-out): a failed request stays failed,
  // and an answer that comes afterwards is dropped.
  virtual void GiveUpWaitingRequests() {}

 protected:
  virtual ~INetDataCenter() = default;
};

INetDataCenter* getNetDataCenter();

// Thread body that fetches the server list; its result is queued as op 999.
int GetServerListThread(void* unused);

// The pseudo op of a passport request that gave no passport (no game server
// sends it): {"op":998,"failure":N}, N an INetDataCenter::PassportFailure.
constexpr int kOpPassportFailed = 998;
