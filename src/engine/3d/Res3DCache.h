#pragma once
// The resource database's 3-D caches: textures, models, motions, effects
// and scenes handed out by id, loaded through load queue 1, shared by file
// name with reference counts and dropped by the life check, a reload or a
// reload of one resource. Motions are grouped by motion set name and keyed
// by a 64-bit id. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/3d/Res3DNameDB.h"

class CDataThreadObj;
class CResTables;
class CResTextConfig;
class IDataThread;
class IPhyLoadConfig;
class K5DEffect;
class K5DMotion;
class K5DObj;
class K5DScene;
class K5DTexture;

template <typename T>
struct Res3DEntry {
  uint64_t id = 0;
  T* object = nullptr;  // null while its load waits or after it failed
  uint32_t lastUse = 0;  // TimeGetTime() ms
  uint32_t keep = 0;     // ms; 0: the kind's default; 0xFFFFFFFF: forever
  bool loaded = false;
};

// A model cache entry, as Get3DObjInfo hands it out.
struct RES_3DOBJ_INFO : Res3DEntry<K5DObj> {};

// Indices of the database's default keep times.
enum RES3D_KEEP { KEEP_MESH = 0, KEEP_MOTION = 1, KEEP_TEXTURE = 2, KEEP_EFFECT = 3, KEEP_SCENE = 4 };

class CRes3DCache {
 public:
  // Everything given stays the database's; the flag, the queue and the
  // keep times are read at each use.
  CRes3DCache(CResTables& tables, const CResTextConfig& config, IPhyLoadConfig* phyConfig,
              const bool& forceImmediate, IDataThread* const& queue, const uint32_t (&defaultKeep)[5]);
  ~CRes3DCache();
  CRes3DCache(const CRes3DCache&) = delete;
  CRes3DCache& operator=(const CRes3DCache&) = delete;

  // exigence 1 loads at once, 0 queues (unless the id is in the immediate
  // list of its kind), 3 queues always; the force-immediate flag makes 0
  // act as 1. What the cache holds is returned, null while it loads.
  K5DTexture* GetTexture(uint32_t id, int exigence, uint32_t keepMs);
  K5DEffect* GetEffect(uint32_t id, int exigence, uint32_t keepMs);
  K5DObj* GetObj(uint32_t id, int exigence, uint32_t keepMs);
  K5DMotion* GetMotion(const char* name, uint64_t id, int exigence, uint32_t keepMs);
  K5DScene* GetScene(uint32_t id, int exigence, uint32_t keepMs);
  // The model entry (its last use touched), or null.
  RES_3DOBJ_INFO* GetObjInfo(uint32_t id);

  // The creators load requests call: the file of the id in the current
  // level's table, shared by file name (share), or a private copy (clone).
  K5DTexture* CreateTexture(uint32_t id, bool share, bool clone);
  K5DEffect* CreateEffect(uint32_t id, bool share, bool clone);
  K5DObj* CreateObj(uint32_t id, K5DMotion** motion, bool share, bool clone);
  K5DMotion* CreateMotion(uint64_t id, const char* name, bool share, bool clone);
  K5DScene* CreateScene(uint32_t id);

  // One reference less; the object is released with its last.
  void ReleaseTextureReference(K5DTexture* texture);
  void ReleaseEffectReference(K5DEffect* effect);
  void ReleaseMeshReference(K5DObj* obj);
  // A motion a model still plays is kept (logged) and released once free.
  void ReleaseMotionReference(K5DMotion* motion);
  void Release3DSceneReference(K5DScene* scene);

  // Stores the result of a finished 3-D request and deletes the request;
  // false (request untouched) for another kind.
  bool TakeResult(CDataThreadObj* request);
  // Hands the queued requests to queue 1 and stores what it finished; false
  // when there was nothing to hand or collect.
  bool FlushRequests();
  void ForgetQueuedRequests();
  // Drops every entry whose keep time ran out (motions, models, textures,
  // effects, scenes) and releases locked motions that became free.
  void Sweep(uint32_t now);
  // Every model entry counts as used now.
  void OnResetDevice(uint32_t now);
  // The 3-D bits of a reload, in the order 0x001 textures, 0x004 effects,
  // 0x002 models, 0x008 motions, 0x800 scenes.
  void DropKinds(uint32_t flags);
  // Asks again, as clones, for every resource held, so that it is rebuilt
  // from the tables of a newly selected level.
  void RequestLiveAgain();

