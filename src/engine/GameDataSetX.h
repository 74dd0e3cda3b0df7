#pragma once
// The resource database behind CGameDataSet: the animation cache with its
// life times, the two load queues and their request lists, the resource
// tables and configuration files, and the string table. The 3-D resources
// it would hand out have no loaders in this program yet: their getters and
// creators answer null.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/DataThread.h"
#include "engine/GameDataSet.h"
#include "engine/ResTables.h"
#include "engine/ResTextConfig.h"
#include "engine/StrRes.h"

class CGameDataSetX : public CGameDataSet, public IDataIcon, public IPhyLoadConfig, public IThreadExitCallback {
 public:
  CGameDataSetX();
  ~CGameDataSetX() override;

  bool Init(const char* path) override;
  bool InitStrRes() override;
  void Destroy() override;
  void Process() override;
  CAni* GetDataAni(const char* file, const char* section, int exigence, uint32_t keepMs) override;
  K5DObj* Get3DObj(uint32_t id, int exigence, uint32_t keepMs) override;
  K5DTexture* Get3DTexture(uint32_t id, int exigence, uint32_t keepMs) override;
  K5DEffect* Get3DEffect(uint32_t id, int exigence, uint32_t keepMs) override;
  K5DMotion* Get3DMotion(const char* name, uint64_t id, int exigence, uint32_t keepMs) override;
  RES_3DOBJ_INFO* Get3DObjInfo(uint32_t) override { return nullptr; }
  uint32_t Get3DTextureID(K5DTexture*) override { return 0; }
  K5DEffect* CreateNew3DEffect(uint32_t id, bool share, bool clone) override;
  const void* GetSound(uint32_t id) override;
  const char* GetVersionInfo() override { return GetStr(10426); }
  const char* Get3DMotionRes(const char* component, uint64_t motionId) override;
  const char* GetStr(uint32_t id) override;
  const SIMPLE_OBJ_INFO* Get3DSimpleObjInfo(uint32_t id) override;
  const SIMPLE_OBJ_INFO_EX* Get3DSimpleObjInfoEx(uint32_t id) override;
  const CMy3DEffectInfo* GetMy3DEffectInfo(const char* name) const override;
  CMy3DEffectInfo* GetMy3DEffectInfo(const char* name) override;
  void AddMy3DEffectInfo(const CMy3DEffectInfo* info) override;
  const RolePartInfo* GetRoleRartInfo(const char* component, uint32_t id) override;
  void* QueryInterface(int n) override;
  int GetEmotionIconInfoAmount() override;
  const char* GetEmotionIconInfo(int index) override;
  void BuildBin() override;
  uint32_t GetActionTransitionTime(uint32_t from, uint32_t to) override;
  void ImmediateExigence(uint32_t ms) override { m_bForceImmediate = ms != 0; }
  bool Reload(int flag, uint32_t flags) override;
  K5DScene* Get3DScene(uint32_t id, int exigence, uint32_t keepMs) override;
  void SetStr(uint32_t id, const char* text) override;
  const D3DMATERIAL* GetMaterial(const char* name) override;
  void OnResetDevice() override {}
  bool InitDBStrRes() override;
  bool IsInitSuccessfully() override { return m_pAniThread && m_p3DThread; }
  int GetRolePartConfig(const char** names, int max) override;
  int SynchronizeResource(int, int) override { return 4; }
  void SetResourceLifeCheckPeriod(uint32_t ms) override { m_dwLifeCheckPeriod = ms; }
  void ReloadGameEffectResource(const char*) override {}
  bool ReloadAniResource(const ANI_RES_DESC* desc) override;
  void Reload3DSimpleObjResource(uint32_t) override {}
  void ReloadRolePartResource(const ROLE_PART_RES_DESC*) override {}
  void ReloadRoleMotionResource(const ROLE_MOTION_RES_DESC*) override {}
  void Reload3DSceneResource(uint32_t) override {}
  CAni* GetIconAni(int index) override;
  bool IsDummyObj(const char* name) override;
  void OnThreadExit() override;

  // Levels of detail; selecting a level with reload asks again for every
  // live 3-D resource so that it is rebuilt from the new level's tables.
  bool AddResLodConfig(int level, const char* meshTable, const char* effectTable, const char* textureTable,
                       const char* customRolePart);
  bool SetCurrentResLod(int level, bool reload);
  bool IsImmediate(const char* section, int64_t id) const { return m_config.IsImmediate(section, id); }

  // The creators the load requests call. No 3-D resource can be made yet.
  K5DTexture* CreateNew3DTexture(uint32_t id, bool share, bool clone);
  K5DObj* CreateNew3DObj(uint32_t id, K5DMotion** motion, bool share, bool clone);
  K5DMotion* CreateNew3DComponetMotion(uint64_t id, const char* name, bool share, bool clone);
  K5DScene* CreateNew3DScene(uint32_t id);

  // For tests: the number of cached animation entries and whether one is
  // cached for (file, section).
  size_t AniCacheSize() const { return m_mapAni.size(); }
  bool HasAniEntry(const char* file, const char* section) const;
  CResTables& Tables() { return m_tables; }
  CResTextConfig& Config() { return m_config; }

 private:
  struct CAniRef {
    uint32_t key = 0;
    CAni* ani = nullptr;  // owned
    uint32_t lastUse = 0;
    uint32_t keep = 0;
    bool loaded = false;
  };

  // Reads tables from the resource pack while it is open.
  class PackSource : public IDBFileSource {
   public:
    uint32_t GetDBFileLenth(const char* name) override;
    bool LoadDBFile(const char* name, void* buffer, uint32_t size) override;
  };

  bool OpenResPack();
  // Hands the waiting animation requests to their queue and stores every
  // finished load. False when there was nothing to hand or collect.
  bool FlushAniRequests();
  void GetDataThreadObjResult(IDataObj* request);
  void ReleaseAniEntry(CAniRef& entry);
  void DropAllAnimations();

  std::map<uint32_t, CAniRef> m_mapAni;
  uint32_t m_dwDefaultKeep[5] = {30000, 30000, 30000, 30000, 30000};
  uint32_t m_dwLifeCheckPeriod = 30000;
  uint32_t m_dwLastLifeCheck = 0;
  bool m_bLifeCheckStarted = false;
  bool m_bForceImmediate = true;

  IDataThread* m_p3DThread = nullptr;   // queue 1
  IDataThread* m_pAniThread = nullptr;  // queue 2
  std::vector<CDataThreadObj*> m_vec3DRequests;
  std::vector<CDataThreadObj*> m_vecAniRequests;

  std::string m_strResourceFolder;
  PackSource m_packSource;
  CResTables m_tables{m_packSource};
  CResTextConfig m_config;
  CStrRes m_strRes;
};

// The database once GameDataSetQuery made it; null before.
extern CGameDataSetX* g_pGameDataSet;

// TwoStr2ID: h = h * 33 + byte over the file name's bytes, then the
// section's, modulo 2^32 (the animation cache's key).
uint32_t TwoStr2ID(const char* file, const char* section);

// A new animation from an .ani file's section; null (logged) when it
// cannot be built or a name is missing.
CAni* CreateNewAni(const char* file, const char* section);
