#pragma once
// The mesh chunk tags of the engine's chunked files and the vertex layout
// each holds, for the readers that walk such files.
#include "engine/3d/ChunkFile.h"

struct PhyChunkTag {
  const char* tag;
  bool normals;
  bool morph;
};

inline constexpr PhyChunkTag kPhyChunkTags[] = {
    {"PHY ", false, true}, {"PHY2", true, true}, {"PHY3", true, false}, {"PHY4", false, false}};

// The layout of the current chunk when it is a mesh; null otherwise.
inline const PhyChunkTag* Phy_ChunkTagOf(const CChunkFile& file) {
  for (const PhyChunkTag& t : kPhyChunkTags) {
    if (file.IsTag(t.tag)) return &t;
  }
  return nullptr;
}
