#pragma once
// The resource database's load queues. Every load is a request handed to a
// queue; a queue with its immediate flag on (the only way this program
// builds them) runs the request at once on the caller's thread, otherwise it
// keeps it in arrival order until a worker takes it and hands it back through
// the finished list.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/BaseFunc.h"

class CAni;
class K5DTexture;
class K5DEffect;
class K5DObj;
class K5DMotion;
class K5DScene;

// One load request.
class IDataObj {
 public:
  virtual uint64_t GetID() = 0;
  virtual void Load() = 0;
  virtual int GetExigence() = 0;
  // Deletes the request.
  virtual void DataThreadRelease() = 0;

 protected:
  virtual ~IDataObj() = default;
};

// Told when a queue's worker ends, on the worker's own thread.
class IThreadExitCallback {
 public:
  virtual void OnThreadExit() = 0;

 protected:
  virtual ~IThreadExitCallback() = default;
};

// What a request makes when loaded.
enum DATA_OBJ_KIND {
  DATAOBJ_3DTEXTURE = 0,
  DATAOBJ_3DEFFECT = 1,
  DATAOBJ_3DOBJ = 2,
  DATAOBJ_3DMOTION = 3,
  DATAOBJ_ANI = 4,
  DATAOBJ_3DSCENE = 5,
};

class CDataThreadObj : public IDataObj {
 public:
  CDataThreadObj(int kind, uint64_t id, int exigence) : m_nKind(kind), m_id(id), m_nExigence(exigence) {}

  uint64_t GetID() override { return m_id; }
  // Calls the creator of the request's kind and keeps its result.
  void Load() override;
  int GetExigence() override { return m_nExigence; }
  void DataThreadRelease() override { delete this; }

  int m_nKind;
  uint64_t m_id;
  int m_nExigence;
  std::string m_strName;     // motion set name
  std::string m_strFile;     // animation file
  std::string m_strSection;  // animation section
  bool m_bShare = true;
  bool m_bClone = false;

  K5DTexture* m_pTexture = nullptr;
  K5DEffect* m_pEffect = nullptr;
  K5DMotion* m_pMotion = nullptr;
  K5DObj* m_pObj = nullptr;
  K5DScene* m_pScene = nullptr;
  CAni* m_pAni = nullptr;
};

// A load queue.
class IDataThread {
 public:
  // Releases every request it still holds and the queue itself.
  virtual void Release() = 0;
  virtual void SetThreadPriority(int priority) = 0;
  virtual void SetImmediateExigence(bool immediate) = 0;
  // The first finished request, or null.
  virtual IDataObj* PopUpDataObj() = 0;
  // Loaded at once (and returned) when immediate or of exigence 1; else
  // queued, and null is returned.
  virtual IDataObj* PushBackDataObj(IDataObj* request) = 0;
  virtual bool IsFree() = 0;
  // Moves queued requests on to the worker; true when finished requests wait.
  virtual bool Process() = 0;
  // 1 queued, 2 waiting for the worker, 3 finished, 0 unknown.
  virtual int TestDataObjLoadStatus(uint64_t id) = 0;
  virtual void SetThreadExitCallback(IThreadExitCallback* callback) = 0;

 protected:
  virtual ~IDataThread() = default;
};

class CDataThread : public IDataThread {
 public:
  explicit CDataThread(uint32_t appId) : m_appId(appId) {}

  void Release() override;
  void SetThreadPriority(int) override {}
  void SetImmediateExigence(bool immediate) override { m_bImmediate = immediate; }
  IDataObj* PopUpDataObj() override;
  IDataObj* PushBackDataObj(IDataObj* request) override;
  bool IsFree() override { return m_bFree; }
  bool Process() override;
  int TestDataObjLoadStatus(uint64_t id) override;
  void SetThreadExitCallback(IThreadExitCallback* callback) override { m_pExitCallback = callback; }

 private:
  ~CDataThread() override = default;

  std::deque<IDataObj*> m_incoming;
  std::deque<IDataObj*> m_pending;
  std::deque<IDataObj*> m_finished;
  CMyCs m_pendingLock;
  CMyCs m_finishedLock;
  bool m_bFree = true;
  [[maybe_unused]] uint32_t m_appId;  // the GL context slot a worker would use
  IThreadExitCallback* m_pExitCallback = nullptr;
  bool m_bImmediate = true;
};

IDataThread* DataThreadCreateNew(uint32_t appId);

// The calling thread's resource application id (0 when never set): a
// non-zero id names the GL context slot a loading thread makes current
// before its first load.
void DataThreadSetAppID(uint32_t appId);
uint32_t DataThreadGetAppID();
