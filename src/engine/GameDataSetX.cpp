/*
 * Runs the resource database: it loads the tables at start-up, then caches animations by a hash of
 * file and section and passes 3-D requests on to m_res3D. Init opens the pack, builds the tables,
 * closes the pack and makes the two load queues. GetDataAni either loads at once or stores a
 * request, which FlushAniRequests later pushes through the queue and GetDataThreadObjResult writes
 * back into the cache entry. Process sweeps out entries whose keep time has passed, and Reload
 * drops or rebuilds the kinds its flags choose.
 */
#include "engine/GameDataSetX.h"

#include <cstdio>

#include "engine/Ani.h"
#include "engine/BaseFunc.h"
#include "engine/FileFault.h"
#include "engine/GameDBPack.h"
#include "engine/RenderDevice.h"
#include "engine/ZyFileSystem.h"

CGameDataSetX* g_pGameDataSet = nullptr;

namespace {
constexpr uint32_t kIconKeepMs = 30000;
constexpr uint32_t kDataSetImmediateWaitMs = 2999;
// "ani/EmotionIco.ani", named as it lies on disk: asset names are lower case
// there, and .ani files are opened by the name asked for.
constexpr const char* kEmotionIconFile = "ani/emotionico.ani";
}  // namespace

// Runs one multiply-by-33 hash through both strings without a break: "a" and "b" give 97 * 33 + 98
// = 3299. Letter case counts, and a null string adds nothing.
uint32_t TwoStr2ID(const char* file, const char* section) {
  uint32_t h = 0;
  for (const char* text : {file, section}) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p && *p; ++p) h = h * 33 + *p;
  }
  return h;
}

CAni* CreateNewAni(const char* file, const char* section) {
  if (!file || !section || !*section) return nullptr;
  CAni* ani = AniCreate(file, section);
  if (!ani) LogMsg("Error: CreateNewAni(%s, %s) failed.", file, section);
  return ani;
}

CGameDataSet* GameDataSetQuery() {
  // Made once and never destroyed: what it loaded stays until the program
  // ends, after the GL context that would be needed to free it.
  if (!g_pGameDataSet) g_pGameDataSet = new CGameDataSetX();
  return g_pGameDataSet;
}

bool ReleaseAni(CAni* ani) {
  if (!ani) return false;
  ani->Release();
  return true;
}

// Answers only while the pack is open, as it is during the table loads in Init and the rebuilds in
// Reload; after Close the directory is empty and the length is 0.
uint32_t CGameDataSetX::PackSource::GetDBFileLenth(const char* name) {
  return CGameDBPack::Instance().GetDBFileLenth(name);
}

bool CGameDataSetX::PackSource::LoadDBFile(const char* name, void* buffer, uint32_t size) {
  return CGameDBPack::Instance().LoadDBFile(name, buffer, size);
}

CGameDataSetX::CGameDataSetX() = default;

CGameDataSetX::~CGameDataSetX() { Destroy(); }

bool CGameDataSetX::OpenResPack() {
  CGameDBPack& pack = CGameDBPack::Instance();
  // The copy in the Documents folder beside the resource folder wins. The second open runs only
  // when the first fails, and OpenFault then describes the second.
  return pack.UpdateAndOpen((m_strResourceFolder + "/../Documents").c_str()) ||
         pack.UpdateAndOpen(m_strResourceFolder.c_str());
}

