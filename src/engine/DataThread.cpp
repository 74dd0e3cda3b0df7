/*
 * Runs resource requests through a queue. In immediate mode, or for exigence 1, PushBackDataObj
 * loads the request on the caller's thread and hands it straight back; otherwise it waits in the
 * incoming list until Process moves it to the pending one. Load picks the data set's creator by
 * kind and stores the result in the request's matching pointer, so the caller reads it from there.
 */
#include "engine/DataThread.h"

#include <algorithm>

#include "engine/GameDataSetX.h"
#include "engine/RenderDevice.h"
#include "engine/SoftCheck.h"

namespace {
// One value per thread, so setting an id on one thread leaves the others alone.
thread_local uint32_t t_resAppId = 0;
}  // namespace

void DataThreadSetAppID(uint32_t appId) { t_resAppId = appId; }
uint32_t DataThreadGetAppID() { return t_resAppId; }

void CDataThreadObj::Load() {
  CGameDataSetX* dataSet = g_pGameDataSet;
  // Without a data set the request stays unloaded and its result pointers are unchanged.
  if (IF_NOT(dataSet)) return;
  // A loading thread other than the main one needs its own GL context
  // before it can create textures; once made current it stays.
  if (const uint32_t slot = DataThreadGetAppID()) {
    SetThreadOpenGLContext(static_cast<int>(slot));
    // Clearing the id keeps later loads on this thread from making the context current again.
    DataThreadSetAppID(0);
  }
  switch (m_nKind) {
    case DATAOBJ_3DTEXTURE:
      m_pTexture = dataSet->CreateNew3DTexture(static_cast<uint32_t>(m_id), m_bShare, m_bClone);
      break;
    case DATAOBJ_3DEFFECT:
      m_pEffect = dataSet->CreateNew3DEffect(static_cast<uint32_t>(m_id), m_bShare, m_bClone);
      break;
    case DATAOBJ_3DOBJ:
      // The object's creator is also given the address of m_pMotion, so this kind can fill two
      // results.
      m_pObj = dataSet->CreateNew3DObj(static_cast<uint32_t>(m_id), &m_pMotion, m_bShare, m_bClone);
      break;
    case DATAOBJ_3DMOTION:
      m_pMotion = dataSet->CreateNew3DComponetMotion(m_id, m_strName.c_str(), m_bShare, m_bClone);
      break;
    case DATAOBJ_ANI:
      m_pAni = CreateNewAni(m_strFile.c_str(), m_strSection.c_str());
      break;
    case DATAOBJ_3DSCENE:
      m_pScene = dataSet->CreateNew3DScene(static_cast<uint32_t>(m_id));
      break;
    default:
      break;
  }
}

IDataThread* DataThreadCreateNew(uint32_t appId) { return new CDataThread(appId); }

void CDataThread::Release() {
  // No worker thread is ever started, so nothing can still be loading.
  for (auto* list : {&m_incoming, &m_pending, &m_finished}) {
    for (IDataObj* request : *list) request->DataThreadRelease();
    list->clear();
  }
  // The queue must come from new, and no member may be touched after this.
  delete this;
}

IDataObj* CDataThread::PushBackDataObj(IDataObj* request) {
  if (!request) return nullptr;
  // A request returned here enters no list: the caller has it back, Release will not free it, and
  // TestDataObjLoadStatus gives 0 for it.
  if (m_bImmediate || request->GetExigence() == 1) {
    request->Load();
    return request;
  }
  m_incoming.push_back(request);
  return nullptr;
}

bool CDataThread::Process() {
  if (m_bFree && !m_incoming.empty()) {
    CMyCsLock guard(m_pendingLock);
    m_pending.insert(m_pending.end(), m_incoming.begin(), m_incoming.end());
    m_incoming.clear();
  }
  CMyCsLock guard(m_finishedLock);
  return !m_finished.empty();
}

IDataObj* CDataThread::PopUpDataObj() {
  CMyCsLock guard(m_finishedLock);
  if (m_finished.empty()) return nullptr;
  IDataObj* request = m_finished.front();
  m_finished.pop_front();
  return request;
}

int CDataThread::TestDataObjLoadStatus(uint64_t id) {
  CMyCsLock guard(m_pendingLock);
  const auto has = [id](const std::deque<IDataObj*>& list) {
    return std::any_of(list.begin(), list.end(), [id](IDataObj* r) { return r->GetID() == id; });
  };
  if (has(m_incoming)) return 1;
  if (has(m_pending)) return 2;
  // Taken while the pending lock is still held; code that needs both must keep this order or risk
  // a deadlock.
  CMyCsLock finishedGuard(m_finishedLock);
  if (has(m_finished)) return 3;
  return 0;
}
