/*
 * Feeds hand-built table bytes to CResTables and checks both what its lookups return and what the
 * engine log says. A test puts bytes into source.files under a lower-case path, calls a loader,
 * which may name the path in mixed case, and then queries tables. Order matters across loaders:
 * materials are loaded before the part lists that point to them, and a level of detail is
 * configured before it is selected. Damaged input is expected to leave the records before the
 * fault usable, so the checks look at the surviving entries as well as at the log.
 */
#include "engine/ResTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ResTestData.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/BaseFunc.h"

namespace restables_test {

using restest::Blob;
using restest::EngineLog;
using restest::GenericTable;

// GoogleTest builds a new fixture object for each test, so loaded tables and source files do not
// carry over from one test to the next.
class ResTablesTest : public ::testing::Test {
 protected:
  // The log folder is set before any load, because the tests judge a refused table by its log line
  // as well as by its result.
  void SetUp() override { SetLogFolderPath(testsupport::DocDir()); }

  // Declared before tables because members are constructed in declaration order and tables takes
  // source in its initialiser.
  restest::MemorySource source;
  CResTables tables{source};
};

SHARES_A_PROCESS(ResTablesTest);

TEST_F(ResTablesTest, GenericTableMapsIdsToTheirRecords) {
  // The id 0xFFFFFFFF is an ordinary key here: a loader that took it for an end mark would lose
  // the second record.
  source.files["ini/3dscene.dbc"] = GenericTable({{5, "scene/five.sce"}, {0xFFFFFFFF, "scene/last.sce"}});
  // The final true selects 64-bit ids, which LoadResBin64 reads; LoadRes is for tables with 32-bit
  // ids. Cut to 32 bits, this id would become 0x55667788 and the lookup below would fail.
  source.files["ini/motion.dbc"] = GenericTable({{0x1122334455667788ull, "motion/run.mot"}}, true);
  RES_ID_MAP scenes, motions;
  tables.LoadRes("ini/3DScene.dbc", scenes);
  tables.LoadResBin64("ini/motion.dbc", motions);
  // The size is checked before the lookups because operator[] on a map inserts an empty entry for
  // an absent id, which would change the count.
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_STREQ(scenes[5], "scene/five.sce");
  EXPECT_STREQ(scenes[0xFFFFFFFF], "scene/last.sce");
  EXPECT_STREQ(motions[0x1122334455667788ull], "motion/run.mot");
}

TEST_F(ResTablesTest, GenericTableWithRepeatedIdKeepsTheLaterRecord) {
  Blob b;
  // Written by hand to fix the layout: 4 bytes of mark, a 4-byte count, then 8 bytes of id and
  // offset per record. Two records end the index at 8 + 2 * 8 = 24, where "one" and its zero take
  // 4 bytes, so "two" starts at 28.
  b.Text("RSDB").U32(2).U32(9).U32(24).U32(9).U32(28).Text("one").U8(0).Text("two").U8(0);
  source.files["t.dbc"] = b.Str();
  RES_ID_MAP map;
  tables.LoadRes("t.dbc", map);
  ASSERT_EQ(map.size(), 1u);
  EXPECT_STREQ(map[9], "two");
}

// Malformed generic tables load nothing past the fault, log why, and never
// read outside the file.
struct BadTableCase {
  // Also used as the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::string bytes;
  const char* logged;  // null: nothing logged
  // How many records the map must still hold after the load; it is 1 where a good record precedes
  // the fault.
  size_t entries;
};

// Without this, GoogleTest would print a failing parameter as the raw bytes of the struct.
void PrintTo(const BadTableCase& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface rather than TestWithParam because ResTablesTest already derives from
// ::testing::Test, and a second such base would be ambiguous.
class GenericTableFaultTest : public ResTablesTest, public ::testing::WithParamInterface<BadTableCase> {};

TEST_P(GenericTableFaultTest, IsRefusedSafely) {
  const BadTableCase& c = GetParam();
  source.files["bad.dbc"] = c.bytes;
  RES_ID_MAP map;
  tables.LoadRes("bad.dbc", map);
  EXPECT_EQ(map.size(), c.entries);
  if (c.logged) {
    EXPECT_NE(EngineLog().find(c.logged), std::string::npos) << EngineLog();
  } else {
    // Demands an entirely empty log, so the case also fails if anything was logged earlier and not
    // cleared.
    EXPECT_EQ(EngineLog(), "");
  }
  // A record's length can't exceed its file's. In UnterminatedRecord the file is 19 bytes and
  // "abc" fills bytes 16 to 18, so strlen must meet a zero right after the last file byte.
  for (const auto& [id, record] : map) EXPECT_LE(std::strlen(record), c.bytes.size());
}

// The index needs 8 + 8 * count bytes. IndexLongerThanFile claims 3 records, so 32 bytes, but
// holds 16. For HugeCount the same sum wraps to 0 in 32 bits, so a bound computed in that width
// would let it through. OffsetInsideTheIndex points to byte 4, although the first record can start
// no earlier than byte 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenericTableFaultTest,
    ::testing::Values(
        BadTableCase{"EmptyCount", Blob().Text("RSDB").U32(0).Str(), nullptr, 0},
        BadTableCase{"WrongIdent", Blob().Text("RSDX").U32(1).U32(1).U32(16).Str(), "Invalid Ident: bad.dbc", 0},
        BadTableCase{"IndexLongerThanFile", Blob().Text("RSDB").U32(3).U32(1).U32(32).Str(),
                     "Invalid Item Count: bad.dbc", 0},
        BadTableCase{"HugeCount", Blob().Text("RSDB").U32(0xFFFFFFFF).Str(), "Invalid Item Count: bad.dbc", 0},
        BadTableCase{"TooShortForACount", Blob().Text("RSDB").U16(1).Str(), "Invalid Item Count: bad.dbc", 0},
        // The second record's offset points past the file: the first stays.
        BadTableCase{"OffsetPastTheEnd",
                     Blob().Text("RSDB").U32(2).U32(1).U32(24).U32(2).U32(900).Text("ok").U8(0).Str(),
                     "Invalid Item Count: bad.dbc", 1},
        BadTableCase{"OffsetInsideTheIndex", Blob().Text("RSDB").U32(1).U32(1).U32(4).Text("x").Str(),
                     "Invalid Item Count: bad.dbc", 0},
        // A last record without its terminating zero still ends inside.
        BadTableCase{"UnterminatedRecord", Blob().Text("RSDB").U32(1).U32(1).U32(16).Text("abc").Str(), nullptr,
                     1}),
    [](const ::testing::TestParamInfo<BadTableCase>& info) { return info.param.name; });

TEST_F(ResTablesTest, MaterialsBecomeFloatColoursAndPartListsPointIntoThem) {
  // Three materials, mat0 to mat2, so a part's material index is in range from 0 to 2.
  source.files["ini/material.dbc"] = restest::Materials(3);
  Blob simx;
  simx.Text("SIMX").U32(1).U32(40).U32(2);
  restest::Part(simx, 100, 200, 2);
  restest::Part(simx, 101, 201, 255);  // past the list: the first material
  source.files["ini/3dsimpleobjex.dbc"] = simx.Str();
  // Materials go first: a part stores a pointer to its material, so the list must exist when the
  // part's index is resolved.
  ASSERT_TRUE(tables.CreateMaterialInfo());
  // Only the SIMX file is present in the source, so the absence of the plain object table must not
  // stop this one from loading.
  tables.Create3DSimpleObjInfo();

  const D3DMATERIAL* mat1 = tables.GetMaterial("mat1");
  ASSERT_NE(mat1, nullptr);
  EXPECT_FLOAT_EQ(mat1->Ambient.a, 1.0f);
  EXPECT_FLOAT_EQ(mat1->Ambient.b, 1.0f / 255);
  EXPECT_FLOAT_EQ(mat1->Diffuse.r, 1.0f);
  EXPECT_FLOAT_EQ(mat1->Diffuse.g, 128.0f / 255);
  EXPECT_FLOAT_EQ(mat1->Diffuse.a, 128.0f / 255);
  EXPECT_FLOAT_EQ(mat1->Power, 11.0f);
  // An unknown or null name gives the first material rather than null, so a caller can't tell a
  // misspelt name from mat0 by the result.
  EXPECT_EQ(tables.GetMaterial("nope"), tables.GetMaterial("mat0"));
  EXPECT_EQ(tables.GetMaterial(nullptr), tables.GetMaterial("mat0"));

  const SIMPLE_OBJ_INFO_EX* ex = tables.Get3DSimpleObjInfoEx(40);
  ASSERT_NE(ex, nullptr);
  EXPECT_EQ(ex->info.dwPartCount, 2u);
  EXPECT_EQ(ex->info.dwMeshID[1], 101u);
  EXPECT_EQ(ex->info.dwAuxValue[0], 7u);
  EXPECT_EQ(ex->info.byOption3[1], 3);
  // Compares addresses, not values: the parts must share the table's own materials. Index 2 gives
  // mat2, and index 255 is outside the three and gives mat0.
  EXPECT_EQ(ex->info.pMaterial[0], tables.GetMaterial("mat2"));
  EXPECT_EQ(ex->info.pMaterial[1], tables.GetMaterial("mat0"));
}

TEST_F(ResTablesTest, MissingMaterialsAreASeriousErrorButNotFatal) {
  EXPECT_FALSE(tables.CreateMaterialInfo());
  // With no list there is no first material to fall back on, so here the lookup does return null.
  EXPECT_EQ(tables.GetMaterial("x"), nullptr);
  EXPECT_NE(EngineLog().find("Serious Error!!! Material config not found!"), std::string::npos);
  source.files["ini/material.dbc"] = restest::Materials(0);
  // A file that holds zero materials counts as loaded and returns true, unlike an absent file;
  // only the log tells of the empty list.
  EXPECT_TRUE(tables.CreateMaterialInfo());
  EXPECT_NE(EngineLog().find("Serious Error!!! No one material found!"), std::string::npos);
}

TEST_F(ResTablesTest, SimpleObjectsKeepFourPartsAndReadPastTheRest) {
  Blob b;
  b.Text("SIMO").U32(2);
  b.U32(1).U32(6);
  // Six parts of 8 bytes each, of which four are stored. The last two must still be consumed:
  // otherwise the next record would begin at the fifth part and be read as id 14 with 24 parts.
  for (uint32_t p = 0; p < 6; ++p) b.U32(10 + p).U32(20 + p);
  b.U32(2).U32(1).U32(30).U32(40);
  source.files["ini/3dsimpleobj.dbc"] = b.Str();
  tables.Create3DSimpleObjInfo();
  const SIMPLE_OBJ_INFO* first = tables.Get3DSimpleObjInfo(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->dwPartCount, 4u);
  EXPECT_EQ(first->dwTextureID[3], 23u);
  const SIMPLE_OBJ_INFO* second = tables.Get3DSimpleObjInfo(2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->dwMeshID[0], 30u);
}

// A record that runs past its file ends the table there; the records before
// it stay.
TEST_F(ResTablesTest, TypedTablesStopAtARecordRunningPastTheFile) {
  Blob simo;
  // The second record claims 1000000 parts, 8000000 bytes at 8 bytes a part, and the file ends
  // right after that count. The third record promised by the header is never reached.
  simo.Text("SIMO").U32(3).U32(1).U32(1).U32(5).U32(6).U32(2).U32(1000000);
  Blob emoi;
  // The second record has 24 bytes where the first takes 36, so the cut falls inside its name.
  emoi.Text("EMOI").U32(3).U32(0).Fixed("smile", 32).U32(0).Fixed("cry", 20);
  Blob effe;
  effe.Text("EFFE").U32(2).Fixed("fire", 32).U16(1).Zeros(32);
  effe.U32(9).U32(8).F32(1.5f).U8(1).U8(2).U8(1).U8(3);
  // The head of "ice" is whole and only its parts are absent: 60000 parts of 16 bytes would need
  // 960000 bytes. The effect must be dropped as a whole, not kept without its parts.
  effe.Fixed("ice", 32).U16(60000).Zeros(32);
  source.files["ini/3dsimpleobj.dbc"] = simo.Str();
  source.files["ini/emotionico.dbc"] = emoi.Str();
  source.files["ini/3deffect.dbc"] = effe.Str();
  tables.Create3DSimpleObjInfo();
  tables.CreateEmotionIconInfo();
  tables.CreateMy3DEffectInfo();
  EXPECT_NE(tables.Get3DSimpleObjInfo(1), nullptr);
  EXPECT_EQ(tables.Get3DSimpleObjInfo(2), nullptr);
  EXPECT_EQ(tables.GetEmotionIconInfoAmount(), 1);
  EXPECT_NE(tables.GetMy3DEffectInfo("fire"), nullptr);
  EXPECT_EQ(tables.GetMy3DEffectInfo("ice"), nullptr);
  const std::string log = EngineLog();
  // The log gives each path in the loader's spelling, not in the lower-case form of the source's
  // keys.
  for (const char* file : {"ini/3DSimpleObj.dbc", "ini/EmotionIco.dbc", "ini/3DEffect.dbc"}) {
    EXPECT_NE(log.find(std::string("Invalid Item Count: ") + file), std::string::npos) << file;
  }
}

TEST_F(ResTablesTest, EffectsOfBothFilesMergeByNameAndConvertSafely) {
  Blob effe;
  effe.Text("EFFE").U32(1).Fixed("fire", 32).U16(1).U32(1).U32(2).U32(3).U32(4);
  // The three head floats cover truncation (2.9 becomes 2), a NaN and a value beyond int.
  // Converting the last two with a plain cast is undefined behaviour in C++, so each is expected
  // to become 0.
  effe.F32(2.9f).F32(std::numeric_limits<float>::quiet_NaN()).F32(1e30f).U8(5).U8(1).U8(6).U8(0);
  effe.U32(9).U32(8).F32(1.257f).U8(1).U8(2).U8(1).U8(3);
  Blob efe2;
  efe2.Text("EFE2").U32(2);
  efe2.Fixed("fire", 32).U16(0).Zeros(32);  // replaces the first file's record
  // A 32-byte name without a terminating zero keeps all 32 bytes.
  efe2.Fixed(std::string(32, 'w'), 32).U16(17).Zeros(32);
  for (uint32_t p = 0; p < 17; ++p) {
    // An EFE2 part takes 40 bytes against 16 in EFFE: it adds two integers, a flag with three
    // bytes of padding, and a vector.
    efe2.U32(p).U32(2 * p).U32(3).U32(4).U8(1).Zeros(3).F32(-0.5f).F32(1).F32(2).F32(3).U8(7).U8(8).U8(0).U8(9);
  }
  source.files["ini/3deffect.dbc"] = effe.Str();
  source.files["ini/3deffect2.dbc"] = efe2.Str();

  tables.CreateMy3DEffectInfo();
  CMy3DEffectInfo* fire = tables.GetMy3DEffectInfo("fire");
  ASSERT_NE(fire, nullptr);
  // Zero parts shows that the later record replaces the earlier one whole; a merge of fields or
  // parts would leave the count at 1.
  EXPECT_EQ(fire->dwPartCount, 0u);

  CMy3DEffectInfo* wide = tables.GetMy3DEffectInfo(std::string(32, 'w').c_str());
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->dwPartCount, 16u);  // the seventeenth part is read past
  EXPECT_EQ(wide->dwPartValue[15], 30u);
  // Scales are kept as whole hundredths, so -0.5 becomes -50.
  EXPECT_EQ(wide->nPartScale[0], -50);
  EXPECT_TRUE(wide->bExtraFlag[3]);
  EXPECT_FLOAT_EQ(wide->vOffset[2].z, 3.0f);
  EXPECT_EQ(wide->byPart3[15], 9);

