/*
 * Loads binary resource tables into maps and answers lookups by id or name. A load pulls the whole
 * file into memory through m_source, checks a four-letter ident and a record count, then walks the
 * records with bounds checks. Materials have to be loaded before tables with part lists, because
 * parts hold pointers into m_vecMaterials. Id tables hold raw pointers into text blocks owned by
 * m_blocks, which live until Destroy. Detail levels add their own id tables, searched in the
 * current level first and then in the default one.
 */
#include "engine/ResTables.h"

#include <cstring>
#include <new>

#include "engine/BaseFunc.h"

namespace {

// Builds the word byte by byte, low byte first, so neither alignment nor host byte order matters:
// 01 02 00 00 gives 513.
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint64_t ReadU64(const uint8_t* p) { return ReadU32(p) | static_cast<uint64_t>(ReadU32(p + 4)) << 32; }

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

float ReadF32(const uint8_t* p) {
  // The bits go through an integer and memcpy, which avoids an unaligned or wrongly typed read.
  const uint32_t bits = ReadU32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Truncates towards zero; values an int cannot hold (and NaN) give 0, since
// converting them is undefined.
int32_t TruncToInt(double value) {
  // The bounds lie one outside the int range because truncation comes after: -2147483648.5 still
  // becomes -2147483648. NaN fails both comparisons, so the negated test catches it.
  if (!(value > -2147483649.0 && value < 2147483648.0)) return 0;
  return static_cast<int32_t>(value);
}

// A name in a fixed-width field, up to its first zero byte.
std::string FixedName(const uint8_t* p, size_t width) {
  // A name that fills the field has no zero byte and takes the full width.
  const void* zero = std::memchr(p, 0, width);
  return std::string(reinterpret_cast<const char*>(p),
                     zero ? static_cast<const uint8_t*>(zero) - p : width);
}

// Packs the letters as ReadU32 packs the file's bytes, so comparing words compares the letters in
// file order. The string needs at least four characters.
uint32_t Ident(const char* letters) { return ReadU32(reinterpret_cast<const uint8_t*>(letters)); }

// Reads a table's head: ident and record count. False (logged) when the
// ident differs or the file cannot hold them.
bool ReadHead(const std::vector<uint8_t>& bytes, const char* ident, const char* file, uint32_t& count) {
  if (bytes.size() < 4 || ReadU32(bytes.data()) != Ident(ident)) {
    LogMsg("Invalid Ident: %s", file);
    return false;
  }
  if (bytes.size() < 8) {
    LogMsg("Invalid Item Count: %s", file);
    return false;
  }
  count = ReadU32(bytes.data() + 4);
  return true;
}

// Three words (mesh, texture, auxiliary value), three option bytes and a material index: 12 + 3 +
// 1.
constexpr size_t kPartSize = 16;

// Reads a part list (id, count, parts of 16 bytes) at the cursor; false when
// it runs past the end. Parts beyond the fourth are read past.
bool ReadRolePartList(const uint8_t*& cursor, const uint8_t* end, const std::deque<D3DMATERIAL>& materials,
                      uint32_t& id, RolePartInfo& info) {
  if (end - cursor < 8) return false;
  id = ReadU32(cursor);
  const uint32_t parts = ReadU32(cursor + 4);
  // The product is taken in 64 bits: 0x10000000 parts of 16 bytes would wrap to 0 in 32 bits and
  // pass the check.
  if (static_cast<uint64_t>(end - cursor - 8) < static_cast<uint64_t>(parts) * kPartSize) return false;
  const uint8_t* part = cursor + 8;
  // Clears what the caller's record held, so slots past the new count keep no old values.
  info = RolePartInfo();
  info.dwPartCount = parts < kMaxRoleParts ? parts : kMaxRoleParts;
  for (uint32_t i = 0; i < info.dwPartCount; ++i, part += kPartSize) {
    info.dwMeshID[i] = ReadU32(part);
    info.dwTextureID[i] = ReadU32(part + 4);
    info.dwAuxValue[i] = ReadU32(part + 8);
    info.byOption1[i] = part[12];
    info.byOption2[i] = part[13];
    info.byOption3[i] = part[14];
    const size_t material = part[15];
    // An index past the list takes the first material.
    info.pMaterial[i] = materials.empty() ? nullptr : &materials[material < materials.size() ? material : 0];
  }
  // Steps over the stored count, not the clamped one: a list of 6 parts moves the cursor 8 + 96 =
  // 104 bytes although only 4 are kept. Otherwise the next list would be read from the wrong
  // place.
  cursor += 8 + static_cast<size_t>(parts) * kPartSize;
  return true;
}

// A component is a 32-byte name, a 256-byte mesh table name and a 256-byte motion table name, 544
// bytes in all.
constexpr size_t kComponentSize = 32 + 256 + 256;
// A dummy is four bytes that are not read, then a 32-byte name.
constexpr size_t kDummySize = 4 + 32;

}  // namespace

// Asks the source for the length, sizes the buffer and loads into it. A null name, a zero length,
// a failed allocation and a failed load all return false with bytes empty.
bool CResTables::ReadTable(const char* file, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (!file) return false;
  const uint32_t length = m_source.GetDBFileLenth(file);
  if (length == 0) return false;
  try {
    bytes.resize(length);
  } catch (const std::bad_alloc&) {
    LogMsg("Fail to allocate %u bytes mem for [%s]", length, file);
    return false;
  }
  if (!m_source.LoadDBFile(file, bytes.data(), length)) {
    // Drops the buffer so that a failed load cannot pass for data.
    bytes.clear();
    return false;
  }
  return true;
}

// Keeps a file that could not be read (kAbsent) apart from one with a bad head (kRefused). A null
// absentFormat makes absence silent; a bad head is logged by ReadHead in either case.
CResTables::TableRead CResTables::OpenTypedTable(const char* file, const char* ident, const char* absentFormat,
                                                TypedTable& table) {
  if (!ReadTable(file, table.bytes)) {
    if (absentFormat) LogMsg(absentFormat, file);
    return TableRead::kAbsent;
  }
  if (!ReadHead(table.bytes, ident, file, table.count)) return TableRead::kRefused;
  // The records follow the 8-byte head. cursor and end point into table.bytes, so they hold only
  // while that vector is left unchanged.
  table.cursor = table.bytes.data() + 8;
  table.end = table.bytes.data() + table.bytes.size();
  return TableRead::kOk;
}

void CResTables::LoadRes(const char* file, RES_ID_MAP& map) { LoadGenericTable(file, map, false); }

void CResTables::LoadResBin64(const char* file, RES_ID_MAP& map) { LoadGenericTable(file, map, true); }

// The file is an 8-byte head, an index of id and offset pairs, then zero-terminated text. The text
// is copied into one block and the map gets pointers into it. Entries are added to the map, and an
// id already there is overwritten.
void CResTables::LoadGenericTable(const char* file, RES_ID_MAP& map, bool wideIds) {
  if (!file) return;
  std::vector<uint8_t> bytes;
  if (!ReadTable(file, bytes)) {
    if (wideIds) DebugMsg("Fail to open %s", file);
    return;
  }
  uint32_t count = 0;
  if (!ReadHead(bytes, "RSDB", file, count) || count == 0) return;
  // An entry is an id of 8 or 4 bytes followed by a 4-byte offset.
  const uint64_t entrySize = wideIds ? 12 : 8;
  // Computed in 64 bits, so a huge count fails the size check instead of wrapping.
  const uint64_t headSize = entrySize * count + 8;
  if (bytes.size() < headSize) {
    LogMsg("Invalid Item Count: %s", file);
    return;
  }
  const size_t dataSize = bytes.size() - headSize;
  // One zero byte past the data, so that a record's name always ends.
  std::unique_ptr<char[]> block(new (std::nothrow) char[dataSize + 1]);
  if (!block) {
    LogMsg("Fail to allocate %d bytes mem for [%s]", static_cast<int>(dataSize), file);
    return;
  }
  std::memcpy(block.get(), bytes.data() + headSize, dataSize);
  block[dataSize] = 0;
  const uint8_t* entry = bytes.data() + 8;
  for (uint32_t i = 0; i < count; ++i, entry += entrySize) {
    const uint64_t id = wideIds ? ReadU64(entry) : ReadU32(entry);
    const uint64_t offset = ReadU32(entry + (wideIds ? 8 : 4));
    // Offsets count from the start of the file. With two narrow entries headSize is 24, so offset
    // 24 is the block's first byte, and anything lower would point into the index.
    if (offset < headSize || offset >= bytes.size()) {
      LogMsg("Invalid Item Count: %s", file);
      // Entries mapped before the bad one stay, so the block must still be kept below.
      break;
    }
    map[id] = block.get() + (offset - headSize);
  }
  // Moving the owner does not move the characters, so the pointers in the map stay valid. Blocks
  // are never replaced by later loads, only freed in Destroy.
  m_blocks.push_back(std::move(block));
}

// Fills m_vecMaterials in file order and an index from name to position. Part lists refer to
// materials by that position, so this has to run before they are read.
bool CResTables::CreateMaterialInfo() {
  const char* file = "ini/Material.dbc";
  TypedTable table;
  const TableRead read = OpenTypedTable(file, "MATR", "Fail to open %s", table);
  if (read == TableRead::kAbsent) LogMsg("Serious Error!!! Material config not found!");
  if (read != TableRead::kOk) return read == TableRead::kRefused;
  if (table.count == 0) LogMsg("Serious Error!!! No one material found!");
  // A 32-byte name, four colour words and an integer power: 32 + 16 + 4.
  constexpr size_t kRecord = 52;
  const uint8_t* record = table.cursor;
  for (uint32_t i = 0; i < table.count; ++i, record += kRecord) {
    if (static_cast<size_t>(table.end - record) < kRecord) {
      LogMsg("Invalid Item Count: %s", file);
      break;
    }
    // Colour words are ARGB: 0xFF804000 gives r of about 0.502, g of about 0.251, b = 0 and a = 1.
    const auto colour = [](uint32_t c) {
      return D3DCOLORVALUE{((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
                           (c >> 24) / 255.0f};
    };
    D3DMATERIAL material;
    material.Ambient = colour(ReadU32(record + 32));
    material.Diffuse = colour(ReadU32(record + 36));
    material.Specular = colour(ReadU32(record + 40));
    material.Emissive = colour(ReadU32(record + 44));
    material.Power = static_cast<float>(ReadU32(record + 48));
    // The size before the push is the position the new material gets. A repeated name moves to the
    // later material, while the earlier one keeps its place so that positions still match the
    // file.
    m_mapMaterialIndex[FixedName(record, 32)] = m_vecMaterials.size();
    // m_vecMaterials is a deque, so adding at the end leaves pointers already held by parts valid.
    m_vecMaterials.push_back(material);
  }
  return true;
}

// Reads both formats into separate maps and returns true whatever the two loads did.
bool CResTables::Create3DSimpleObjInfo() {
  Create3DSimpleObjInfoBin();
  Create3DSimpleObjInfoBinEx();
  return true;
}

void CResTables::Create3DSimpleObjInfoBin() {
  const char* file = "ini/3DSimpleObj.dbc";
  TypedTable table;
  if (OpenTypedTable(file, "SIMO", "open file %s failed.", table) != TableRead::kOk) return;
  // A reference, so stepping it advances the table's own cursor.
  const uint8_t*& cursor = table.cursor;
  const uint8_t* end = table.end;
  for (uint32_t i = 0; i < table.count; ++i) {
    if (end - cursor < 8) {
      LogMsg("Invalid Item Count: %s", file);
      return;
    }
    SIMPLE_OBJ_INFO info;
    info.dwID = ReadU32(cursor);
    const uint32_t parts = ReadU32(cursor + 4);
    if (static_cast<uint64_t>(end - cursor - 8) < static_cast<uint64_t>(parts) * 8) {
      LogMsg("Invalid Item Count: %s", file);
      return;
    }
    info.dwPartCount = parts < kMaxRoleParts ? parts : kMaxRoleParts;
    for (uint32_t p = 0; p < info.dwPartCount; ++p) {
      // Parts are pairs of mesh and texture id after the 8-byte head: part 1 has its mesh at byte
      // 16 and its texture at byte 20.
      info.dwMeshID[p] = ReadU32(cursor + 8 + p * 8);
      info.dwTextureID[p] = ReadU32(cursor + 12 + p * 8);
    }
    // Moves past every stored part, including those beyond kMaxRoleParts.
    cursor += 8 + static_cast<size_t>(parts) * 8;
    m_mapSimpleObj[info.dwID] = info;
  }
}

void CResTables::Create3DSimpleObjInfoBinEx() {
  const char* file = "ini/3DSimpleObjEx.dbc";
  TypedTable table;
  // The null format means this file may be missing without a log line.
  if (OpenTypedTable(file, "SIMX", nullptr, table) != TableRead::kOk) return;
  for (uint32_t i = 0; i < table.count; ++i) {
    SIMPLE_OBJ_INFO_EX entry;
    // Moves table.cursor to the next list on success. An empty material list gives the parts null
    // materials.
    if (!ReadRolePartList(table.cursor, table.end, m_vecMaterials, entry.dwID, entry.info)) {
      LogMsg("Invalid Item Count: %s", file);
      return;
    }
    m_mapSimpleObjEx[entry.dwID] = entry;
  }
}

// Both files fill the same map, so an effect named in both ends up with the second file's record.
bool CResTables::CreateMy3DEffectInfo() {
  CreateMy3DEffectInfoBin("ini/3DEffect.dbc", false);
  CreateMy3DEffectInfoBin("ini/3DEffect2.dbc", true);
  return true;
}

void CResTables::CreateMy3DEffectInfoBin(const char* file, bool secondFormat) {
  TypedTable table;
  const char* ident = secondFormat ? "EFE2" : "EFFE";
  // The second file may be absent silently.
  if (OpenTypedTable(file, ident, secondFormat ? nullptr : "open file %s failed.", table) != TableRead::kOk) return;
  // Name 32, part count 2, four words 16, three floats 12, then three bytes that are used and one
  // that is not: 66.
  constexpr size_t kHead = 66;
  // The longer part adds two words, a flag and an offset vector between the fields both formats
  // share.
  const size_t partSize = secondFormat ? 40 : 16;
  const uint8_t*& cursor = table.cursor;
  const uint8_t* end = table.end;
  for (uint32_t i = 0; i < table.count; ++i) {
    if (static_cast<size_t>(end - cursor) < kHead) {
      LogMsg("Invalid Item Count: %s", file);
      return;
    }
    auto info = std::make_unique<CMy3DEffectInfo>();
    info->strName = FixedName(cursor, 32);
    const uint32_t parts = ReadU16(cursor + 32);
    for (int v = 0; v < 4; ++v) info->dwValue[v] = ReadU32(cursor + 34 + v * 4);
    // Stored as floats but kept as whole numbers: 2.9 becomes 2.
    for (int v = 0; v < 3; ++v) info->nFloatValue[v] = TruncToInt(ReadF32(cursor + 50 + v * 4));
    info->byValue1 = cursor[62];
    info->bFlag = cursor[63] != 0;
    info->byValue2 = cursor[64];
    // The count has 16 bits, so the product is at most 65535 * 40 and cannot overflow.
    if (static_cast<size_t>(end - cursor - kHead) < parts * partSize) {
      LogMsg("Invalid Item Count: %s", file);
      return;
    }
    // Parts past the sixteenth are read past.
    info->dwPartCount = parts < kMaxEffectParts ? parts : kMaxEffectParts;
    const uint8_t* part = cursor + kHead;
    for (uint32_t p = 0; p < info->dwPartCount; ++p, part += partSize) {
      info->dwPartID[p] = ReadU32(part);
      info->dwPartValue[p] = ReadU32(part + 4);
      // The same four closing bytes end a part in both formats, at 12 in the short one and at 36
      // in the long one.
      const uint8_t* bytesAt = part + 12;
      if (secondFormat) {
        info->dwExtra1[p] = ReadU32(part + 8);
        info->dwExtra2[p] = ReadU32(part + 12);
        info->bExtraFlag[p] = part[16] != 0;
        // The scale is kept in hundredths, so 1.5 becomes 150; the fraction left after that is cut
        // off, not rounded.
        info->nPartScale[p] = TruncToInt(static_cast<double>(ReadF32(part + 20)) * 100.0);
        info->vOffset[p] = D3DXVECTOR3(ReadF32(part + 24), ReadF32(part + 28), ReadF32(part + 32));
        bytesAt = part + 36;
      } else {
        info->nPartScale[p] = TruncToInt(static_cast<double>(ReadF32(part + 8)) * 100.0);
      }
      info->byPart1[p] = bytesAt[0];
      info->byPart2[p] = bytesAt[1];
      info->bPartFlag[p] = bytesAt[2] != 0;
      info->byPart3[p] = bytesAt[3];
    }
    cursor += kHead + parts * partSize;
    // The key is copied out so that it does not depend on the object being moved. A repeated name
    // replaces the earlier effect.
    std::string name = info->strName;
    m_mapEffectInfo[name] = std::move(info);
  }
}

// Appends icon names in file order, and that position is the index GetEmotionIconInfo takes. A
// table cut short keeps the names read so far and still returns true.
bool CResTables::CreateEmotionIconInfo() {
  const char* file = "ini/EmotionIco.dbc";
  TypedTable table;
  if (OpenTypedTable(file, "EMOI", "error on open %s.", table) != TableRead::kOk) return false;
  constexpr size_t kRecord = 36;
  const uint8_t* record = table.cursor;
  for (uint32_t i = 0; i < table.count; ++i, record += kRecord) {
    if (static_cast<size_t>(table.end - record) < kRecord) {
      LogMsg("Invalid Item Count: %s", file);
      break;
    }
    // The record's first four bytes are skipped; the name fills the other 32.
    m_vecEmotionIcons.push_back(FixedName(record + 4, 32));
  }
  return true;
}

// Has its own head check because this head holds two counts, components and dummies, and so takes
// 12 bytes where OpenTypedTable expects 8.
bool CResTables::CreateRoleComponentInfo() {
  const char* file = "ini/RolePart.dbc";
  std::vector<uint8_t> bytes;
  if (!ReadTable(file, bytes)) {
    LogMsg("open file %s failed.", file);
    return false;
  }
  if (bytes.size() < 4 || ReadU32(bytes.data()) != Ident("ROPT")) {
    LogMsg("Invalid Ident: %s", file);
    return false;
  }
  if (bytes.size() < 12) {
    LogMsg("Invalid Item Count: %s", file);
    return false;
  }
  const uint32_t components = ReadU32(bytes.data() + 4);
  const uint32_t dummies = ReadU32(bytes.data() + 8);
  const uint8_t* cursor = bytes.data() + 12;
  const uint8_t* end = bytes.data() + bytes.size();
  CreateNewRoleComponentInfo(file, cursor, end, components, false, m_mapRoleComponents);
  // The dummies follow the components directly, so without a cursor their start is unknown. A mesh
  // or motion table that failed to load does not stop the read.
  if (!cursor) return false;
  for (uint32_t i = 0; i < dummies; ++i, cursor += kDummySize) {
    if (static_cast<size_t>(end - cursor) < kDummySize) {
      LogMsg("Invalid Item Count: %s", file);
      break;
    }
    m_setDummyNames.insert(FixedName(cursor + 4, 32));
  }
  return true;
}

// Reads count components at the cursor; on a component that runs past the
// end the cursor becomes null and the table ends there.
bool CResTables::CreateNewRoleComponentInfo(const char* file, const uint8_t*& cursor, const uint8_t* end,
                                             uint32_t count, bool motionOnly, ROLE_COMPONENT_MAP& map) {
  bool allLoaded = true;
  for (uint32_t i = 0; i < count; ++i) {
    if (static_cast<size_t>(end - cursor) < kComponentSize) {
      LogMsg("Invalid Item Count: %s", file);
      cursor = nullptr;
      return false;
    }
    // Finds or creates the entry. With motionOnly set, a component copied from the base map keeps
    // its mesh table and changes only its motions.
    ROLE_COMPONENT_INFO& component = map[FixedName(cursor, 32)];
    if (!motionOnly) {
      component.strMeshTable = FixedName(cursor + 32, 256);
      // The call stands left of && so that it runs even after an earlier component failed.
      allLoaded = CreateRoleComponentMeshInfo(component.strMeshTable.c_str()) && allLoaded;
    }
    component.strMotionTable = FixedName(cursor + 32 + 256, 256);
    allLoaded = CreateRoleComponentMotionInfo(component.strMotionTable.c_str()) && allLoaded;
    cursor += kComponentSize;
  }
  return allLoaded;
}

// Loads a mesh table once per file name, so components naming the same file share it.
bool CResTables::CreateRoleComponentMeshInfo(const char* file) {
  if (!file) return false;
  if (m_mapMeshTables.count(file)) return true;
  TypedTable table;
  if (OpenTypedTable(file, "MESH", "open file %s failed.", table) != TableRead::kOk) return false;
  // The entry is made only after the head was accepted, so a file that failed is tried again at
  // the next request.
  std::map<uint32_t, RolePartInfo>& parts = m_mapMeshTables[file];
  for (uint32_t i = 0; i < table.count; ++i) {
    uint32_t id = 0;
    RolePartInfo info;
    if (!ReadRolePartList(table.cursor, table.end, m_vecMaterials, id, info)) {
      LogMsg("Invalid Item Count: %s", file);
      // Parts read before the cut stay, and the table still counts as loaded.
      break;
    }
    parts[id] = info;
  }
  return true;
}

bool CResTables::CreateRoleComponentMotionInfo(const char* file) {
  if (!file) return false;
  // The entry is created before the load, so a file that fails leaves an empty table and is not
  // tried again. Only a null name returns false here.
  if (!m_mapMotionTables.count(file)) LoadResBin64(file, m_mapMotionTables[file]);
  return true;
}

std::unique_ptr<ROLE_COMPONENT_MAP> CResTables::CreateCustomRoleComponentInfo(const char* file) {
  std::vector<uint8_t> bytes;
  // Starts from a copy of the base components, so those the custom file does not name keep their
  // usual tables.
  auto map = std::make_unique<ROLE_COMPONENT_MAP>(m_mapRoleComponents);
  bool loaded = file && ReadTable(file, bytes) && bytes.size() >= 12;
  if (loaded) {
    const uint8_t* cursor = bytes.data() + 12;
    // Each motion table counts as loaded here, so only a component that runs past the end makes
    // this fail, and then the whole copy is dropped.
    loaded = CreateNewRoleComponentInfo(file, cursor, bytes.data() + bytes.size(), ReadU32(bytes.data() + 4),
                                        true, *map);
  }
  if (!loaded) {
    LogMsg("Open custom RolePart file %s failed.", file ? file : "(null)");
    return nullptr;
  }
  return map;
}

// Creates the level or updates an existing one. A null table name leaves that table as it was; a
// given name replaces its contents.
bool CResTables::AddResLodConfig(int level, const char* meshTable, const char* effectTable,
                                 const char* textureTable, const char* customRolePart) {
  K5_RES_LOD_DESC& desc = m_mapLod[level];
  desc.nLevel = level;
  const auto load = [this](const char* file, RES_ID_MAP& map, std::string& name) {
    if (!file) return;
    // LoadRes only adds entries, so the old ids have to go first.
    map.clear();
    LoadRes(file, map);
    name = file;
  };
  load(meshTable, desc.mapObj, desc.strObjTable);
  load(effectTable, desc.mapEffect, desc.strEffectTable);
  load(textureTable, desc.mapTexture, desc.strTextureTable);
  desc.pRoleComponents = &m_mapRoleComponents;
  if (customRolePart) {
    std::unique_ptr<ROLE_COMPONENT_MAP> custom = CreateCustomRoleComponentInfo(customRolePart);
    // The raw pointer is taken before the move empties custom. The map itself stays where it is,
    // owned by m_customComponentMaps.
    desc.pRoleComponents = custom.get();
    if (custom) m_customComponentMaps.push_back(std::move(custom));
  }
  return true;
}

// Switches the level that the FindLod calls search first. An unknown level is logged and the
// current one stays in force.
bool CResTables::SetCurrentResLod(int level) {
  if (level != m_nCurrentLod) {
    const auto it = m_mapLod.find(level);
    if (it == m_mapLod.end()) {
      LogMsg("Set Invalid ResLodLevel: %d", level);
      return false;
    }
    m_nCurrentLod = level;
    // Points at the entry inside m_mapLod, which is why ClearResLodInfo resets it.
    m_pCurrentLod = &it->second;
  }
  return true;
}

// Drops the levels and the custom maps they refer to, then nulls both level pointers, so later
// lookups find nothing instead of following stale pointers.
void CResTables::ClearResLodInfo() {
  m_customComponentMaps.clear();
  m_mapLod.clear();
  m_nCurrentLod = -1;
  m_pCurrentLod = nullptr;
  m_pDefaultLod = nullptr;
}

namespace {
// Tries the current level, then the fallback, skipping a null one. The member pointer picks which
// id table is searched, so one routine serves objects, textures and effects.
const char* FindInLod(const K5_RES_LOD_DESC* current, const K5_RES_LOD_DESC* fallback, uint32_t id,
                      RES_ID_MAP K5_RES_LOD_DESC::*table) {
  for (const K5_RES_LOD_DESC* desc : {current, fallback}) {
    if (!desc) continue;
    const auto it = (desc->*table).find(id);
    if (it != (desc->*table).end()) return it->second;
  }
  return nullptr;
}
}  // namespace

// The text returned by the three FindLod calls belongs to m_blocks and stays readable until
// Destroy.
const char* CResTables::FindLodObj(uint32_t id) const {
  return FindInLod(m_pCurrentLod, m_pDefaultLod, id, &K5_RES_LOD_DESC::mapObj);
}
const char* CResTables::FindLodTexture(uint32_t id) const {
  return FindInLod(m_pCurrentLod, m_pDefaultLod, id, &K5_RES_LOD_DESC::mapTexture);
}
const char* CResTables::FindLodEffect(uint32_t id) const {
  return FindInLod(m_pCurrentLod, m_pDefaultLod, id, &K5_RES_LOD_DESC::mapEffect);
}

const SIMPLE_OBJ_INFO* CResTables::Get3DSimpleObjInfo(uint32_t id) const {
  const auto it = m_mapSimpleObj.find(id);
  return it == m_mapSimpleObj.end() ? nullptr : &it->second;
}

const SIMPLE_OBJ_INFO_EX* CResTables::Get3DSimpleObjInfoEx(uint32_t id) const {
  const auto it = m_mapSimpleObjEx.find(id);
  return it == m_mapSimpleObjEx.end() ? nullptr : &it->second;
}

// The effect stays owned by the map. The pointer ends when ClearEffectInfo runs or another effect
// is stored under the same name.
CMy3DEffectInfo* CResTables::GetMy3DEffectInfo(const char* name) {
  if (!name) return nullptr;
  const auto it = m_mapEffectInfo.find(name);
  return it == m_mapEffectInfo.end() ? nullptr : it->second.get();
}

// Stores a copy under the effect's own name, replacing one already there; the caller keeps its
// object.
void CResTables::AddMy3DEffectInfo(const CMy3DEffectInfo* info) {
  if (!info) return;
  m_mapEffectInfo[info->strName] = std::make_unique<CMy3DEffectInfo>(*info);
}

const RolePartInfo* CResTables::FindRolePart(const std::string& meshTable, uint32_t id) const {
  const auto table = m_mapMeshTables.find(meshTable);
  if (table == m_mapMeshTables.end()) return nullptr;
  const auto it = table->second.find(id);
  return it == table->second.end() ? nullptr : &it->second;
}

// Goes from component name to mesh table name to part id, and a miss at any step gives null. It
// reads the base component map, not one attached to a detail level.
const RolePartInfo* CResTables::GetRoleRartInfo(const char* component, uint32_t id) const {
  if (!component) return nullptr;
  const auto it = m_mapRoleComponents.find(component);
  return it == m_mapRoleComponents.end() ? nullptr : FindRolePart(it->second.strMeshTable, id);
}

// Follows the same kind of path through the component's motion table, with a 64-bit motion id as
// the last key.
const char* CResTables::Get3DMotionRes(const char* component, uint64_t motionId) const {
  if (!component) return nullptr;
  const auto it = m_mapRoleComponents.find(component);
  if (it == m_mapRoleComponents.end()) return nullptr;
  const auto table = m_mapMotionTables.find(it->second.strMotionTable);
  if (table == m_mapMotionTables.end()) return nullptr;
  const auto motion = table->second.find(motionId);
  return motion == table->second.end() ? nullptr : motion->second;
}

const char* CResTables::GetEmotionIconInfo(int index) const {
  if (index < 0 || index >= GetEmotionIconInfoAmount()) return nullptr;
  // Points into the stored string, so it lasts only until the icon list changes.
  return m_vecEmotionIcons[static_cast<size_t>(index)].c_str();
}

const D3DMATERIAL* CResTables::GetMaterial(const char* name) const {
  // With no materials there is no first entry to fall back on, so this is the one case that
  // returns null.
  if (m_mapMaterialIndex.empty()) return nullptr;
  auto it = name ? m_mapMaterialIndex.find(name) : m_mapMaterialIndex.end();
  // A null or unknown name takes the map's first entry, which need not be the file's first
  // material.
  if (it == m_mapMaterialIndex.end()) it = m_mapMaterialIndex.begin();
  return &m_vecMaterials[it->second];
}

// Fills the caller's array with at most max component names and returns how many were written. The
// pointers are to the map's keys and end with ClearRoleComponentInfo.
int CResTables::GetRolePartConfig(const char** names, int max) const {
  int written = 0;
  for (auto it = m_mapRoleComponents.begin(); it != m_mapRoleComponents.end() && written < max; ++it) {
    names[written++] = it->first.c_str();
  }
  return written;
}

bool CResTables::IsDummyObj(const char* name) const { return name && m_setDummyNames.count(name) > 0; }

void CResTables::ClearSimpleObjInfo() {
  m_mapSimpleObj.clear();
  m_mapSimpleObjEx.clear();
}

void CResTables::ClearEffectInfo() { m_mapEffectInfo.clear(); }

// Dropping the mesh and motion tables also forgets which files were loaded, so the next component
// load reads them again.
void CResTables::ClearRoleComponentInfo() {
  m_mapRoleComponents.clear();
  m_mapMeshTables.clear();
  m_mapMotionTables.clear();
  m_setDummyNames.clear();
}

// Holders go before what they point into: levels before component maps, part lists before
// materials, and the text blocks last because the id tables point into them.
void CResTables::Destroy() {
  ClearResLodInfo();
  ClearSimpleObjInfo();
  ClearEffectInfo();
  ClearRoleComponentInfo();
  m_mapScene.clear();
  m_mapSound.clear();
  m_mapObjProp.clear();
  m_vecEmotionIcons.clear();
  m_mapMaterialIndex.clear();
  m_vecMaterials.clear();
  m_blocks.clear();
}
