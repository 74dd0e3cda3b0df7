/*
 * Runs the 3-D resource cache through CGameDataSetX against real files: the fixture writes models,
 * images and a resource pack, then the tests ask for resources by id and check sharing, queueing,
 * expiry and reloading. A cache entry belongs to an id and holds one reference to an object; ids
 * that name the same file share that object, which lives until its last reference goes. Process
 * moves queued loads on and sweeps out expired entries, so the tests call it wherever time or the
 * queue should have an effect. The files must be written before Init, which reads them.
 */
#include <gtest/gtest.h>

#include "../ResTestData.h"
#include "EffectChunkWriter.h"
#include "EngineDevice.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/3d/K5DEffect.h"
#include "engine/3d/K5DMotion.h"
#include "engine/3d/K5DObj.h"
#include "engine/3d/K5DScene.h"
#include "engine/3d/K5DTexture.h"
#include "engine/GameDBPack.h"
#include "engine/GameDBPackWriter.h"
#include "engine/GameDataSetX.h"
#include "platform/Clock.h"

namespace res3dcache_test {

namespace chunk = testsupport::chunk;
using restest::Blob;
using restest::GenericTable;

// Paths as the resource tables spell them; on disk they lie below the documents folder.
constexpr const char* kRed = "data/r3d/red.png";
constexpr const char* kModel = "data/r3d/square.phy";
constexpr const char* kEffect = "data/r3d/spark.k3d";

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  // Goes on one character after a match, so overlapping matches are counted too.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// "ini/3deffect.dbc" with one description whose parts name (effect id,
// texture id) pairs.
std::string EffectDescriptions(const std::string& name, const std::vector<std::pair<uint32_t, uint32_t>>& parts) {
  Blob b;
  // The head carries the number of parts, and the loop below must write exactly that many records
  // or the reader loses its place.
  b.Text("EFFE").U32(1).Fixed(name, 32).U16(static_cast<uint16_t>(parts.size()));
  b.U32(0).U32(0).U32(0).U32(0).F32(0).F32(0).F32(0).U8(0).U8(0).U8(0).U8(0);
  for (const auto& part : parts) b.U32(part.first).U32(part.second).F32(1).U8(0).U8(0).U8(0).U8(0);
  return b.Str();
}

// Writes the 3-D files into the documents folder and a resource pack naming
// them by id; the immediate list marks mesh 2 and texture 2.
void WriteResources() {
  // The ASSERT macros leave the function with a plain return, so this helper has to stay void.
  const std::string doc = testsupport::DocDir() + "/";
  ASSERT_TRUE(testsupport::WriteRgbaPng(doc + kRed, 4, 4, testsupport::SolidRgba(4, 4, 0xFF0000FF)));
  const std::string square = testsupport::SquareMeshBody("body", -1, -1, 1, 1);
  ASSERT_TRUE(testsupport::WriteFile(doc + kModel, chunk::File({{"PHY3", square}})));
  // One property byte per face: face 0 gets 5 and face 1 gets 9. The length is passed along with
  // the bytes, and the first test reads the 9 back.
  ASSERT_TRUE(testsupport::WriteFile(doc + "data/r3d/square.prop",
                                     chunk::FacePropertyFile({{2, "", std::string("\x05\x09", 2)}})));
  ASSERT_TRUE(testsupport::WriteFile(
      doc + kEffect,
      chunk::File({{"PTCL", testsupport::PtclBody(testsupport::OneParticle("PTCL", 0, 0, 0, 1))}})));
  ASSERT_TRUE(testsupport::WriteFile(doc + "data/r3d/floor.k3d",
                                     chunk::File({{"PHY3", square}, {"MOTI", testsupport::StillMotionBody(1)}})));
  // Four frames, unlike the single frame in the scene file, so a motion taken from the wrong file
  // would show in its frame count.
  ASSERT_TRUE(testsupport::WriteFile(doc + "data/r3d/walk.mot",
                                     chunk::File({{"MOTI", testsupport::StillMotionBody(4)}})));

  Blob mesh;
  mesh.Text("MESH").U32(1).U32(1).U32(1);
  restest::Part(mesh, 1, 1, 0);
  // Simple object 5 is made of mesh 2 and texture 2, which the reload test counts on.
  Blob simple;
  simple.Text("SIMO").U32(1).U32(5).U32(1).U32(2).U32(2);
  Blob roleParts;
  // Role part "body" points to its own mesh and motion tables, so its motions are asked for by
  // part name and id.
  roleParts.Text("ROPT").U32(1).U32(0);
  roleParts.Fixed("body", 32).Fixed("ini/mesh_body.dbc", 256).Fixed("ini/motion_body.dbc", 256);
  // Ids 1 and 2 of textures, objects and effects name the same file on purpose, to show sharing
  // between entries. Texture 3 names a file that is not written, to show a failed load.
  const std::vector<std::pair<std::string, std::string>> tables = {
      {"ini/3dtexture.dbc", GenericTable({{1, kRed}, {2, kRed}, {3, "data/r3d/absent.png"}})},
      {"ini/3dobj.dbc", GenericTable({{1, kModel}, {2, kModel}})},
      {"ini/3deffectobj.dbc", GenericTable({{1, kEffect}, {2, kEffect}})},
      {"ini/3dscene.dbc", GenericTable({{1, "data/r3d/floor.k3d"}})},
      {"ini/3dobjprop.dbc", GenericTable({{1, "data/r3d/square.prop"}})},
      {"ini/material.dbc", restest::Materials(1)},
      {"ini/3dsimpleobj.dbc", simple.Str()},
      {"ini/3deffect.dbc", EffectDescriptions("spark", {{1, 1}})},
      {"ini/rolepart.dbc", roleParts.Str()},
      {"ini/mesh_body.dbc", mesh.Str()},
      {"ini/motion_body.dbc", GenericTable({{7, "data/r3d/walk.mot"}}, true)},
  };
  std::string pack, error;
  ASSERT_TRUE(GameDBPackBuild(tables, GameDBPackKey(), pack, &error)) << error;
  ASSERT_TRUE(testsupport::WriteFile(doc + "ini/k5.wdb", pack));
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/immediate.ini", "[mesh] 2 [texture] 2\n"));
}

class Res3DCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log goes to the documents folder, because several tests read it back to check messages.
    SetLogFolderPath(testsupport::DocDir());
    // The device comes first, since textures are created in its GL context.
    ASSERT_TRUE(testsupport::StartEngineDevice());
    WriteResources();
    db = static_cast<CGameDataSetX*>(GameDataSetQuery());
    ASSERT_TRUE(db->Init(testsupport::AppDir().c_str()));
  }
  void TearDown() override {
    // Null if SetUp stopped before the data set was fetched. Destroy gives the next test in the
    // same process an empty cache, which the object counts rely on.
    if (db) db->Destroy();
    // Harmless for tests that kept the real clock, and needed after those that installed a manual
    // one.
    platform::ClockUseReal();
  }

  CRes3DCache& cache() { return db->Res3D(); }

  CGameDataSetX* db = nullptr;
};

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class Res3DCacheFreshTest : public Res3DCacheTest {};

