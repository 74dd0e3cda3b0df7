/*
 * Hands out 3-D resources from maps keyed by id, creating an entry at the first request and
 * filling it when the load finishes. A request either goes to the load queue at once or waits in
 * m_requests until FlushRequests hands it over; both ways end in TakeResult, which stores or
 * releases the object. The Create methods turn an id into a file name and share objects by that
 * name, so an entry holds one reference, not the object itself. Dropping an entry returns that
 * reference through Release, where a motion still being played is set aside and tried again later.
 */
#include "engine/3d/Res3DCache.h"

#include <algorithm>

#include "engine/3d/K5DEffect.h"
#include "engine/3d/K5DMotion.h"
#include "engine/3d/K5DObj.h"
#include "engine/3d/K5DScene.h"
#include "engine/3d/K5DTexture.h"
#include "engine/DataThread.h"
#include "engine/GameDataSet.h"
#include "engine/ResTables.h"
#include "engine/ResTextConfig.h"

namespace {

// How long a request for a resource still loading waits for it.
constexpr uint32_t kImmediateWaitMs = 2999;

template <typename T, typename Make>
T* CreateShared(CRes3DNameDB<T>& names, const char* file, bool share, bool clone, const char* kind, Make make) {
  // Without share the file counts as unknown, so a new private object is made even if a shared one
  // exists. With share and clone both set, the first object of a file becomes the shared one and
  // later ones are private copies.
  const bool known = share && names.Has(file);
  if (known && !clone) return names.Share(file);
  // A new object is shared from now on; a copy of a shared one stays private.
  T* object = make(file);
  // Nothing is entered for a failed creation, so the next call for the file tries again.
  if (!object) {
    LogMsg("create %s [%s] failed.", kind, file);
    return nullptr;
  }
  names.Enter(file, object, share && !known);
  return object;
}

}  // namespace

CRes3DCache::CRes3DCache(CResTables& tables, const CResTextConfig& config, IPhyLoadConfig* phyConfig,
                         const bool& forceImmediate, IDataThread* const& queue, const uint32_t (&defaultKeep)[5])
    : m_tables(tables),
      m_config(config),
      m_phyConfig(phyConfig),
      m_forceImmediate(forceImmediate),
      m_queue(queue),
      m_defaultKeep(defaultKeep) {}

CRes3DCache::~CRes3DCache() { Destroy(); }

template <typename T, typename Entry>
T* CRes3DCache::Get(std::map<uint64_t, Entry>& cache, int kind, const char* section, const std::string& name,
                    uint64_t id, int exigence, uint32_t keepMs, bool raiseKeepOnly) {
  const uint32_t now = TimeGetTime();
  // The force-immediate flag overrides everything but EXIGENCE_FORCE_QUEUED, which stays queued
  // here and again below.
  int effective = m_forceImmediate && exigence != EXIGENCE_FORCE_QUEUED ? EXIGENCE_IMMEDIATE : exigence;
  const auto hit = cache.find(id);
  if (hit != cache.end()) {
    Entry& entry = hit->second;
    // Even a request that gets null back renews the entry, so one that is asked for regularly is
    // not swept while its load waits.
    entry.lastUse = now;
    if (entry.object || effective != EXIGENCE_IMMEDIATE) {
      // Motions only ever lengthen their keep time: at 5000, a request with 2000 leaves 5000. The
      // other kinds take the latest value, here 2000.
      entry.keep = raiseKeepOnly ? std::max(entry.keep, keepMs) : keepMs;
    }
    if (effective == EXIGENCE_IMMEDIATE) {
      // A failed load also sets loaded, so the loop ends for it too. The reference to the entry
      // stays valid meanwhile, because storing results neither erases entries nor moves map nodes.
      while (!entry.loaded && TimeGetTime() - now <= kImmediateWaitMs) {
        if (!FlushRequests()) break;  // nothing left that could load it
      }
    }
    return entry.object;
  }

  // The immediate list can promote a queued request, but it is not consulted for a forced queued
  // one.
  if (exigence == EXIGENCE_FORCE_QUEUED) {
    effective = EXIGENCE_QUEUED;
  } else if (m_config.IsImmediate(section, static_cast<int64_t>(id))) {
    effective = EXIGENCE_IMMEDIATE;
  }
  // The entry has to exist before the load starts, since Keep releases a result whose id it cannot
  // find. If the load fails, the entry stays with a null object, and later requests get null
  // without a new load until it is dropped.
  Entry& entry = cache[id];
  entry.id = id;
  entry.lastUse = now;
  entry.keep = keepMs;
  auto* request = new CDataThreadObj(kind, id, effective);
  request->m_strName = name;
  if (effective == EXIGENCE_IMMEDIATE) {
    LoadNow(request);
  } else {
    m_requests.push_back(request);
  }
  // An immediate load has filled the entry by now if the queue returned it at once; a queued one
  // still gives null.
  return entry.object;
}