  // The first file alone: head floats truncated, unrepresentable ones 0.
  CResTables firstOnly(source);
  // The file is removed after firstOnly was constructed and the load below still does not see it:
  // the source is read when a Create call runs, not when the table object is built.
  source.files.erase("ini/3deffect2.dbc");
  firstOnly.CreateMy3DEffectInfo();
  const CMy3DEffectInfo* original = firstOnly.GetMy3DEffectInfo("fire");
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(original->nFloatValue[0], 2);
  EXPECT_EQ(original->nFloatValue[1], 0);
  EXPECT_EQ(original->nFloatValue[2], 0);
  // 1.257 * 100 is 125.7, which is truncated to 125; rounding would give 126.
  EXPECT_EQ(original->nPartScale[0], 125);
  EXPECT_TRUE(original->bFlag);
  EXPECT_TRUE(original->bPartFlag[0]);
  // EFFE parts carry no such field, so it has to be zeroed rather than left unset.
  EXPECT_EQ(original->dwExtra1[0], 0u);

  CMy3DEffectInfo copy = *original;
  // The added effect is found under its strName, so the copy is renamed to keep it apart from
  // "fire".
  copy.strName = "added";
  tables.AddMy3DEffectInfo(&copy);
  EXPECT_EQ(tables.GetMy3DEffectInfo("added")->nPartScale[0], 125);
  // A null name finds nothing here, in contrast to GetMaterial, which answers null with its first
  // material.
  EXPECT_EQ(tables.GetMy3DEffectInfo(nullptr), nullptr);
}