SHARES_A_PROCESS(Res3DCacheTest);

TEST_F(Res3DCacheFreshTest, EveryKindIsCreatedCachedAndSharedByFileName) {
  K5DTexture* t1 = db->Get3DTexture(1, EXIGENCE_IMMEDIATE, 0);
  ASSERT_NE(t1, nullptr);
  EXPECT_EQ(t1->GetWidth(), 4);
  EXPECT_EQ(db->Get3DTexture(2, EXIGENCE_IMMEDIATE, 0), t1) << "another id of the same file";
  EXPECT_EQ(db->Get3DTexture(1, EXIGENCE_IMMEDIATE, 0), t1);
  // The entries of ids 1 and 2 hold one reference each; asking for id 1 again added none.
  EXPECT_EQ(cache().ReferencesOf(t1), 2) << "one reference per cache entry";

  K5DObj* model = db->Get3DObj(1, EXIGENCE_IMMEDIATE, 0);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(db->Get3DObj(2, EXIGENCE_IMMEDIATE, 0), model);
  EXPECT_EQ(model->GetFaceProperty(0, 1), 9) << "face properties of ini/3DObjProp.dbc";

  K5DEffect* effect = db->Get3DEffect(1, EXIGENCE_IMMEDIATE, 0);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetPtclAmount(), 1u);
  EXPECT_EQ(db->Get3DEffect(2, EXIGENCE_IMMEDIATE, 0), effect);

  K5DMotion* motion = db->Get3DMotion("body", 7, EXIGENCE_IMMEDIATE, 0);
  ASSERT_NE(motion, nullptr);
  EXPECT_EQ(motion->GetFrameAmount(), 4u);
  K5DScene* scene = db->Get3DScene(1, EXIGENCE_IMMEDIATE, 0);
  ASSERT_NE(scene, nullptr);
  // One object per kind, although three of the kinds were asked for under two ids.
  EXPECT_EQ(cache().LiveObjects(), 5u);

  // Unknown ids and missing files are logged, cached as failures and not
  // tried again.
  EXPECT_EQ(db->Get3DTexture(9, EXIGENCE_IMMEDIATE, 0), nullptr);
  EXPECT_EQ(db->Get3DTexture(3, EXIGENCE_IMMEDIATE, 0), nullptr);
  EXPECT_EQ(db->Get3DTexture(3, EXIGENCE_IMMEDIATE, 0), nullptr);
  EXPECT_EQ(db->Get3DMotion("body", 8, EXIGENCE_IMMEDIATE, 0), nullptr);
  const std::string log = testsupport::ReadTodaysLog();
  EXPECT_NE(log.find("texture [9] not found!"), std::string::npos);
  EXPECT_NE(log.find("motion [8] not found!"), std::string::npos);
  // Two requests but one message, which shows that the second was answered from the cached
  // failure.
  EXPECT_EQ(Occurrences(log, "create texture [data/r3d/absent.png] failed."), 1u);

  RES_3DOBJ_INFO* info = db->Get3DObjInfo(1);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->object, model);
  EXPECT_EQ(db->Get3DObjInfo(3), nullptr);
}

