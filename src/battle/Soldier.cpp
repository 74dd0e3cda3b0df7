/*
 * Draws one animated figure from its sprite sheet. Show picks plain or idle-animation drawing;
 * both take the map, size and screen position from Place and the frames from CalFramePos, then end
 * in PlayOnce, PlayLoop or a single Draw. m_runFirst and m_runCount carry a one-shot run from call
 * to call, with -1 in both for none. The random test's generator and counter are shared by all
 * figures, while m_ready belongs to one.
 */
#include "battle/Soldier.h"

#include "core/GameMapObj.h"
#include "core/SystemDirector.h"
#include "engine/BaseFunc.h"
#include "ui/MySprite.h"

int CSoldier::s_cnt = 0;
std::minstd_rand CSoldier::s_random;

CSoldier::CSoldier(CMySprite* sprite) : m_sprite(sprite) {}

// Adds the action's offset to the direction's block: attacking (2) to the left (3) gives 16 + 2 =
// 18 and count 4, so frames 18 to 21. An unknown action counts as idle, and a null output pointer
// is skipped.
void CSoldier::CalFramePos(int action, int direction, int* first, int* count) {
  int block = 0;  // right, and any direction not known
  if (direction == 2) block = 8;
  if (direction == 3) block = 16;
  if (direction == 1) block = 24;
  int offset = 0, frames = 0;
  if (action == kMoving) {
    frames = 2;
  } else if (action == kAttacking) {
    offset = 2;
    frames = 4;
  } else if (action == kHit) {
    offset = 6;
    frames = 2;
  }
  if (first) *first = block + offset;
  if (count) *count = frames;
}

bool CSoldier::Show(int action, int direction, int fps) {
  return m_bRandomAni ? DrawSoldierEx(action, direction, fps) : DrawSoldier(action, direction, fps);
}

bool CSoldier::Place(int fps, int& x, int& y, int& width, int& height) {
  m_map = Get_GameMap();
  if (!m_map || !m_sprite) return false;
  const int scale = m_map->GetScale();
  // Scale 256 is full size: a sprite 100 wide at scale 128 comes out 50 wide.
  width = m_sprite->GetSpriteWidth() * scale / 256;
  height = m_sprite->GetSpriteHeight() * scale / 256;
  m_sprite->SetFrameRate(fps);
  m_map->World2d2Screen(m_worldPos.x, m_worldPos.y, &x, &y);
  return true;
}

bool CSoldier::PlayOnce(int first, int count, int x, int y, int width, int height) {
  // Rewinds when the run differs from the remembered one; rewinding on each call would hold the
  // figure on its first frame.
  if (first != m_runFirst || count != m_runCount) {
    m_runFirst = first;
    m_runCount = count;
    m_sprite->SetCurrentFrame(first);
  }
  tagPOINT point = {x, y};
  CMySize size;
  size.width = width;
  size.height = height;
  const bool ended = m_sprite->Play(first, count, &point, &size, true, false);
  // The next run starts again at its first frame.
  if (ended) m_runFirst = m_runCount = -1;
  return ended;
}

void CSoldier::PlayLoop(int first, int count, int x, int y, int width, int height) {
  const int current = m_sprite->GetCurrentFrame();
  if (current < first || current >= first + count) m_sprite->SetCurrentFrame(first);
  // Forgets any one-shot run, so an attack cut short by walking starts from its first frame next
  // time.
  m_runFirst = m_runCount = -1;
  tagPOINT point = {x, y};
  CMySize size;
  size.width = width;
  size.height = height;
  m_sprite->Play(first, count, &point, &size, false, false);
}

bool CSoldier::DrawSoldier(int action, int direction, int fps) {
  int x = 0, y = 0, width = 0, height = 0;
  if (!Place(fps, x, y, width, height)) return false;
  int first = 0, count = 0;
  CalFramePos(action, direction, &first, &count);
  if (action == kAttacking || action == kHit) return PlayOnce(first, count, x, y, width, height);
  if (count == 0) {
    tagPOINT point = {x, y};
    CMySize size;
    size.width = width;
    size.height = height;
    m_sprite->Draw(first, &point, &size, false);
    m_runFirst = m_runCount = -1;
    return false;
  }
  PlayLoop(first, count, x, y, width, height);
  return false;
}

namespace soldier_figure {

// The clock scrambled before it seeds: the generator's first number is
// linear in its seed, and clock readings a frame apart would otherwise
// give numbers that never reach some remainders.
uint32_t ScrambledSeed(uint32_t tick) {
  uint64_t z = tick + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>(z ^ (z >> 31));
}

}  // namespace soldier_figure

bool CSoldier::CalRandState() {
  if (m_ready != 1) return false;
  s_random.seed(soldier_figure::ScrambledSeed(TimeGetTime()));
  ++s_cnt;
  // Figures tested within one clock reading seed alike, and the counter tells them apart: a random
  // 250 hits with counter 50 (sum 300) and misses with 51.
  if ((static_cast<unsigned>(s_random()) + static_cast<unsigned>(s_cnt)) % 100 != 0) return false;
  m_ready = 0;
  return true;
}

bool CSoldier::DrawSoldierEx(int action, int direction, int fps) {
  int x = 0, y = 0, width = 0, height = 0;
  if (!Place(fps, x, y, width, height)) return false;
  CalRandState();
  int first = 0, count = 0;
  CalFramePos(action, direction, &first, &count);
  tagPOINT point = {x, y};
  CMySize size;
  size.width = width;
  size.height = height;
  if (m_ready == 0) {
    // An idle figure has no frames to play: its run ends at once.
    m_bEnd = count == 0 || PlayOnce(first, count, x, y, width, height);
    if (!m_bEnd) return false;
    m_ready = 1;
  }
  // Also reached in the call that ends a run, since PlayOnce draws nothing at the end and the
  // figure would blink out for a frame.
  m_sprite->Draw(kIdleAnimationFrame, &point, &size, false);
  // m_bEnd outlasts its run: calls that just stand return false before the first run and true
  // after one has ended.
  return m_bEnd;
}
