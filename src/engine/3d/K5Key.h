#pragma once
// A mesh's three key-frame tracks (alpha, draw on or off, texture-atlas
// tile), evaluated at the motion's current frame. Keys stay in file order
// and are expected to ascend by frame.
#include <cstdint>
#include <vector>

class CChunkReader;

// One 16-byte key as stored: each track reads its own field (the alpha
// track the float at 4, the draw track the flag at 8, the texture-change
// track the tile at 12); the other fields carry whatever the file held.
struct K5KeyFrame {
  uint32_t frame = 0;
  float alpha = 0.0f;
  int32_t draw = 0;
  int32_t tile = 0;
};

struct K5Key {
  std::vector<K5KeyFrame> alpha;
  std::vector<K5KeyFrame> draw;
  std::vector<K5KeyFrame> changeTex;
};

void Key_Clear(K5Key* key);
// Reads a count and that many 16-byte keys; false (and the track left
// empty) when the count is larger than the bytes left.
bool Key_ReadTrack(CChunkReader& reader, std::vector<K5KeyFrame>& track);
// Alpha at the frame, interpolated between the keys around it; false for an
// empty track. frameCount is not read.
bool Key_ProcessAlpha(const K5Key* key, uint32_t frame, uint32_t frameCount, float& alpha);
// The flag of the first key sitting exactly at the frame; false otherwise.
bool Key_ProcessDraw(const K5Key* key, uint32_t frame, bool& draw);
// The tile in force at the frame; false before a lone key or after the last.
bool Key_ProcessChangeTex(const K5Key* key, uint32_t frame, int32_t& tile);
