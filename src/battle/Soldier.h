#pragma once
// One animated soldier figure on a scene map: the troops of the battlefield
// are made of these, and the manor map places them on its tiles. A figure
// draws from a sprite it does not own, a sheet of 32 frames: 8 for each
// direction (right, down, left, up), in each 2 walking, 4 attacking and 2
// hit frames.
#include <cstdint>
#include <random>

#include "core/MyPos.h"

class CMySprite;
class IGameMapObj;

class CSoldier {
 public:
  // Actions, as the troops' army states name them.
  enum { kIdle = 0, kMoving = 1, kAttacking = 2, kHit = 3 };
  // The frame every figure stands on in idle animation mode.
  static constexpr int kIdleAnimationFrame = 16;

  explicit CSoldier(CMySprite* sprite);

  void SetWorldPos(CMyPos pos) { m_worldPos = pos; }
  CMyPos GetWorldPos() const { return m_worldPos; }
  void SetRandomAni(bool on) { m_bRandomAni = on; }
  bool Process() { return true; }
  CMySprite* GetSprite() const { return m_sprite; }
  // 1 standing, 0 while an idle animation plays.
  int GetReady() const { return m_ready; }

  // The first frame and frame count of an action in a direction (1 up,
  // 2 down, 3 left, 4 right; another direction counts as right). An idle
  // figure stands on the first frame of its direction: count 0.
  static void CalFramePos(int action, int direction, int* first, int* count);

  // Draws the figure on the active scene's map: DrawSoldierEx in idle
  // animation mode, else DrawSoldier. False without a map or a sprite.
  bool Show(int action, int direction, int fps);
  // Attacking and hit frames play once: true at the end of the run, which
  // draws nothing. Walking loops and idle stands still: false.
  bool DrawSoldier(int action, int direction, int fps);
  // Stands on the idle animation frame and now and then, when the random
  // test hits, plays the action's frames once. True when that run ended.
  bool DrawSoldierEx(int action, int direction, int fps);
  // While standing: true (and the idle animation starts) about once in a
  // hundred calls.
  bool CalRandState();

 private:
  // Where and how large the figure is drawn; false without map or sprite.
  bool Place(int fps, int& x, int& y, int& width, int& height);
  // Plays frames once from the sprite's current frame, restarting when
  // the run asked for changed; true at its end.
  bool PlayOnce(int first, int count, int x, int y, int width, int height);
  void PlayLoop(int first, int count, int x, int y, int width, int height);

  IGameMapObj* m_map = nullptr;  // the map of the last draw
  CMyPos m_worldPos;
  CMySprite* m_sprite;  // not owned
  bool m_bRandomAni = false;
  int m_ready = 1;
  bool m_bEnd = false;  // the end flag of the last idle animation run
  int m_runFirst = -1;  // the run the sprite plays
  int m_runCount = -1;

  static int s_cnt;
  // The idle animation's own generator: the C library's shared one is left
  // alone.
  static std::minstd_rand s_random;
};
