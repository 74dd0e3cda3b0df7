#pragma once
// Plays a sprite atlas (or a run of its frames) as an animation drawn at a
// point, one frame per frame time.
#include <cstdint>

class CSptAtlasAnimate {
 public:
  // With first and last both given (not -1) only that run is played;
  // otherwise every frame of the atlas.
  CSptAtlasAnimate(unsigned atlasId, int frameTimeMs, int firstFrame = -1, int lastFrame = -1);

  // Draws the current frame at (x, y), its size scaled by m_fScale / 256;
  // nothing without frames or with a frame time of 0.
  void Show(int x, int y);

  float m_fScale = 256.0f;  // 1/256 units: 256 draws 1:1
  bool m_bRunning = true;   // a stopped animation keeps its frame

 private:
  unsigned m_atlasId;
  int m_frameTime;
  int m_first;
  int m_last;
  int m_frameCount;
  uint32_t m_startTime;
  uint32_t m_elapsed = 0;
};
