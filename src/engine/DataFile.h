#pragma once
// The engine's data-file access over the file system: resources read in
// pieces (chunked files) and whole-file loads.
#include <cstdint>

#include "engine/ZyFileSystem.h"

// The 8-byte head of one chunk: a 4-character tag in file order ("PHY ",
// "MOTI") and the little-endian length of the body that follows.
struct ChunkHeader {
  char tag[4];
  uint32_t length;
};
static_assert(sizeof(ChunkHeader) == 8, "a chunk head is 8 bytes on disk");

// Opens a resource; null on any error, else the handle with its length
// stored. The flag is not used.
ZyHandle Common_OpenRes(const char* name, uint32_t& length, int flag);
int Common_ReadRes(ZyHandle handle, void* buffer, uint32_t n);
// Reads the next chunk head; 8 when a whole head was read.
int Common_GetChunk(ZyHandle handle, ChunkHeader* header);
int Common_SeekRes(ZyHandle handle, long offset, int origin);
long Common_GetSeek(ZyHandle handle);
int Common_CloseRes(ZyHandle handle);

// Whole-file loads; the buffer is freed with DataFile_Free.
bool DataFile_Load(const char* name, unsigned char*& buffer, uint32_t& size);
void DataFile_Free(unsigned char*& buffer);
// True when a loose copy of the file is in the documents folder.
bool DataFile_UnpackSearch(const char* name);