TEST_F(Res3DCacheTest, CreateNew3DEffectSharesOrClones) {
  K5DEffect* cached = db->Get3DEffect(1, EXIGENCE_IMMEDIATE, 0);
  ASSERT_NE(cached, nullptr);
  // Id 2 names the file already loaded for id 1, so the same object comes back with one more
  // reference. That reference is the caller's and has to be returned with ReleaseEffectReference.
  K5DEffect* shared = db->CreateNew3DEffect(2, true, false);
  EXPECT_EQ(shared, cached);
  EXPECT_EQ(cache().ReferencesOf(cached), 2);
  // With the last argument true the caller gets a separate object, whose single reference is its
  // own.
  K5DEffect* clone = db->CreateNew3DEffect(1, true, true);
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, cached);
  EXPECT_EQ(cache().ReferencesOf(clone), 1);
  // With both flags false the result is a separate object as well, apart from the cached one.
  K5DEffect* own = db->CreateNew3DEffect(1, false, false);
  EXPECT_NE(own, cached);
  EXPECT_EQ(db->CreateNew3DEffect(5, true, false), nullptr);

  cache().ReleaseEffectReference(clone);
  cache().ReleaseEffectReference(own);
  cache().ReleaseEffectReference(shared);
  EXPECT_EQ(cache().ReferencesOf(cached), 1) << "the cache's own reference";
  EXPECT_EQ(cache().LiveObjects(), 1u);
  // The clone went with its last reference, so the pointer is no longer known and the release
  // leads to a log message.
  cache().ReleaseEffectReference(clone);
  EXPECT_NE(testsupport::ReadTodaysLog().find("Fail to find K5DEffect in m_mapResEffectNameDB when release!"),
            std::string::npos);
}

TEST_F(Res3DCacheTest, ExigenceAndTheImmediateList) {
  // With 0 set, the request's own exigence and the immediate list decide; the 1 set further down
  // makes plain queued requests load at once.
  db->ImmediateExigence(0);
  EXPECT_EQ(db->Get3DTexture(1, EXIGENCE_QUEUED, 0), nullptr) << "queued";
  EXPECT_NE(db->Get3DObj(2, EXIGENCE_QUEUED, 0), nullptr) << "mesh 2 is on the immediate list";
  EXPECT_EQ(db->Get3DTexture(2, EXIGENCE_FORCE_QUEUED, 0), nullptr) << "3 queues even a listed id";
  // Textures 1 and 2 are waiting; mesh 2 was loaded at once and did not enter the queue.
  EXPECT_EQ(cache().QueuedRequests(), 2u);
  // A request that must have it now finds the queued load done.
  K5DTexture* texture = db->Get3DTexture(1, EXIGENCE_IMMEDIATE, 0);
  EXPECT_NE(texture, nullptr);
  // Both waiting ids name the same file, so the one load serves them both and nothing is left in
  // the queue.
  EXPECT_EQ(db->Get3DTexture(2, EXIGENCE_QUEUED, 0), texture);
  EXPECT_EQ(cache().QueuedRequests(), 0u);

  EXPECT_EQ(db->Get3DEffect(1, EXIGENCE_QUEUED, 0), nullptr);
  db->Process();  // hands queued loads to the queue
  EXPECT_NE(db->Get3DEffect(1, EXIGENCE_QUEUED, 0), nullptr);

  db->ImmediateExigence(1);
  EXPECT_NE(db->Get3DScene(1, EXIGENCE_QUEUED, 0), nullptr) << "forced at once";
  // A forced queue request still waits, even while the setting loads plain queued requests at
  // once.
  EXPECT_EQ(db->Get3DMotion("body", 7, EXIGENCE_FORCE_QUEUED, 0), nullptr);
}

