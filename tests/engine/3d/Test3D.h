#pragma once
// Helpers shared by the 3-D layer's tests: readers over written bodies,
// matrix comparison, and a memory vertex sink installed for one test.
#include <gtest/gtest.h>

#include <string>

#include "ChunkWriter.h"
#include "EngineDevice.h"
#include "TestRoot.h"
#include "engine/BaseFunc.h"
#include "engine/ZyFileSystem.h"
#include "engine/3d/ChunkReader.h"
#include "engine/3d/VertexSink.h"
#include "engine/D3DMath.h"

namespace test3d {

namespace chunk = testsupport::chunk;

inline CChunkReader Reader(const std::string& bytes) { return CChunkReader(bytes.data(), bytes.size()); }

inline D3DXMATRIX ToMatrix(const chunk::Matrix& m) {
  D3DXMATRIX out;
  for (int i = 0; i < 16; ++i) out.m[i] = m[i];
  return out;
}

inline std::vector<float> Floats(const chunk::Matrix& m) { return std::vector<float>(m.begin(), m.end()); }

inline ::testing::AssertionResult MatrixNear(const D3DXMATRIX& got, const D3DXMATRIX& want, float tolerance = 1e-5f) {
  for (int i = 0; i < 16; ++i) {
    if (!(std::abs(got.m[i] - want.m[i]) <= tolerance)) {
      return ::testing::AssertionFailure() << "element " << i << ": got " << got.m[i] << ", want " << want.m[i];
    }
  }
  return ::testing::AssertionSuccess();
}

// The file system reads the test root's bundle and documents folder.
inline void UseTestFolders() {
  static const std::string app = testsupport::AppDir();
  ZyPackagesInit(app.c_str());
}

// Mesh buffers go to memory for the test's lifetime; files come from the
// test root.
class MemorySinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestFolders();
    SetVertexSink(&sink);
  }
  void TearDown() override { SetVertexSink(nullptr); }

  // The 20-byte vertex i of a buffer: x, y, z, u, v.
  const float* BufferVertex(unsigned buffer, size_t i) const {
    const std::vector<uint8_t>* bytes = sink.Buffer(buffer);
    return bytes ? reinterpret_cast<const float*>(bytes->data()) + i * 5 : nullptr;
  }

  CMemoryVertexSink sink;
};

}  // namespace test3d