void CRes3DCache::LoadNow(CDataThreadObj* request) {
  if (!m_queue) {
    // Kept as a failed load, so later requests answer at once.
    LogMsg("3-D load of %llu: the resource database did not start", static_cast<unsigned long long>(request->m_id));
    TakeResult(request);
    return;
  }
  // A returned object is a finished request. On null the request stays with the queue, and
  // FlushRequests collects it later.
  IDataObj* loaded = m_queue->PushBackDataObj(request);
  if (loaded) TakeResult(static_cast<CDataThreadObj*>(loaded));
}

K5DTexture* CRes3DCache::GetTexture(uint32_t id, int exigence, uint32_t keepMs) {
  return Get<K5DTexture>(m_textures, DATAOBJ_3DTEXTURE, "texture", "", id, exigence, keepMs, false);
}

K5DEffect* CRes3DCache::GetEffect(uint32_t id, int exigence, uint32_t keepMs) {
  return Get<K5DEffect>(m_effects, DATAOBJ_3DEFFECT, "effect", "", id, exigence, keepMs, false);
}

K5DObj* CRes3DCache::GetObj(uint32_t id, int exigence, uint32_t keepMs) {
  return Get<K5DObj>(m_objs, DATAOBJ_3DOBJ, "mesh", "", id, exigence, keepMs, false);
}

K5DMotion* CRes3DCache::GetMotion(const char* name, uint64_t id, int exigence, uint32_t keepMs) {
  const std::string set = name ? name : "";
  // The set name does three jobs: it picks the inner map, serves as the section of the immediate
  // list, and travels in the request so that TakeResult finds the map again. A null name becomes
  // the empty set name.
  return Get<K5DMotion>(m_motions[set], DATAOBJ_3DMOTION, set.c_str(), set, id, exigence, keepMs, true);
}

K5DScene* CRes3DCache::GetScene(uint32_t id, int exigence, uint32_t keepMs) {
  return Get<K5DScene>(m_scenes, DATAOBJ_3DSCENE, "scene", "", id, exigence, keepMs, false);
}

RES_3DOBJ_INFO* CRes3DCache::GetObjInfo(uint32_t id) {
  const auto it = m_objs.find(id);
  if (it == m_objs.end()) return nullptr;
  it->second.lastUse = TimeGetTime();
  // The pointer is good only until the entry is erased by a sweep or a drop, and its object may
  // still be null.
  return &it->second;
}

K5DTexture* CRes3DCache::CreateTexture(uint32_t id, bool share, bool clone) {
  const char* file = m_tables.FindLodTexture(id);
  if (!file) {
    LogMsg("texture [%u] not found!", id);
    return nullptr;
  }
  return CreateShared(m_textureNames, file, share, clone, "texture", [](const char* f) { return TextureCreate(f); });
}

