#pragma once
// The resource database's binary tables: the ".dbc" files of the resource
// pack that describe 3-D resources, sounds, materials, emotion icons and role
// parts by numeric id, and the per-level (level of detail) resource tables.
// Every count, record and offset is checked against the file's bytes; a
// table that runs past its file ends there with "Invalid Item Count: %s".
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/D3DMath.h"

// Where the tables' bytes come from (the resource pack).
class IDBFileSource {
 public:
  // 0 when the table is absent.
  virtual uint32_t GetDBFileLenth(const char* name) = 0;
  // True when exactly size bytes of the table were read.
  virtual bool LoadDBFile(const char* name, void* buffer, uint32_t size) = 0;

 protected:
  virtual ~IDBFileSource() = default;
};

// A generic id table: id -> its record inside a block the tables own. Every
// record is followed by a zero byte within the block, so a name read from
// one always ends.
using RES_ID_MAP = std::map<uint64_t, const char*>;

constexpr int kMaxRoleParts = 4;
constexpr int kMaxEffectParts = 16;

struct SIMPLE_OBJ_INFO {
  uint32_t dwID = 0;
  uint32_t dwPartCount = 0;  // at most kMaxRoleParts are kept
  uint32_t dwMeshID[kMaxRoleParts] = {};
  uint32_t dwTextureID[kMaxRoleParts] = {};
};

// A list of up to four parts of a model: mesh, texture, material and their
// options.
struct RolePartInfo {
  uint32_t dwPartCount = 0;  // at most kMaxRoleParts are kept
  uint32_t dwMeshID[kMaxRoleParts] = {};
  uint32_t dwTextureID[kMaxRoleParts] = {};
  uint32_t dwAuxValue[kMaxRoleParts] = {};
  uint8_t byOption1[kMaxRoleParts] = {};
  // Into the material list; null only when no material was loaded.
  const D3DMATERIAL* pMaterial[kMaxRoleParts] = {};
  uint8_t byOption2[kMaxRoleParts] = {};
  uint8_t byOption3[kMaxRoleParts] = {};
};

struct SIMPLE_OBJ_INFO_EX {
  uint32_t dwID = 0;
  RolePartInfo info;
};

// One effect description of "ini/3DEffect.dbc" or "ini/3DEffect2.dbc".
struct CMy3DEffectInfo {
  std::string strName;
  uint32_t dwPartCount = 0;  // at most kMaxEffectParts are kept
  uint32_t dwValue[4] = {};
  int32_t nFloatValue[3] = {};  // stored truncated to integers
  uint8_t byValue1 = 0;
  bool bFlag = false;
  uint8_t byValue2 = 0;

  uint32_t dwPartID[kMaxEffectParts] = {};
  uint32_t dwPartValue[kMaxEffectParts] = {};
  int32_t nPartScale[kMaxEffectParts] = {};  // integer part of scale x 100
  uint8_t byPart1[kMaxEffectParts] = {};
  uint8_t byPart2[kMaxEffectParts] = {};
  bool bPartFlag[kMaxEffectParts] = {};
  uint8_t byPart3[kMaxEffectParts] = {};
  // Only records of "ini/3DEffect2.dbc" carry these; zero otherwise.
  uint32_t dwExtra1[kMaxEffectParts] = {};
  uint32_t dwExtra2[kMaxEffectParts] = {};
  bool bExtraFlag[kMaxEffectParts] = {};
  D3DXVECTOR3 vOffset[kMaxEffectParts];
};

// A role component (for example a body part): its mesh table (id ->
// RolePartInfo) and its motion table (64-bit motion id -> motion file).
struct ROLE_COMPONENT_INFO {
  std::string strMeshTable;
  std::string strMotionTable;
};
using ROLE_COMPONENT_MAP = std::map<std::string, ROLE_COMPONENT_INFO>;

// The resource tables in force at one level of detail.
struct K5_RES_LOD_DESC {
  int nLevel = 0;
  RES_ID_MAP mapObj;
  RES_ID_MAP mapTexture;
  RES_ID_MAP mapEffect;
  const ROLE_COMPONENT_MAP* pRoleComponents = nullptr;
  std::string strObjTable;
  std::string strEffectTable;
  std::string strTextureTable;
};

class CResTables {
 public:
  explicit CResTables(IDBFileSource& source) : m_source(source) {}
  CResTables(const CResTables&) = delete;
  CResTables& operator=(const CResTables&) = delete;

  // Generic tables (ident "RSDB"): 32-bit ids, or 64-bit ids.
  void LoadRes(const char* file, RES_ID_MAP& map);
  void LoadResBin64(const char* file, RES_ID_MAP& map);

  // The typed tables, in the order the start-up loads them; materials come
  // first since part lists point into them.
  bool CreateMaterialInfo();
  bool Create3DSimpleObjInfo();
  bool CreateMy3DEffectInfo();
  bool CreateEmotionIconInfo();
  bool CreateRoleComponentInfo();