TEST_F(Res3DCacheTest, EntriesExpireByKeepTimeButALockedMotionStays) {
  platform::ClockUseManual(1000, 0);
  // Sweeps are 100 ms apart at the least, so the clock steps below are longer than that.
  db->SetResourceLifeCheckPeriod(100);
  K5DObj* model = db->Get3DObj(1, EXIGENCE_IMMEDIATE, 0);       // the default 30 s
  ASSERT_NE(db->Get3DTexture(1, EXIGENCE_IMMEDIATE, 1000), nullptr);
  ASSERT_NE(db->Get3DScene(1, EXIGENCE_IMMEDIATE, kKeepForever), nullptr);
  K5DMotion* motion = db->Get3DMotion("body", 7, EXIGENCE_IMMEDIATE, 500);
  ASSERT_TRUE(model && motion);
  EXPECT_EQ(db->Get3DMotion("body", 7, EXIGENCE_IMMEDIATE, 1000), motion);
  // The keep time now stands at 1000 ms: raised from 500 by the second request and not lowered to
  // 200 by the third.
  EXPECT_EQ(db->Get3DMotion("body", 7, EXIGENCE_IMMEDIATE, 200), motion) << "a hit only raises the keep time";
  model->SetMotion(motion);  // locks it

  db->Process();  // starts the period
  // At 1500 ms the texture and the motion are past their 1000 ms, while the model has its default
  // 30 s and the scene has no limit.
  platform::ClockAdvanceMs(1500);
  db->Process();
  EXPECT_EQ(cache().CachedTextures(), 0u);
  EXPECT_EQ(cache().CachedMotions(), 0u);
  EXPECT_EQ(cache().CachedObjs(), 1u);
  EXPECT_EQ(cache().CachedScenes(), 1u);
  // The motion has left the cache, but the model still plays it, so it waits in a list of its own
  // and is not destroyed.
  EXPECT_EQ(cache().LockedMotionsWaiting(), 1u);
  EXPECT_EQ(motion->GetMotionAmount(), 1u) << "still alive while the model plays it";
  EXPECT_NE(testsupport::ReadTodaysLog().find("Release 3DMotion when locked!"), std::string::npos);

  // The model goes (its entry expires), the motion with it at the next sweep.
  db->OnResetDevice();
  // The model is now 30500 ms old, but 29000 ms have passed since the reset touched it, which is
  // under its 30 s.
  platform::ClockAdvanceMs(29000);
  db->Process();
  EXPECT_EQ(cache().CachedObjs(), 1u) << "OnResetDevice counted the model as used";
  platform::ClockAdvanceMs(31000);
  db->Process();
  EXPECT_EQ(cache().CachedObjs(), 0u);
  // The motion loses its lock when the model goes, but it takes another sweep, more than 100 ms
  // later, to free it.
  platform::ClockAdvanceMs(200);
  db->Process();
  EXPECT_EQ(cache().LockedMotionsWaiting(), 0u);
  EXPECT_EQ(cache().LiveObjects(), 1u) << "the scene kept forever";
}

// The counts are the entries that remain of each kind after a reload with these flags, starting
// from one of each.
struct ReloadBit {
  const char* name;
  uint32_t flags;
  size_t textures, effects, objs, motions, scenes;
};

class Res3DReload : public Res3DCacheTest, public ::testing::WithParamInterface<ReloadBit> {};

SHARES_A_PROCESS(Res3DReload);

TEST_P(Res3DReload, DropsItsKind) {
  db->Get3DTexture(1, EXIGENCE_IMMEDIATE, 0);
  db->Get3DEffect(1, EXIGENCE_IMMEDIATE, 0);
  db->Get3DObj(1, EXIGENCE_IMMEDIATE, 0);
  db->Get3DMotion("body", 7, EXIGENCE_IMMEDIATE, 0);
  db->Get3DScene(1, EXIGENCE_IMMEDIATE, 0);
  EXPECT_TRUE(db->Reload(0, GetParam().flags));
  EXPECT_EQ(cache().CachedTextures(), GetParam().textures);
  EXPECT_EQ(cache().CachedEffects(), GetParam().effects);
  EXPECT_EQ(cache().CachedObjs(), GetParam().objs);
  EXPECT_EQ(cache().CachedMotions(), GetParam().motions);
  EXPECT_EQ(cache().CachedScenes(), GetParam().scenes);
  // Live objects must match the entries left, so a dropped entry has also destroyed its object.
  EXPECT_EQ(cache().LiveObjects(), GetParam().textures + GetParam().effects + GetParam().objs +
                                       GetParam().motions + GetParam().scenes);
}