K5DEffect* CRes3DCache::CreateEffect(uint32_t id, bool share, bool clone) {
  const char* file = m_tables.FindLodEffect(id);
  if (!file) {
    LogMsg("effect [%u] not found!", id);
    return nullptr;
  }
  return CreateShared(m_effectNames, file, share, clone, "effect", [](const char* f) { return EffectCreate(f); });
}

K5DObj* CRes3DCache::CreateObj(uint32_t id, K5DMotion** motion, bool share, bool clone) {
  // Cleared before the lookup, so that the failure paths leave null as well; nothing below sets
  // it.
  if (motion) *motion = nullptr;
  const char* file = m_tables.FindLodObj(id);
  if (!file) {
    LogMsg("mesh [%u] not found!", id);
    return nullptr;
  }
  // A model made here takes the face properties its table names.
  const auto properties = m_tables.ObjProps().find(id);
  const char* propertyFile = properties != m_tables.ObjProps().end() ? properties->second : nullptr;
  IPhyLoadConfig* config = m_phyConfig;
  // The face properties are applied inside the maker, so they are read only when the file is
  // really loaded. A request answered with the shared model gets it as it already is.
  return CreateShared(m_meshNames, file, share, clone, "mesh", [config, propertyFile](const char* f) {
    K5DObj* obj = MeshCreate(f, config);
    if (obj && propertyFile) obj->LoadPhyFaceProperty(f, propertyFile);
    return obj;
  });
}

K5DMotion* CRes3DCache::CreateMotion(uint64_t id, const char* name, bool share, bool clone) {
  const char* file = m_tables.Get3DMotionRes(name, id);
  if (!file) {
    LogMsg("motion [%llu] not found!", static_cast<unsigned long long>(id));
    return nullptr;
  }
  const CResTextConfig& config = m_config;
  return CreateShared(m_motionNames, file, share, clone, "motion",
                      [&config](const char* f) { return MotionCreate(f, config.IsBufferMotion(f)); });
}

K5DScene* CRes3DCache::CreateScene(uint32_t id) {
  const auto it = m_tables.Scenes().find(id);
  if (it == m_tables.Scenes().end()) {
    LogMsg("scene [%u] not found!", id);
    return nullptr;
  }
  // Scenes are always shared and never cloned, so asking for a known file just adds a reference.
  return CreateShared(m_sceneNames, it->second, true, false, "scene", [](const char* f) { return Scene3DCreate(f); });
}

void CRes3DCache::ReleaseTextureReference(K5DTexture* texture) { m_textureNames.Release(texture); }
void CRes3DCache::ReleaseEffectReference(K5DEffect* effect) { m_effectNames.Release(effect); }
void CRes3DCache::ReleaseMeshReference(K5DObj* obj) { m_meshNames.Release(obj); }
void CRes3DCache::Release3DSceneReference(K5DScene* scene) { m_sceneNames.Release(scene); }

void CRes3DCache::ReleaseMotionReference(K5DMotion* motion) {
  if (!motion) return;
  // Freeing it would leave the model playing it with freed keys.
  if (motion->IsLifeLocked() && m_motionNames.References(motion) == 1) {
    LogMsg("Release 3DMotion when locked!");
    // The reference set aside still counts, so the motion stays findable by file name and can be
    // shared again. It then has two references, and returning the one set aside does not free it.
    // Listing it once keeps that reference from being returned twice.
    if (std::find(m_lockedMotions.begin(), m_lockedMotions.end(), motion) == m_lockedMotions.end()) {
      m_lockedMotions.push_back(motion);
    }
    return;
  }
  m_motionNames.Release(motion);
}

void CRes3DCache::ReleaseFreedLockedMotions() {
  std::vector<K5DMotion*> waiting;
  // The list is emptied first because ReleaseMotionReference puts motions that are still locked
  // back into it, which would upset a loop running over the member itself.
  waiting.swap(m_lockedMotions);
  for (K5DMotion* motion : waiting) ReleaseMotionReference(motion);
}