// Builds a ROPT file: a 12-byte head with both counts, then 544 bytes per component (32 + 256 +
// 256), then 36 bytes per dummy. Every component gets the same two tables.
std::string RolePartFile(const std::vector<std::string>& components, const std::vector<std::string>& dummies,
                         const char* meshTable, const char* motionTable) {
  Blob b;
  b.Text("ROPT").U32(static_cast<uint32_t>(components.size())).U32(static_cast<uint32_t>(dummies.size()));
  for (const std::string& name : components) b.Fixed(name, 32).Fixed(meshTable, 256).Fixed(motionTable, 256);
  for (const std::string& name : dummies) b.U32(0).Fixed(name, 32);
  return b.Str();
}

TEST_F(ResTablesTest, RolePartsLoadTheirTablesOnceAndAnswerLookups) {
  source.files["ini/material.dbc"] = restest::Materials(1);
  source.files["ini/rolepart.dbc"] =
      RolePartFile({"head", "body", "arm", "leg", "cape"}, {"Dummy01"}, "ini/mesh_a.dbc", "ini/motion_a.dbc");
  Blob mesh;
  mesh.Text("MESH").U32(1).U32(77).U32(1);
  restest::Part(mesh, 5, 6, 0);
  source.files["ini/mesh_a.dbc"] = mesh.Str();
  // The motion id 1 << 40 does not fit in 32 bits, so the lookup works only if ids stay 64 bits
  // wide from file to query.
  source.files["ini/motion_a.dbc"] = GenericTable({{1ull << 40, "motion/walk.mot"}}, true);
  tables.CreateMaterialInfo();
  ASSERT_TRUE(tables.CreateRoleComponentInfo());

  const RolePartInfo* part = tables.GetRoleRartInfo("head", 77);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->dwMeshID[0], 5u);
  EXPECT_EQ(tables.GetRoleRartInfo("head", 78), nullptr);
  EXPECT_STREQ(tables.Get3DMotionRes("cape", 1ull << 40), "motion/walk.mot");
  EXPECT_EQ(tables.Get3DMotionRes("nobody", 1ull << 40), nullptr);
  EXPECT_TRUE(tables.IsDummyObj("Dummy01"));
  // Component names and dummy names are separate sets: a body part is not a dummy.
  EXPECT_FALSE(tables.IsDummyObj("Body"));

  const char* names[5] = {};
  // The array has room for five names but the limit passed is 2, and the limit decides. Names come
  // in sorted order, so "arm" and "body" are first although the file begins with "head".
  EXPECT_EQ(tables.GetRolePartConfig(names, 2), 2);
  EXPECT_STREQ(names[0], "arm");
  EXPECT_STREQ(names[1], "body");

  // A custom file replaces motion tables, keeps mesh tables.
  source.files["ini/custom.dbc"] = RolePartFile({"head"}, {}, "", "ini/motion_b.dbc");
  source.files["ini/motion_b.dbc"] = GenericTable({{3, "motion/other.mot"}}, true);
  // The custom map starts from the components already loaded, so it has all five although its file
  // lists just "head". The caller owns the result.
  std::unique_ptr<ROLE_COMPONENT_MAP> custom = tables.CreateCustomRoleComponentInfo("ini/custom.dbc");
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ((*custom)["head"].strMotionTable, "ini/motion_b.dbc");
  EXPECT_EQ((*custom)["head"].strMeshTable, "ini/mesh_a.dbc");
  EXPECT_EQ(custom->size(), 5u);
  // An absent file gives null rather than a plain copy of the loaded components, so callers must
  // check before use.
  EXPECT_EQ(tables.CreateCustomRoleComponentInfo("ini/absent.dbc"), nullptr);
  EXPECT_NE(EngineLog().find("Open custom RolePart file ini/absent.dbc failed."), std::string::npos);
}