// 0x81F is the sum of the six single bits. 0x010 alone leaves these five kinds untouched.
INSTANTIATE_TEST_SUITE_P(Bits, Res3DReload,
                         ::testing::Values(ReloadBit{"Textures", 0x001, 0, 1, 1, 1, 1},
                                           ReloadBit{"Effects", 0x004, 1, 0, 1, 1, 1},
                                           ReloadBit{"Meshes", 0x002, 1, 1, 0, 1, 1},
                                           ReloadBit{"Motions", 0x008, 1, 1, 1, 0, 1},
                                           ReloadBit{"Scenes", 0x800, 1, 1, 1, 1, 0},
                                           ReloadBit{"Animations", 0x010, 1, 1, 1, 1, 1},
                                           ReloadBit{"All", 0x81F, 0, 0, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<ReloadBit>& info) { return std::string(info.param.name); });

// The ids come from the tables written in WriteResources. Ids 1 and 2 share an object, so dropping
// one entry leaves the object alive until the other goes too, and the entry counts fall one by
// one.
TEST_F(Res3DCacheTest, ReloadByResourceDropsWhatItNames) {
  db->Get3DTexture(1, EXIGENCE_IMMEDIATE, 0);
  db->Get3DTexture(2, EXIGENCE_IMMEDIATE, 0);
  db->Get3DEffect(1, EXIGENCE_IMMEDIATE, 0);
  db->Get3DEffect(2, EXIGENCE_IMMEDIATE, 0);
  db->Get3DObj(1, EXIGENCE_IMMEDIATE, 0);
  db->Get3DObj(2, EXIGENCE_IMMEDIATE, 0);
  db->Get3DMotion("body", 7, EXIGENCE_IMMEDIATE, 0);
  db->Get3DScene(1, EXIGENCE_IMMEDIATE, 0);

  db->ReloadGameEffectResource("spark");  // effect 1 and the texture 1 it uses
  EXPECT_EQ(cache().CachedEffects(), 1u);
  EXPECT_EQ(cache().CachedTextures(), 1u);
  db->Reload3DSimpleObjResource(5);  // mesh 2, texture 2
  EXPECT_EQ(cache().CachedObjs(), 1u);
  EXPECT_EQ(cache().CachedTextures(), 0u);
  // Texture 1 went with the effect above, so here one of the two named entries is already gone and
  // the call still drops the mesh.
  const ROLE_PART_RES_DESC part{"body", 1};  // mesh 1, texture 1
  db->ReloadRolePartResource(&part);
  EXPECT_EQ(cache().CachedObjs(), 0u);
  const ROLE_MOTION_RES_DESC motion{"body", 7};
  db->ReloadRoleMotionResource(&motion);
  EXPECT_EQ(cache().CachedMotions(), 0u);
  db->Reload3DSceneResource(1);
  EXPECT_EQ(cache().CachedScenes(), 0u);
  // Effect 1 was dropped, but the entry of effect 2 still holds the object they shared.
  EXPECT_EQ(cache().LiveObjects(), 1u) << "effect 2 only";

  // A dropped entry is loaded again on the next request.
  EXPECT_NE(db->Get3DScene(1, EXIGENCE_IMMEDIATE, 0), nullptr);
}

TEST_F(Res3DCacheTest, ALevelReloadRebuildsWhatIsHeld) {
  K5DTexture* before = db->Get3DTexture(1, EXIGENCE_IMMEDIATE, 0);
  ASSERT_NE(before, nullptr);
  // Setting the level with a reload queues one rebuild for the texture held, and Process then
  // carries it out. The pointer from before is not to be used after that.
  ASSERT_TRUE(db->SetCurrentResLod(0, true));
  EXPECT_EQ(cache().QueuedRequests(), 1u);
  db->Process();
  K5DTexture* after = db->Get3DTexture(1, EXIGENCE_IMMEDIATE, 0);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(cache().LiveObjects(), 1u) << "the rebuilt texture replaced the one held";
  // Level 3 is refused, which the caller sees from the return value.
  EXPECT_FALSE(db->SetCurrentResLod(3, true));
}

}  // namespace res3dcache_test