// A finished load goes into its entry; it is released when the entry is
// gone or already holds one, unless it rebuilds the one held, which it
// replaces.
template <typename T, typename Entry>
void CRes3DCache::Keep(std::map<uint64_t, Entry>* cache, uint64_t id, T* object, bool rebuild) {
  T* dropped = object;
  const auto it = cache ? cache->find(id) : typename std::map<uint64_t, Entry>::iterator();
  // An empty entry accepts any result, even null, which marks the load as failed. A filled entry
  // accepts only a rebuild that produced an object, so a failed rebuild leaves the old object in
  // use.
  if (cache && it != cache->end() && (!it->second.object || (rebuild && object))) {
    Entry& entry = it->second;
    // The old object is released only after the new one is in place. If a rebuild returns the same
    // shared object, this gives back the extra reference and the entry keeps its own.
    dropped = entry.object;
    entry.object = object;
    entry.loaded = true;
    // The keep time starts when the load finishes, so a long wait in the queue does not use it up.
    entry.lastUse = TimeGetTime();
  }
  if (dropped) Release(dropped);
}

bool CRes3DCache::TakeResult(CDataThreadObj* request) {
  // On a finished request m_bClone means that it came from AskAgain and may replace what the entry
  // holds.
  const bool rebuild = request->m_bClone;
  const uint64_t id = request->m_id;
  switch (request->m_nKind) {
    case DATAOBJ_3DTEXTURE:
      Keep(&m_textures, id, request->m_pTexture, rebuild);
      break;
    case DATAOBJ_3DEFFECT:
      Keep(&m_effects, id, request->m_pEffect, rebuild);
      break;
    case DATAOBJ_3DOBJ:
      Keep(&m_objs, id, request->m_pObj, rebuild);
      // The caches do not store a motion that arrives with a model, so its reference is given back
      // here.
      if (request->m_pMotion) Release(request->m_pMotion);
      break;
    case DATAOBJ_3DMOTION: {
      // The whole set may have been dropped while the load ran. Keep then gets a null cache and
      // releases the motion.
      const auto set = m_motions.find(request->m_strName);
      Keep(set != m_motions.end() ? &set->second : nullptr, id, request->m_pMotion, rebuild);
      break;
    }
    case DATAOBJ_3DSCENE:
      Keep(&m_scenes, id, request->m_pScene, rebuild);
      break;
    default:
      return false;
  }
  // The request is deleted last because its id, name and object are read above. On the false path
  // it stays with the caller.
  request->DataThreadRelease();
  return true;
}

bool CRes3DCache::FlushRequests() {
  if (!m_queue) return false;
  std::vector<CDataThreadObj*> requests;
  // Taking the list first means that a request added during the loop waits for the next flush
  // instead of disturbing the iteration.
  requests.swap(m_requests);
  bool progress = !requests.empty();
  for (CDataThreadObj* request : requests) {
    if (IDataObj* loaded = m_queue->PushBackDataObj(request)) TakeResult(static_cast<CDataThreadObj*>(loaded));
  }
  while (m_queue->Process()) {
    IDataObj* finished = m_queue->PopUpDataObj();
    if (!finished) break;
    // Finished objects of other kinds are discarded here, so the queue must not carry results that
    // someone else expects to collect.
    if (!TakeResult(static_cast<CDataThreadObj*>(finished))) finished->DataThreadRelease();
    progress = true;
  }
  return progress;
}

// Covers only requests not yet handed over; those already in the queue come back through
// FlushRequests.
void CRes3DCache::ForgetQueuedRequests() {
  for (CDataThreadObj* request : m_requests) request->DataThreadRelease();
  m_requests.clear();
}

