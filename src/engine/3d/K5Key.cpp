/*
 * Reads key tracks and evaluates them at a frame by searching from the first key. When a track has
 * no answer, the functions return false and leave the output as it was. Between keys, alpha is
 * interpolated, a draw flag does not apply, and a tile carries on from the key before.
 */
#include "engine/3d/K5Key.h"

#include "engine/3d/ChunkReader.h"

void Key_Clear(K5Key* key) {
  if (!key) return;
  key->alpha.clear();
  key->draw.clear();
  key->changeTex.clear();
}

bool Key_ReadTrack(CChunkReader& reader, std::vector<K5KeyFrame>& track) {
  track.clear();
  uint32_t count = 0;
  // Checking the size first stops a corrupt count from claiming memory, and lets the loop read
  // without further tests.
  if (!reader.U32(count) || !reader.Fits(count, 16)) return false;
  track.resize(count);
  for (K5KeyFrame& k : track) {
    reader.U32(k.frame);
    reader.F32(k.alpha);
    reader.I32(k.draw);
    reader.I32(k.tile);
  }
  return true;
}

bool Key_ProcessAlpha(const K5Key* key, uint32_t frame, uint32_t /*frameCount*/, float& alpha) {
  if (!key || key->alpha.empty()) return false;
  const K5KeyFrame* before = nullptr;  // the last key at or before the frame
  const K5KeyFrame* after = nullptr;   // the first key past it
  for (const K5KeyFrame& k : key->alpha) {
    if (k.frame <= frame) {
      before = &k;
    } else if (!after) {
      after = &k;
    }
  }
  if (!before) {
    alpha = after->alpha;
  } else if (!after) {
    alpha = before->alpha;
  } else {
    // before->frame <= frame < after->frame, so the span is never zero.
    const float s = static_cast<float>(frame - before->frame) / static_cast<float>(after->frame - before->frame);
    // With alpha 0 at frame 10 and 1 at frame 20, frame 15 gives s = 0.5 and alpha 0.5.
    alpha = before->alpha + s * (after->alpha - before->alpha);
  }
  return true;
}

bool Key_ProcessDraw(const K5Key* key, uint32_t frame, bool& draw) {
  if (!key) return false;
  for (const K5KeyFrame& k : key->draw) {
    if (k.frame == frame) {
      draw = k.draw != 0;
      return true;
    }
  }
  return false;
}

bool Key_ProcessChangeTex(const K5Key* key, uint32_t frame, int32_t& tile) {
  if (!key) return false;
  const std::vector<K5KeyFrame>& keys = key->changeTex;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].frame == frame) {
      tile = keys[i].tile;
      return true;
    }
    // With keys at 10 and 20, frame 15 stops at the second key and takes the first one's tile.
    // Frame 5 does the same, while frame 25 finds nothing.
    if (i > 0 && keys[i].frame > frame) {
      tile = keys[i - 1].tile;
      return true;
    }
  }
  return false;
}
