// Feeds arbitrary bytes to the 3-D chunk loaders as a model file, a motion
// file and a ribbon file, plays what loaded (skinning, ray probes, the
// ribbon sweep), and reads the bytes as a face-property file. Buffers go to
// memory; every counter must be back at zero once all is released.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/3d/ChunkFile.h"
#include "engine/3d/IPhyLoadConfig.h"
#include "engine/3d/K5DMotionX.h"
#include "engine/3d/K5DObjX.h"
#include "engine/3d/K5Phy.h"
#include "engine/3d/K5Shape.h"
#include "engine/3d/VertexSink.h"

namespace {

class DummiesByName : public IPhyLoadConfig {
 public:
  bool IsDummyObj(const char* name) override { return name[0] == 'd'; }
};

void PlayModel(K5DObjX& model, K5DMotionX& motion, uint32_t frame) {
  model.SetMotion(&motion);
  model.SetBlendMotion(&motion, 0.5f);
  model.SetFrame(frame);
  model.NextFrame(frame >> 8);
  const D3DXVECTOR3 origin(0.25f, -10.0f, 0.25f), down(0.0f, 1.0f, 0.0f);
  for (uint32_t i = 0; i < model.GetPhyAmount(); ++i) {
    K5Phy* phy = model.GetPhy(static_cast<int>(i));
    Phy_SetStepCount(phy, frame);
    Phy_Calculate_CPU(phy, true, true);
    Phy_Calculate_CPU(phy, false, false);
  }
  float dist = 0;
  int mesh = 0, face = 0;
  model.ProbeIntersection(origin, down, &dist, true, &mesh, &face);
  model.ProbeIntersection(origin, down, &dist, false, &mesh, &face);
}

void PlayShapes(const uint8_t* data, size_t size, bool allPoints) {
  K5Shape* shape = nullptr;
  K5SMotion* motion = nullptr;
  CChunkFile file;
  file.OpenMemory(data, size);
  while (file.Next()) {
    CChunkReader body(nullptr, 0);
    if (!file.ReadBody(body)) break;
    if (file.IsTag("SHAP") && !shape) Shape_Load(&shape, allPoints, body);
    if (file.IsTag("SMOT") && !motion) SMotion_Load(&motion, body);
  }
  if (shape && motion) {
    shape->motion = motion;
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    for (uint32_t f = 0; f < 3; ++f) {
      Shape_SetFrame(shape, f);
      world._41 = static_cast<float>(f);
      Shape_Advance(shape, &world);
    }
  }
  Shape_Unload(&shape);
  SMotion_Unload(&motion);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMemoryVertexSink sink;
  SetVertexSink(&sink);
  DummiesByName config;
  {
    // The motion outlives the model that locks it.
    K5DMotionX motion;
    K5DObjX model;
    const bool haveModel = model.CreateFromMemory(data, size, &config);
    const bool haveMotion = motion.CreateFromMemory(data, size);
    if (haveModel && haveMotion) PlayModel(model, motion, size > 20 ? data[20] * 7u : 0u);
    model.ReadFaceProperties(data, size, "model", "properties");
    for (uint32_t i = 0; i < model.GetPhyAmount(); ++i) model.GetFaceProperty(static_cast<int>(i), 0);
  }
  PlayShapes(data, size, size % 2 == 0);
  SetVertexSink(nullptr);
  if (g_nPhyCount || g_nMotionCount || g_nShapeCount || g_nSMotionCount || g_nPhyModelCount || g_nPhyModelMem ||
      g_n3DMotionCount || g_n3DMotionMem || sink.LiveBuffers() || sink.IsMapped()) {
    std::abort();
  }
  return 0;
}