bool CGameDataSetX::Init(const char* path) {
  const uint32_t start = TimeGetTime();
  for (uint32_t& keep : m_dwDefaultKeep) keep = 30000;
  m_dwLifeCheckPeriod = 30000;
  m_strResourceFolder = path ? path : "";
  // Requests made before a successful start are cached as failures; they
  // may succeed now.
  DropAllAnimations();

  if (!OpenResPack()) {
    LogMsg("ini/k5.wdb open failed! Game DB Pack Update Failed!");
    // The bundle's pack was tried last: its fault is the one to name.
    ReportFileFault("ini/k5.wdb", CGameDBPack::Instance().OpenFault());
    return false;
  }
  ZyPackagesOpenList(m_strResourceFolder.c_str());

  m_tables.AddResLodConfig(0, "ini/3dobj.dbc", "ini/3deffectobj.dbc", "ini/3dtexture.dbc", nullptr);
  SetCurrentResLod(0, false);
  m_tables.SetFallbackResLod();
  m_tables.LoadRes("ini/3dscene.dbc", m_tables.Scenes());
  m_tables.LoadRes("ini/sound.dbc", m_tables.Sounds());
  m_tables.LoadRes("ini/3DObjProp.dbc", m_tables.ObjProps());
  m_tables.CreateMaterialInfo();
  m_tables.Create3DSimpleObjInfo();
  m_tables.CreateMy3DEffectInfo();
  m_tables.CreateEmotionIconInfo();
  m_tables.CreateRoleComponentInfo();
  m_config.CreateActionTransitionInfo(m_strResourceFolder);
  m_config.LoadImmediateIni(m_strResourceFolder);
  m_config.CreateDetailMeshRes(m_strResourceFolder);
  m_config.CreateMotionBufferInfo(m_strResourceFolder);
  CGameDBPack::Instance().Close();

  DataThreadSetAppID(0);
  if (!m_p3DThread) m_p3DThread = DataThreadCreateNew(1);
  if (!m_pAniThread) m_pAniThread = DataThreadCreateNew(2);
  m_p3DThread->SetThreadExitCallback(this);
  m_pAniThread->SetThreadExitCallback(this);

  DebugMsg("CGameDataSetX::Init took %d ms", static_cast<int>(TimeGetTime() - start));
  return true;
}

bool CGameDataSetX::InitStrRes() {
  if (m_strRes.IsBinLoaded()) {
    DebugMsg("InitDBStrRes had been called, DO NOT call InitStrRes again!");
    return false;
  }
  m_strRes.InitTextIni();
  return true;
}

bool CGameDataSetX::InitDBStrRes() { return m_strRes.InitBinDB(); }

const char* CGameDataSetX::GetStr(uint32_t id) { return m_strRes.GetStr(id); }

void CGameDataSetX::SetStr(uint32_t id, const char* text) { m_strRes.SetStr(id, text); }

void CGameDataSetX::ReleaseAniEntry(CAniRef& entry) {
  ReleaseAni(entry.ani);
  entry.ani = nullptr;
}

void CGameDataSetX::DropAllAnimations() {
  for (auto& [key, entry] : m_mapAni) ReleaseAniEntry(entry);
  m_mapAni.clear();
}

// Each pointer and list is emptied after its release, so the destructor can run this again after
// an explicit call. Requests not yet pushed still belong to m_vecAniRequests and are released from
// there.
void CGameDataSetX::Destroy() {
  DropAllAnimations();
  m_res3D.Destroy();
  for (CDataThreadObj* request : m_vecAniRequests) request->DataThreadRelease();
  m_vecAniRequests.clear();
  if (m_p3DThread) m_p3DThread->Release();
  if (m_pAniThread) m_pAniThread->Release();
  m_p3DThread = m_pAniThread = nullptr;
  m_tables.Destroy();
  m_config.Destroy();
  m_strRes.Destroy();
  ZyPackagesClose(nullptr);
}

// True for a pending or failed entry as well, not just for a loaded animation.
bool CGameDataSetX::HasAniEntry(const char* file, const char* section) const {
  return m_mapAni.count(TwoStr2ID(file, section)) > 0;
}