TEST_F(ResTablesTest, RolePartFileCutShortKeepsTheComponentsThatFit) {
  std::string file = RolePartFile({"head", "body"}, {"d"}, "ini/none.dbc", "ini/none2.dbc");
  // Keeps the 12-byte head, the 544 bytes of "head" and 100 of the 544 bytes of "body", so the cut
  // falls inside the second component.
  file.resize(12 + 544 + 100);
  source.files["ini/rolepart.dbc"] = file;
  // False does not mean empty: the component read before the cut stays listed.
  EXPECT_FALSE(tables.CreateRoleComponentInfo());
  const char* names[4] = {};
  EXPECT_EQ(tables.GetRolePartConfig(names, 4), 1);
  EXPECT_NE(EngineLog().find("Invalid Item Count: ini/RolePart.dbc"), std::string::npos);
}

TEST_F(ResTablesTest, LevelsOfDetailFallBackToLevelZero) {
  source.files["ini/3dobj.dbc"] = GenericTable({{1, "mesh/a.phy"}, {2, "mesh/b.phy"}});
  // The low table leaves out id 2 on purpose, so that one lookup has to go through the fallback.
  source.files["ini/3dobj_low.dbc"] = GenericTable({{1, "mesh/a_low.phy"}});
  tables.AddResLodConfig(0, "ini/3dobj.dbc", nullptr, nullptr, nullptr);
  tables.AddResLodConfig(1, "ini/3dobj_low.dbc", nullptr, nullptr, nullptr);
  ASSERT_TRUE(tables.SetCurrentResLod(0));
  // Takes no level, so it is called while level 0 is current, before the switch to level 1.
  tables.SetFallbackResLod();
  ASSERT_TRUE(tables.SetCurrentResLod(1));
  EXPECT_STREQ(tables.FindLodObj(1), "mesh/a_low.phy");
  // Level 1 lacks id 2, so level 0 answers; id 3 is in neither table and gives null.
  EXPECT_STREQ(tables.FindLodObj(2), "mesh/b.phy");
  EXPECT_EQ(tables.FindLodObj(3), nullptr);

  // Level 3 was never configured. The refusal must leave level 1 selected, so a failed switch does
  // not disturb lookups.
  EXPECT_FALSE(tables.SetCurrentResLod(3));
  EXPECT_EQ(tables.GetCurrentResLod(), 1);
  EXPECT_NE(EngineLog().find("Set Invalid ResLodLevel: 3"), std::string::npos);
}

}  // namespace restables_test
