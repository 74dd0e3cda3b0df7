#pragma once
// Sits between every request and the network client, and between every
// decoded reply and the received-packet queue. It keeps the last own user
// record (op 202) and, with buffering on, answers an own-user request (op
// 201) from it for an hour; it can dump chosen replies to files. Nothing in
// the program switches buffering or dumps on; tests use the setters.
#include <json/json.h>

#include <string>
#include <vector>

class INetDataCenter;

class CNetServiceProxy {
 public:
  // center: where requests go and replies are queued; null means the
  // program's network client.
  explicit CNetServiceProxy(INetDataCenter* center = nullptr);
  ~CNetServiceProxy();
  CNetServiceProxy(const CNetServiceProxy&) = delete;
  CNetServiceProxy& operator=(const CNetServiceProxy&) = delete;

  int SendOP(int op, const char* text);
  void DoCheckBuffer(int op);
  // Receive thread (and HTTP workers): queues the reply and keeps what the
  // proxy follows.
  void Update_NetPkg(Json::Value& value);
  bool IsOpToFile(int op);
  // The dumps' folder below "Data"; only letters, digits, ".", "_" and "-"
  // are kept, and a name of "", "." or ".." switches dumps off.
  void SetSaveFolder(const std::string& folder);
  // Forgets the record and asks the server for a fresh one.
  void Refresh_PKG202();
  void ConsumeMoney(int unusedA, int unusedB);
  void UpdateSilver(int coins);
  // The login scene forgets the record whenever it becomes active.
  void Invalidate202();

  void SetUseBuffer(bool use);
  void AddOpToFile(int op);

 private:
  INetDataCenter* Center();
  void WriteDump(int op, const Json::Value& value);

  INetDataCenter* m_center;
  bool m_bUseBuffer = false;
  std::vector<int> m_vecOpToFile;
  std::string m_strSaveFolder;
  unsigned m_nProxyLock = 0;
  Json::Value m_json202;
  bool m_bValid202 = false;
  unsigned m_nTime202 = 0;
  unsigned m_nLife202 = 3600000;
};

CNetServiceProxy* GetNetServiceProxy();