template <typename T, typename Entry>
void CRes3DCache::Sweep(std::map<uint64_t, Entry>& cache, uint32_t defaultKeep, uint32_t now) {
  for (auto it = cache.begin(); it != cache.end();) {
    const Entry& entry = it->second;
    // The default is filled in before the test for kKeepForever, so a kind's default can mean
    // forever too. The difference is unsigned: a last use at 0xFFFFFF00 and now at 0x100 give 512
    // ms. An entry exactly as old as its keep time stays.
    const uint32_t keep = entry.keep ? entry.keep : defaultKeep;
    // Time since the last use, so the clock's wrap neither keeps nor drops
    // an entry by mistake.
    if (keep != kKeepForever && now - entry.lastUse > keep) {
      if (entry.object) Release(entry.object);
      // Erase returns the following entry, so the loop steps forward by itself only when it keeps
      // one.
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

// The time given must come from TimeGetTime and not lie before an entry's last use. One
// millisecond too early would count as 0xFFFFFFFF ms of disuse and drop the entry.
void CRes3DCache::Sweep(uint32_t now) {
  ReleaseFreedLockedMotions();
  for (auto& set : m_motions) Sweep<K5DMotion>(set.second, m_defaultKeep[KEEP_MOTION], now);
  Sweep<K5DObj>(m_objs, m_defaultKeep[KEEP_MESH], now);
  Sweep<K5DTexture>(m_textures, m_defaultKeep[KEEP_TEXTURE], now);
  Sweep<K5DEffect>(m_effects, m_defaultKeep[KEEP_EFFECT], now);
  Sweep<K5DScene>(m_scenes, m_defaultKeep[KEEP_SCENE], now);
}

void CRes3DCache::OnResetDevice(uint32_t now) {
  for (auto& entry : m_objs) entry.second.lastUse = now;
}

template <typename T, typename Entry>
void CRes3DCache::DropEntry(std::map<uint64_t, Entry>& cache, uint64_t id) {
  const auto it = cache.find(id);
  if (it == cache.end()) return;
  // This gives back the cache's reference only; an object that others still hold lives on without
  // an entry.
  if (it->second.object) Release(it->second.object);
  cache.erase(it);
}

template <typename T, typename Entry>
void CRes3DCache::DropAll(std::map<uint64_t, Entry>& cache) {
  for (auto& entry : cache) {
    if (entry.second.object) Release(entry.second.object);
  }
  cache.clear();
}

// The bits combine, so 0x00A drops models and then motions. With models going first, a motion
// whose lock ends with its model can be freed in the same call.
void CRes3DCache::DropKinds(uint32_t flags) {
  if (flags & 0x001) DropAll<K5DTexture>(m_textures);
  if (flags & 0x004) DropAll<K5DEffect>(m_effects);
  if (flags & 0x002) DropAll<K5DObj>(m_objs);
  if (flags & 0x008) {
    ReleaseFreedLockedMotions();
    for (auto& set : m_motions) DropAll<K5DMotion>(set.second);
    // The sets go as well, unlike in a sweep, which may leave empty ones behind.
    m_motions.clear();
    bool skeletons = false;
    // What m_motionNames still lists here is held elsewhere or set aside as locked, and only those
    // motions are asked for a skeleton.
    m_motionNames.ForEach([&skeletons](K5DMotion* motion) { skeletons = skeletons || motion->GetSkeleton(); });
    if (skeletons) DebugMsg("Skeleton should be all destroied after all motion destroied!");
  }
  if (flags & 0x800) DropAll<K5DScene>(m_scenes);
}

void CRes3DCache::AskAgain(int kind, uint64_t id, const std::string& name, int exigence) {
  auto* request = new CDataThreadObj(kind, id, exigence);
  request->m_strName = name;
  // Without this mark Keep would find the entry filled and release the rebuilt object instead of
  // the old one.
  request->m_bClone = true;
  m_requests.push_back(request);
}

// Entries whose load is waiting or has failed are passed over. The held objects stay in use until
// their replacements arrive.
void CRes3DCache::RequestLiveAgain() {
  for (const auto& e : m_textures) {
    if (e.second.object) AskAgain(DATAOBJ_3DTEXTURE, e.first, "", EXIGENCE_QUEUED);
  }
  for (const auto& e : m_effects) {
    if (e.second.object) AskAgain(DATAOBJ_3DEFFECT, e.first, "", EXIGENCE_QUEUED);
  }
  // Models and motions ask for immediate loading, yet they too wait in m_requests until the next
  // FlushRequests.
  for (const auto& e : m_objs) {
    if (e.second.object) AskAgain(DATAOBJ_3DOBJ, e.first, "", EXIGENCE_IMMEDIATE);
  }
  for (const auto& set : m_motions) {
    for (const auto& e : set.second) {
      if (e.second.object) AskAgain(DATAOBJ_3DMOTION, e.first, set.first, EXIGENCE_IMMEDIATE);
    }
  }
}

void CRes3DCache::DropEffectResource(const char* name) {
  const CMy3DEffectInfo* info = m_tables.GetMy3DEffectInfo(name);
  if (!info) return;
  // Each part names an effect and the texture it is drawn with.
  const uint32_t parts = std::min<uint32_t>(info->dwPartCount, kMaxEffectParts);
  for (uint32_t i = 0; i < parts; ++i) {
    // When two parts name the same id, the second call finds no entry and returns, so the
    // reference is given back just once.
    DropEntry<K5DEffect>(m_effects, info->dwPartID[i]);
    DropEntry<K5DTexture>(m_textures, info->dwPartValue[i]);
  }
}

void CRes3DCache::DropParts(uint32_t count, const uint32_t* meshes, const uint32_t* textures) {
  // The count comes from the tables and is capped at kMaxRoleParts, so a larger one cannot lead
  // the loop past that many ids in either array.
  const uint32_t parts = std::min<uint32_t>(count, kMaxRoleParts);
  for (uint32_t i = 0; i < parts; ++i) {
    DropEntry<K5DObj>(m_objs, meshes[i]);
    DropEntry<K5DTexture>(m_textures, textures[i]);
  }
}

void CRes3DCache::DropSimpleObjResource(uint32_t id) {
  if (const SIMPLE_OBJ_INFO* info = m_tables.Get3DSimpleObjInfo(id)) {
    DropParts(info->dwPartCount, info->dwMeshID, info->dwTextureID);
  }
}

void CRes3DCache::DropRolePartResource(const char* component, uint32_t id) {
  if (const RolePartInfo* info = m_tables.GetRoleRartInfo(component, id)) {
    DropParts(info->dwPartCount, info->dwMeshID, info->dwTextureID);
  }
}

void CRes3DCache::DropRoleMotionResource(const char* component, uint64_t id) {
  // Using find avoids creating an empty set for an unknown name; null stands for the empty name,
  // as in GetMotion.
  const auto set = m_motions.find(component ? component : "");
  if (set != m_motions.end()) DropEntry<K5DMotion>(set->second, id);
}

void CRes3DCache::DropSceneResource(uint32_t id) { DropEntry<K5DScene>(m_scenes, id); }

void CRes3DCache::Destroy() {
  // Requests not yet handed over are dropped first, as no entry will be left to take their
  // results.
  ForgetQueuedRequests();
  DropKinds(0x001 | 0x004 | 0x002 | 0x008 | 0x800);
  // A motion still played stays with the model that plays it.
  ReleaseFreedLockedMotions();
}

// Entries count whether or not they hold an object, so waiting and failed loads are included.
size_t CRes3DCache::CachedMotions() const {
  size_t n = 0;
  for (const auto& set : m_motions) n += set.second.size();
  return n;
}

// Counts distinct objects, not references, and includes private copies and objects whose cache
// entry is already gone.
size_t CRes3DCache::LiveObjects() const {
  return m_textureNames.Size() + m_effectNames.Size() + m_meshNames.Size() + m_motionNames.Size() +
         m_sceneNames.Size();
}