  // The reload-by-resource calls.
  void DropEffectResource(const char* name);
  void DropSimpleObjResource(uint32_t id);
  void DropRolePartResource(const char* component, uint32_t id);
  void DropRoleMotionResource(const char* component, uint64_t id);
  void DropSceneResource(uint32_t id);

  void Destroy();

  // For tests and statistics.
  size_t CachedTextures() const { return m_textures.size(); }
  size_t CachedEffects() const { return m_effects.size(); }
  size_t CachedObjs() const { return m_objs.size(); }
  size_t CachedMotions() const;
  size_t CachedScenes() const { return m_scenes.size(); }
  size_t QueuedRequests() const { return m_requests.size(); }
  size_t LiveObjects() const;
  size_t LockedMotionsWaiting() const { return m_lockedMotions.size(); }
  int ReferencesOf(K5DTexture* t) const { return m_textureNames.References(t); }
  int ReferencesOf(K5DEffect* e) const { return m_effectNames.References(e); }
  int ReferencesOf(K5DObj* o) const { return m_meshNames.References(o); }
  int ReferencesOf(K5DMotion* m) const { return m_motionNames.References(m); }
  int ReferencesOf(K5DScene* s) const { return m_sceneNames.References(s); }

 private:
  template <typename T, typename Entry>
  T* Get(std::map<uint64_t, Entry>& cache, int kind, const char* section, const std::string& name, uint64_t id,
         int exigence, uint32_t keepMs, bool raiseKeepOnly);
  template <typename T, typename Entry>
  void Sweep(std::map<uint64_t, Entry>& cache, uint32_t defaultKeep, uint32_t now);
  template <typename T, typename Entry>
  void Keep(std::map<uint64_t, Entry>* cache, uint64_t id, T* object, bool rebuild);
  template <typename T, typename Entry>
  void DropEntry(std::map<uint64_t, Entry>& cache, uint64_t id);
  template <typename T, typename Entry>
  void DropAll(std::map<uint64_t, Entry>& cache);
  void Release(K5DTexture* t) { ReleaseTextureReference(t); }
  void Release(K5DEffect* e) { ReleaseEffectReference(e); }
  void Release(K5DObj* o) { ReleaseMeshReference(o); }
  void Release(K5DMotion* m) { ReleaseMotionReference(m); }
  void Release(K5DScene* s) { Release3DSceneReference(s); }
  void ReleaseFreedLockedMotions();
  // The model and texture entries of up to four parts.
  void DropParts(uint32_t count, const uint32_t* meshes, const uint32_t* textures);
  // Loads a request at once through queue 1 and stores its result.
  void LoadNow(CDataThreadObj* request);
  void AskAgain(int kind, uint64_t id, const std::string& name, int exigence);

  CResTables& m_tables;
  const CResTextConfig& m_config;
  IPhyLoadConfig* m_phyConfig;
  const bool& m_forceImmediate;
  IDataThread* const& m_queue;
  const uint32_t (&m_defaultKeep)[5];

  std::map<uint64_t, Res3DEntry<K5DTexture>> m_textures;
  std::map<uint64_t, Res3DEntry<K5DEffect>> m_effects;
  std::map<uint64_t, RES_3DOBJ_INFO> m_objs;
  std::map<std::string, std::map<uint64_t, Res3DEntry<K5DMotion>>> m_motions;  // by motion set
  std::map<uint64_t, Res3DEntry<K5DScene>> m_scenes;

  CRes3DNameDB<K5DTexture> m_textureNames{"Fail to find K5DTexture in m_mapResTextureNameDB when release!"};
  CRes3DNameDB<K5DEffect> m_effectNames{"Fail to find K5DEffect in m_mapResEffectNameDB when release!"};
  CRes3DNameDB<K5DObj> m_meshNames{"Fail to find K5DObj in m_mapResMeshNameDB when release!"};
  CRes3DNameDB<K5DMotion> m_motionNames{"Fail to find K5DMotion in m_mapResMotionNameDB when release!"};
  CRes3DNameDB<K5DScene> m_sceneNames{"Fail to find K5DScene in m_mapRes3DSceneNameDB when release!"};

  std::vector<CDataThreadObj*> m_requests;  // waiting to be handed to queue 1
  std::vector<K5DMotion*> m_lockedMotions;  // last references of motions still played
};