// Returns the cached animation, or null while its load is pending or once it has failed. The entry
// keeps its hold on the pointer, and the sweep, a reload or Destroy releases it, so ask again at
// each use to get the current one and renew its keep time.
CAni* CGameDataSetX::GetDataAni(const char* file, const char* section, int exigence, uint32_t keepMs) {
  if (!file || !*file || !section || !*section) return nullptr;
  const uint32_t key = TwoStr2ID(file, section);
  const uint32_t now = TimeGetTime();
  if (!IsInitSuccessfully()) {
    // Logged once per animation: the failed entry answers later requests.
    if (!m_mapAni.count(key)) {
      LogMsg("GetDataAni(%s, %s): the resource database did not start", file, section);
      // The last field marks the entry as loaded though it has no animation, so it stands as a
      // failure until Init clears the map through DropAllAnimations.
      m_mapAni[key] = CAniRef{key, nullptr, now, keepMs, true};
    }
    return nullptr;
  }
  int effective = m_bForceImmediate && exigence != EXIGENCE_FORCE_QUEUED ? EXIGENCE_IMMEDIATE : exigence;

  const auto it = m_mapAni.find(key);
  if (it != m_mapAni.end()) {
    CAniRef& entry = it->second;
    // A null answer counts as a use too, so a failure that is asked for often is neither swept nor
    // tried again.
    entry.lastUse = now;
    if (entry.ani) {
      entry.keep = keepMs;
      return entry.ani;
    }
    if (effective == EXIGENCE_IMMEDIATE) {
      // A queued load of the same animation may still be pending, and each flush can fill this
      // very entry through the map. A remembered failure has loaded set, so the loop is skipped
      // and null comes back at once. The unsigned difference stays right when the clock wraps.
      while (!entry.loaded && TimeGetTime() - now <= kDataSetImmediateWaitMs) {
        if (!FlushAniRequests()) break;  // nothing left that could load it
      }
    } else {
      entry.keep = keepMs;
    }
    return entry.ani;
  }

  // The value 3 only resists the forced immediate mode; the request itself goes in as an ordinary
  // queued one.
  if (exigence == EXIGENCE_FORCE_QUEUED) effective = EXIGENCE_QUEUED;
  // The entry goes in before the load, so a second request for the same key finds it and queues
  // nothing twice.
  CAniRef& entry = m_mapAni[key];
  entry = CAniRef{key, nullptr, now, keepMs, false};
  auto* request = new CDataThreadObj(DATAOBJ_ANI, key, effective);
  request->m_strFile = file;
  request->m_strSection = section;
  if (effective == EXIGENCE_IMMEDIATE) {
    m_pAniThread->PushBackDataObj(request);
    // The result is read right after the push, without passing through GetDataThreadObjResult. A
    // null result is stored and marked loaded too, which makes it a remembered failure.
    entry.ani = request->m_pAni;
    entry.loaded = true;
    request->DataThreadRelease();
  } else {
    m_vecAniRequests.push_back(request);
  }
  return entry.ani;
}

// Hands over each stored request and collects what the queue has finished. Returns false when
// there was nothing to push and nothing came back, which tells GetDataAni to stop waiting.
bool CGameDataSetX::FlushAniRequests() {
  std::vector<CDataThreadObj*> requests;
  requests.swap(m_vecAniRequests);
  bool progress = !requests.empty();
  for (CDataThreadObj* request : requests) {
    if (IDataObj* loaded = m_pAniThread->PushBackDataObj(request)) GetDataThreadObjResult(loaded);
  }
  while (m_pAniThread->Process()) {
    IDataObj* finished = m_pAniThread->PopUpDataObj();
    if (!finished) break;
    GetDataThreadObjResult(finished);
    progress = true;
  }
  return progress;
}

void CGameDataSetX::GetDataThreadObjResult(IDataObj* done) {
  auto* request = static_cast<CDataThreadObj*>(done);
  // True means the 3-D side has taken the request over, so it is not released here.
  if (m_res3D.TakeResult(request)) return;
  if (request->m_nKind == DATAOBJ_ANI) {
    const auto it = m_mapAni.find(static_cast<uint32_t>(request->m_id));
    // The entry may have been swept or reloaded while the load was queued, or may already hold an
    // animation; the late one then has no owner and is released.
    if (it == m_mapAni.end() || it->second.ani) {
      ReleaseAni(request->m_pAni);
    } else {
      // The animation now belongs to the entry. Its last use starts at delivery, so the time spent
      // queued does not count against its keep time.
      it->second.ani = request->m_pAni;
      it->second.loaded = true;
      it->second.lastUse = TimeGetTime();
    }
  }
  request->DataThreadRelease();
}

void CGameDataSetX::Process() {
  if (!IsInitSuccessfully()) return;
  // Queued 3-D loads go to their queue here; nothing else would hand them.
  m_res3D.FlushRequests();
  if (!m_p3DThread->IsFree() || !m_pAniThread->IsFree()) return;
  const uint32_t now = TimeGetTime();
  // The first call that gets this far only sets the starting time, so the first sweep comes a full
  // period later.
  if (!m_bLifeCheckStarted) {
    m_bLifeCheckStarted = true;
    m_dwLastLifeCheck = now;
    return;
  }
  // Period and keep time add up: with both at 30000, an entry last used at 1000 is 29500 ms old at
  // a check at 30500 and stays; the next check, some time after 60500, drops it.
  if (now - m_dwLastLifeCheck <= m_dwLifeCheckPeriod) return;
  m_dwLastLifeCheck = now;
  for (auto it = m_mapAni.begin(); it != m_mapAni.end();) {
    CAniRef& entry = it->second;
    // Counted as time since the last use, so the clock's wrap after 49.7
    // days does not keep or drop an entry by mistake.
    if (entry.keep != kKeepForever && now - entry.lastUse > entry.keep) {
      ReleaseAniEntry(entry);
      it = m_mapAni.erase(it);
    } else {
      ++it;
    }
  }
  m_res3D.Sweep(now);
}

