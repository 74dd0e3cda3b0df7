/*
 * Works out the frame from the time since construction at each Show, so a late or skipped draw
 * does not slow the animation.
 */
#include "core/SptAtlasAnimate.h"

#include "core/ImageObj.h"
#include "core/SysResManager.h"
#include "engine/BaseFunc.h"

CSptAtlasAnimate::CSptAtlasAnimate(unsigned atlasId, int frameTimeMs, int firstFrame, int lastFrame)
    : m_atlasId(atlasId), m_frameTime(frameTimeMs), m_first(firstFrame), m_last(lastFrame),
      m_startTime(TimeGetTime()) {
  const bool run = m_first != -1 && m_last != -1;
  // Both ends belong to the run: 4 to 7 is four frames.
  m_frameCount = run ? m_last - m_first + 1 : getSysResManager()->getSpriteAtlasFrameCount(atlasId);
}

void CSptAtlasAnimate::Show(int x, int y) {
  if (m_frameCount <= 0 || m_frameTime <= 0 || m_fScale <= 0.0f) return;
  if (m_bRunning) m_elapsed = TimeGetTime() - m_startTime;
  // With 100 ms a frame and four frames, 950 ms gives 9 % 4 = 1; a run starting at 4 then shows
  // frame 5.
  int frame = static_cast<int>((m_elapsed / static_cast<uint32_t>(m_frameTime)) % static_cast<uint32_t>(m_frameCount));
  if (m_first != -1 && m_last != -1) frame += m_first;
  IImageObj* image = nullptr;
  tagRECT rect{};
  if (!getSysResManager()->getSpriteAtlasFrame(m_atlasId, frame, image, rect)) return;
  const float factor = m_fScale / 256.0f;
  const auto width = static_cast<unsigned>((rect.right - rect.left) * factor);
  const auto height = static_cast<unsigned>((rect.bottom - rect.top) * factor);
  image->ShowEx(x, y, &rect, width, height, 0, 0, 0);
}