  // Levels of detail.
  bool AddResLodConfig(int level, const char* meshTable, const char* effectTable,
                       const char* textureTable, const char* customRolePart);
  // False (and logged) for a level never configured.
  bool SetCurrentResLod(int level);
  void SetFallbackResLod() { m_pDefaultLod = m_pCurrentLod; }
  void ClearResLodInfo();
  int GetCurrentResLod() const { return m_nCurrentLod; }
  // The level's record of an id, trying the current level, then level 0.
  const char* FindLodObj(uint32_t id) const;
  const char* FindLodTexture(uint32_t id) const;
  const char* FindLodEffect(uint32_t id) const;

  // Start-up's generic tables.
  RES_ID_MAP& Scenes() { return m_mapScene; }
  RES_ID_MAP& Sounds() { return m_mapSound; }
  RES_ID_MAP& ObjProps() { return m_mapObjProp; }

  const SIMPLE_OBJ_INFO* Get3DSimpleObjInfo(uint32_t id) const;
  const SIMPLE_OBJ_INFO_EX* Get3DSimpleObjInfoEx(uint32_t id) const;
  CMy3DEffectInfo* GetMy3DEffectInfo(const char* name);
  void AddMy3DEffectInfo(const CMy3DEffectInfo* info);
  const RolePartInfo* GetRoleRartInfo(const char* component, uint32_t id) const;
  const char* Get3DMotionRes(const char* component, uint64_t motionId) const;
  int GetEmotionIconInfoAmount() const { return static_cast<int>(m_vecEmotionIcons.size()); }
  const char* GetEmotionIconInfo(int index) const;
  const D3DMATERIAL* GetMaterial(const char* name) const;
  int GetRolePartConfig(const char** names, int max) const;
  bool IsDummyObj(const char* name) const;

  // The loaders' parts, visible for the mesh layer and tests.
  bool CreateRoleComponentMeshInfo(const char* file);
  bool CreateRoleComponentMotionInfo(const char* file);
  // Null when the file is absent, empty or one of its tables failed.
  std::unique_ptr<ROLE_COMPONENT_MAP> CreateCustomRoleComponentInfo(const char* file);
  size_t MaterialCount() const { return m_vecMaterials.size(); }

  // Drops the simple-object and effect tables (the reload's rebuilds).
  void ClearSimpleObjInfo();
  void ClearEffectInfo();
  void ClearRoleComponentInfo();
  // Frees everything.
  void Destroy();

 private:
  // Reads a whole table; empty when absent or unreadable.
  bool ReadTable(const char* file, std::vector<uint8_t>& bytes);
  // A typed table read whole, its record count and a cursor past the head.
  struct TypedTable {
    std::vector<uint8_t> bytes;
    uint32_t count = 0;
    const uint8_t* cursor = nullptr;
    const uint8_t* end = nullptr;
  };
  enum class TableRead { kAbsent, kRefused, kOk };
  // An absent table logs absentFormat (with the file name) when given; a
  // wrong ident or a head cut short logs and refuses.
  TableRead OpenTypedTable(const char* file, const char* ident, const char* absentFormat, TypedTable& table);
  void LoadGenericTable(const char* file, RES_ID_MAP& map, bool wideIds);
  bool CreateNewRoleComponentInfo(const char* file, const uint8_t*& cursor, const uint8_t* end,
                                  uint32_t count, bool motionOnly, ROLE_COMPONENT_MAP& map);
  void Create3DSimpleObjInfoBin();
  void Create3DSimpleObjInfoBinEx();
  void CreateMy3DEffectInfoBin(const char* file, bool secondFormat);
  const RolePartInfo* FindRolePart(const std::string& meshTable, uint32_t id) const;

  IDBFileSource& m_source;
  std::vector<std::unique_ptr<char[]>> m_blocks;  // the generic tables' data

  RES_ID_MAP m_mapScene;
  RES_ID_MAP m_mapSound;
  RES_ID_MAP m_mapObjProp;

  std::deque<D3DMATERIAL> m_vecMaterials;  // a deque: part lists point into it
  std::map<std::string, size_t> m_mapMaterialIndex;
  std::map<uint32_t, SIMPLE_OBJ_INFO> m_mapSimpleObj;
  std::map<uint32_t, SIMPLE_OBJ_INFO_EX> m_mapSimpleObjEx;
  std::map<std::string, std::unique_ptr<CMy3DEffectInfo>> m_mapEffectInfo;
  std::vector<std::string> m_vecEmotionIcons;

  ROLE_COMPONENT_MAP m_mapRoleComponents;
  std::map<std::string, std::map<uint32_t, RolePartInfo>> m_mapMeshTables;
  std::map<std::string, RES_ID_MAP> m_mapMotionTables;
  std::set<std::string> m_setDummyNames;

  std::map<int, K5_RES_LOD_DESC> m_mapLod;
  std::vector<std::unique_ptr<ROLE_COMPONENT_MAP>> m_customComponentMaps;
  int m_nCurrentLod = -1;
  const K5_RES_LOD_DESC* m_pCurrentLod = nullptr;
  const K5_RES_LOD_DESC* m_pDefaultLod = nullptr;
};