// Finished loads are collected before anything is dropped; otherwise one could put an old resource
// back after its kind was cleared. The tables come last, and the first parameter is ignored.
bool CGameDataSetX::Reload(int, uint32_t flags) {
  m_res3D.ForgetQueuedRequests();
  // Collect what the queues finished; with no worker they are always free.
  for (IDataThread* queue : {m_p3DThread, m_pAniThread}) {
    while (queue && queue->Process()) {
      IDataObj* finished = queue->PopUpDataObj();
      if (!finished) break;
      GetDataThreadObjResult(finished);
    }
  }
  m_res3D.DropKinds(flags & 0x001);
  if (flags & 0x010) DropAllAnimations();
  m_res3D.DropKinds(flags & (0x004 | 0x002 | 0x008 | 0x800));
  // The tables are read from the resource pack, which is closed after the
  // start; it is opened again for the rebuilds so they do not come back empty.
  const bool rebuild = flags & (0x200 | 0x040 | 0x080 | 0x020 | 0x100);
  const bool packOpen = rebuild && OpenResPack();
  if (rebuild && !packOpen) LogMsg("ini/k5.wdb open failed! Game DB Pack Update Failed!");
  // Tables are cleared only with the pack open, so when it cannot be opened the old ones stay in
  // use, and the call still returns true.
  if (packOpen) {
    if (flags & 0x200) {
      m_tables.ClearSimpleObjInfo();
      m_tables.Create3DSimpleObjInfo();
    }
    if (flags & 0x040) {
      m_tables.AddResLodConfig(0, nullptr, "ini/3deffectobj.dbc", nullptr, nullptr);
      m_tables.ClearEffectInfo();
      m_tables.CreateMy3DEffectInfo();
    }
    if (flags & 0x080) m_tables.AddResLodConfig(0, "ini/3dobj.dbc", nullptr, nullptr, nullptr);
    if (flags & 0x020) m_tables.AddResLodConfig(0, nullptr, nullptr, "ini/3dtexture.dbc", nullptr);
    if (flags & 0x100) {
      m_tables.ClearRoleComponentInfo();
      m_tables.CreateRoleComponentInfo();
    }
    CGameDBPack::Instance().Close();
  }
  if (flags & 0x400) {
    ClearAniFileSet();
    LogMsg("ClearAniFileSet()");
  }
  return true;
}

// Only drops the cached entry, a remembered failure included; the next GetDataAni then makes a new
// request. An animation that is not cached also counts as success.
bool CGameDataSetX::ReloadAniResource(const ANI_RES_DESC* desc) {
  if (!desc || !desc->file || !desc->section) return false;
  const auto it = m_mapAni.find(TwoStr2ID(desc->file, desc->section));
  if (it != m_mapAni.end()) {
    ReleaseAniEntry(it->second);
    m_mapAni.erase(it);
  }
  return true;
}

bool CGameDataSetX::AddResLodConfig(int level, const char* meshTable, const char* effectTable,
                                    const char* textureTable, const char* customRolePart) {
  return m_tables.AddResLodConfig(level, meshTable, effectTable, textureTable, customRolePart);
}

bool CGameDataSetX::SetCurrentResLod(int level, bool reload) {
  if (!m_tables.SetCurrentResLod(level)) return false;
  // Reached only when the tables accepted the level, so a refused one leaves the live resources
  // alone.
  if (reload) m_res3D.RequestLiveAgain();
  return true;
}

K5DObj* CGameDataSetX::Get3DObj(uint32_t id, int exigence, uint32_t keepMs) {
  return m_res3D.GetObj(id, exigence, keepMs);
}
K5DTexture* CGameDataSetX::Get3DTexture(uint32_t id, int exigence, uint32_t keepMs) {
  return m_res3D.GetTexture(id, exigence, keepMs);
}
K5DEffect* CGameDataSetX::Get3DEffect(uint32_t id, int exigence, uint32_t keepMs) {
  return m_res3D.GetEffect(id, exigence, keepMs);
}
K5DMotion* CGameDataSetX::Get3DMotion(const char* name, uint64_t id, int exigence, uint32_t keepMs) {
  return m_res3D.GetMotion(name, id, exigence, keepMs);
}
K5DScene* CGameDataSetX::Get3DScene(uint32_t id, int exigence, uint32_t keepMs) {
  return m_res3D.GetScene(id, exigence, keepMs);
}

