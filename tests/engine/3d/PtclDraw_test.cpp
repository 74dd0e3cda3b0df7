/*
 * Draws one-particle systems with Ptcl_Draw on a real GL device and judges them by the pixels of
 * the presented frame. The fixture starts the device and makes a red texture, whose slot its
 * loader puts into the record. A test then begins a frame, calls Ptcl_Prepare, draws, presents,
 * and unloads the record when done.
 */
#include <gtest/gtest.h>

#include "Effect3DTest.h"
#include "EffectChunkWriter.h"
#include "EngineDevice.h"
#include "SharedProcess.h"
#include "engine/3d/ChunkReader.h"
#include "engine/3d/K5Ptcl.h"
#include "engine/RenderDevice.h"
#include "engine/Texture.h"

namespace ptcldraw_test {

using testsupport::PtclBody;
using testsupport::PtclSpec;

// The game camera looks along +y at (384, 0, 512), the middle of the
// screen.
constexpr float kCentreX = 384.0f;
constexpr float kCentreZ = 512.0f;

class PtclDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::StartEngineDevice());
    m_slot = effect3d::SolidTexture(&m_texture, 0xFF0000FF);
    ASSERT_GE(m_slot, 0);
  }
  void TearDown() override { Texture_Unload(&m_texture); }

  static PtclSpec OneParticle(const std::string& tag, float size) {
    return testsupport::OneParticle(tag, kCentreX, 0, kCentreZ, size);
  }

  // Record picks the Ptcl_Load overload, so it must fit the tag in the spec. A freshly loaded
  // record has no texture slot and would draw nothing without the one set here. The caller owns
  // the result and gives it back with Ptcl_Unload.
  template <typename Record>
  Record* Load(const PtclSpec& spec) {
    const std::string body = PtclBody(spec);
    CChunkReader reader(body.data(), body.size());
    Record* p = nullptr;
    EXPECT_TRUE(Ptcl_Load(&p, reader));
    if (p) p->textureId = m_slot;
    return p;
  }

  K5Texture* m_texture = nullptr;
  int m_slot = -1;
};

SHARES_A_PROCESS(PtclDrawTest);

TEST_F(PtclDrawTest, PlainParticleIsAQuadAtItsPlaceScaledByItsSize) {
  testsupport::Frame::Box boxes[2];
  for (int i = 0; i < 2; ++i) {
    K5Ptcl* p = Load<K5Ptcl>(OneParticle("PTCL", i == 0 ? 20.0f : 40.0f));
    ASSERT_NE(p, nullptr);
    testsupport::BeginFrame();
    Ptcl_Prepare();
    EXPECT_TRUE(Ptcl_Draw(p, effect3d::Identity(), GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
    const testsupport::Frame frame = testsupport::PresentFrame();
    boxes[i] = frame.BoxOf(0xFF0000);
    EXPECT_NEAR((boxes[i].left + boxes[i].right) / 2, frame.width / 2, 2);
    EXPECT_NEAR((boxes[i].top + boxes[i].bottom) / 2, frame.height / 2, 2);
    Ptcl_Unload(&p);
  }
  // Without this lower bound two empty boxes would pass the checks below, since 0 is twice 0.
  EXPECT_GT(boxes[0].right - boxes[0].left, 10);
  EXPECT_NEAR(boxes[1].right - boxes[1].left, 2 * (boxes[0].right - boxes[0].left), 2);
  EXPECT_NEAR(boxes[1].bottom - boxes[1].top, 2 * (boxes[0].bottom - boxes[0].top), 2);
  // Starts at -1 so that a query that writes nothing does not pass for an unbound buffer.
  GLint bound = -1;
  glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
  EXPECT_EQ(bound, 0) << "other draws use client-side indices";
}

// The shared index buffer belongs to a GL context: a device started again
// (a new context) makes it again.
TEST_F(PtclDrawTest, ARestartedDeviceDrawsParticlesAgain) {
  for (int start = 0; start < 2; ++start) {
    if (start == 1) {
      // The old texture belongs to the first context, so it is given back before the restart and a
      // new one is made after it.
      Texture_Unload(&m_texture);
      ASSERT_TRUE(testsupport::StartEngineDevice());
      m_slot = effect3d::SolidTexture(&m_texture, 0xFF0000FF);
    }
    K5Ptcl* p = Load<K5Ptcl>(OneParticle("PTCL", 20));
    ASSERT_NE(p, nullptr);
    testsupport::BeginFrame();
    Ptcl_Prepare();
    Ptcl_Draw(p, effect3d::Identity(), GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_GT(testsupport::PresentFrame().Count(0xFF0000), 100) << "start " << start;
    Ptcl_Unload(&p);
  }
}

TEST_F(PtclDrawTest, NothingIsDrawnWithoutATexture) {
  K5Ptcl* p = Load<K5Ptcl>(OneParticle("PTCL", 20));
  ASSERT_NE(p, nullptr);
  // Undoes the slot set by Load. The draw still returns true, as a missing texture is no error.
  p->textureId = -1;
  testsupport::BeginFrame();
  Ptcl_Prepare();
  EXPECT_TRUE(Ptcl_Draw(p, effect3d::Identity(), GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
  EXPECT_EQ(testsupport::PresentFrame().Count(0xFF0000), 0);
  Ptcl_Unload(&p);
}

TEST_F(PtclDrawTest, ThirdVariantDrawsWithItsFade) {
  PtclSpec spec = OneParticle("PTC3", 20);
  spec.third.systemAlphaStart = 0;
  spec.third.fadeInEndFrame = 2;
  // Ptcl_SetFrame wraps by the frame count, so with a single frame the call for frame 1 would stay
  // at frame 0, where the alpha is 0.
  spec.frames.push_back(spec.frames[0]);
  K5Ptcl3* p = Load<K5Ptcl3>(spec);
  ASSERT_NE(p, nullptr);
  Ptcl3StateMap states;
  p->states = &states;
  Ptcl_SetFrame(p, 1);  // half-way through the system's fade-in
  testsupport::BeginFrame();
  Ptcl_Prepare();
  Ptcl_Draw(p, effect3d::Identity(), GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, nullptr);
  const testsupport::Frame frame = testsupport::PresentFrame();
  const uint32_t centre = frame.At(frame.width / 2, frame.height / 2);
  // Frame 1 of a fade that ends at frame 2 gives alpha 0.5, and full red at 0.5 over black is 127.
  EXPECT_NEAR(static_cast<int>(centre >> 24), 127, 3) << std::hex << centre;
  EXPECT_EQ((centre >> 8) & 0xFFFF, 0u);
  EXPECT_EQ(frame.At(frame.width / 2 + 30, frame.height / 2) >> 8, 0u);
  Ptcl_Unload(&p);
}

}  // namespace ptcldraw_test
