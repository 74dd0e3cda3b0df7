#pragma once
// CGameDataSet: the engine's resource database. One object, reached through
// GameDataSetQuery(), opens the resource tables and the packages at
// start-up, hands out frame animations by (file, section) and the 3-D
// layer's resources by id, and caches what it hands out with a time-based
// life check. The game uses Init, GetDataAni and GetVersionInfo.
#include <cstdint>

#include "engine/3d/IPhyLoadConfig.h"
#include "engine/D3DMath.h"
#include "engine/ResTables.h"

class CAni;
class K5DTexture;
class K5DEffect;
class K5DObj;
class K5DMotion;
class K5DScene;

// Supplies the emotion-icon animations that text measuring stands in for
// "#nn" escapes.
class IDataIcon {
 public:
  virtual CAni* GetIconAni(int index) = 0;

 protected:
  virtual ~IDataIcon() = default;
};

// Request urgency: load now and return the result; queue the load and
// return what the cache has; queue even where the load would be immediate.
enum DATA_EXIGENCE {
  EXIGENCE_QUEUED = 0,
  EXIGENCE_IMMEDIATE = 1,
  EXIGENCE_FORCE_QUEUED = 3,
};

// A cached resource kept until the program ends.
constexpr uint32_t kKeepForever = 0xFFFFFFFF;

// Names an animation (file and section) for ReloadAniResource.
struct ANI_RES_DESC {
  const char* file;
  const char* section;
};
// Names a role part's mesh entry, and a role motion.
struct ROLE_PART_RES_DESC {
  const char* component;
  uint32_t id;
};
struct ROLE_MOTION_RES_DESC {
  const char* component;
  uint64_t id;
};

// A cached 3-D resource as the mesh cache keeps it.
struct RES_3DOBJ_INFO;

class CGameDataSet {
 public:
  virtual bool Init(const char* path) = 0;
  virtual bool InitStrRes() = 0;
  virtual void Destroy() = 0;
  // The life check: drops cached resources whose keep time ran out.
  virtual void Process() = 0;
  // The animation of a section of an .ani file; null for a missing file or
  // section (and for every later request of it).
  virtual CAni* GetDataAni(const char* file, const char* section, int exigence, uint32_t keepMs) = 0;
  virtual K5DObj* Get3DObj(uint32_t id, int exigence, uint32_t keepMs) = 0;
  virtual K5DTexture* Get3DTexture(uint32_t id, int exigence, uint32_t keepMs) = 0;
  virtual K5DEffect* Get3DEffect(uint32_t id, int exigence, uint32_t keepMs) = 0;
  virtual K5DMotion* Get3DMotion(const char* name, uint64_t id, int exigence, uint32_t keepMs) = 0;
  virtual RES_3DOBJ_INFO* Get3DObjInfo(uint32_t id) = 0;
  virtual uint32_t Get3DTextureID(K5DTexture* texture) = 0;
  virtual K5DEffect* CreateNew3DEffect(uint32_t id, bool share, bool clone) = 0;
  virtual const void* GetSound(uint32_t id) = 0;
  virtual const char* GetVersionInfo() = 0;
  virtual const char* Get3DMotionRes(const char* component, uint64_t motionId) = 0;
  virtual const char* GetStr(uint32_t id) = 0;
  virtual const SIMPLE_OBJ_INFO* Get3DSimpleObjInfo(uint32_t id) = 0;
  virtual const SIMPLE_OBJ_INFO_EX* Get3DSimpleObjInfoEx(uint32_t id) = 0;
  virtual const CMy3DEffectInfo* GetMy3DEffectInfo(const char* name) const = 0;
  virtual CMy3DEffectInfo* GetMy3DEffectInfo(const char* name) = 0;
  virtual void AddMy3DEffectInfo(const CMy3DEffectInfo* info) = 0;
  virtual const RolePartInfo* GetRoleRartInfo(const char* component, uint32_t id) = 0;
  // n = 0: the IDataIcon part of the database (as IDataIcon*); else null.
  virtual void* QueryInterface(int n) = 0;
  virtual int GetEmotionIconInfoAmount() = 0;
  virtual const char* GetEmotionIconInfo(int index) = 0;
  virtual void BuildBin() = 0;
  virtual uint32_t GetActionTransitionTime(uint32_t from, uint32_t to) = 0;
  // Non-zero: every request loads at once (except exigence 3).
  virtual void ImmediateExigence(uint32_t ms) = 0;
  virtual bool Reload(int flag, uint32_t flags) = 0;
  virtual K5DScene* Get3DScene(uint32_t id, int exigence, uint32_t keepMs) = 0;
  virtual void SetStr(uint32_t id, const char* text) = 0;
  virtual const D3DMATERIAL* GetMaterial(const char* name) = 0;
  virtual void OnResetDevice() = 0;
  virtual bool InitDBStrRes() = 0;
  virtual bool IsInitSuccessfully() = 0;
  virtual int GetRolePartConfig(const char** names, int max) = 0;
  virtual int SynchronizeResource(int demand, int n) = 0;
  virtual void SetResourceLifeCheckPeriod(uint32_t ms) = 0;
  virtual void ReloadGameEffectResource(const char* name) = 0;
  virtual bool ReloadAniResource(const ANI_RES_DESC* desc) = 0;
  virtual void Reload3DSimpleObjResource(uint32_t id) = 0;
  virtual void ReloadRolePartResource(const ROLE_PART_RES_DESC* desc) = 0;
  virtual void ReloadRoleMotionResource(const ROLE_MOTION_RES_DESC* desc) = 0;
  virtual void Reload3DSceneResource(uint32_t id) = 0;
  // The emotion icon i mod the icon count; 0 without icons.
  virtual CAni* GetIconAni(int index) = 0;
  virtual bool IsDummyObj(const char* name) = 0;
  // Leaves a finishing load thread without a GL context.
  virtual void OnThreadExit() = 0;

 protected:
  virtual ~CGameDataSet() = default;
};

// The one resource database, made on the first call.
CGameDataSet* GameDataSetQuery();

// Releases an animation; false for null.
bool ReleaseAni(CAni* ani);