K5DTexture* CGameDataSetX::CreateNew3DTexture(uint32_t id, bool share, bool clone) {
  return m_res3D.CreateTexture(id, share, clone);
}

K5DEffect* CGameDataSetX::CreateNew3DEffect(uint32_t id, bool share, bool clone) {
  return m_res3D.CreateEffect(id, share, clone);
}

K5DObj* CGameDataSetX::CreateNew3DObj(uint32_t id, K5DMotion** motion, bool share, bool clone) {
  return m_res3D.CreateObj(id, motion, share, clone);
}

K5DMotion* CGameDataSetX::CreateNew3DComponetMotion(uint64_t id, const char* name, bool share, bool clone) {
  return m_res3D.CreateMotion(id, name, share, clone);
}

K5DScene* CGameDataSetX::CreateNew3DScene(uint32_t id) { return m_res3D.CreateScene(id); }

const void* CGameDataSetX::GetSound(uint32_t id) {
  const auto it = m_tables.Sounds().find(id);
  return it == m_tables.Sounds().end() ? nullptr : it->second;
}

const char* CGameDataSetX::Get3DMotionRes(const char* component, uint64_t motionId) {
  return m_tables.Get3DMotionRes(component, motionId);
}

const SIMPLE_OBJ_INFO* CGameDataSetX::Get3DSimpleObjInfo(uint32_t id) { return m_tables.Get3DSimpleObjInfo(id); }

const SIMPLE_OBJ_INFO_EX* CGameDataSetX::Get3DSimpleObjInfoEx(uint32_t id) {
  return m_tables.Get3DSimpleObjInfoEx(id);
}

const CMy3DEffectInfo* CGameDataSetX::GetMy3DEffectInfo(const char* name) const {
  // The lookup in CResTables is not const; the cast lets both overloads share it, and this one
  // hands the result out as read-only.
  return const_cast<CResTables&>(m_tables).GetMy3DEffectInfo(name);
}

CMy3DEffectInfo* CGameDataSetX::GetMy3DEffectInfo(const char* name) { return m_tables.GetMy3DEffectInfo(name); }

void CGameDataSetX::AddMy3DEffectInfo(const CMy3DEffectInfo* info) { m_tables.AddMy3DEffectInfo(info); }

const RolePartInfo* CGameDataSetX::GetRoleRartInfo(const char* component, uint32_t id) {
  return m_tables.GetRoleRartInfo(component, id);
}

// The cast moves the pointer to the IDataIcon part before it becomes void*, so a caller must cast
// it back to IDataIcon* and to no other type.
void* CGameDataSetX::QueryInterface(int n) { return n == 0 ? static_cast<IDataIcon*>(this) : nullptr; }

int CGameDataSetX::GetEmotionIconInfoAmount() { return m_tables.GetEmotionIconInfoAmount(); }

const char* CGameDataSetX::GetEmotionIconInfo(int index) { return m_tables.GetEmotionIconInfo(index); }

void CGameDataSetX::BuildBin() { LogMsg("Build Bin Not Implemented!"); }

uint32_t CGameDataSetX::GetActionTransitionTime(uint32_t from, uint32_t to) {
  return m_config.GetActionTransitionTime(from, to);
}

const D3DMATERIAL* CGameDataSetX::GetMaterial(const char* name) { return m_tables.GetMaterial(name); }

int CGameDataSetX::GetRolePartConfig(const char** names, int max) { return m_tables.GetRolePartConfig(names, max); }

CAni* CGameDataSetX::GetIconAni(int index) {
  const int amount = m_tables.GetEmotionIconInfoAmount();
  if (amount == 0) return nullptr;
  char section[32];
  // The second modulo brings negative indexes into range: with 10 icons, -3 gives (-3 + 10) % 10 =
  // 7, and 23 gives 3.
  std::snprintf(section, sizeof section, "ICON%d", ((index % amount) + amount) % amount);
  return GetDataAni(kEmotionIconFile, section, EXIGENCE_IMMEDIATE, kIconKeepMs);
}

bool CGameDataSetX::IsDummyObj(const char* name) { return m_tables.IsDummyObj(name); }

// Only a load queue's worker thread would call this, to leave the thread
// without the GL context it made current; no worker is ever started, and
// the main thread's context must stay.
void CGameDataSetX::OnThreadExit() {}
