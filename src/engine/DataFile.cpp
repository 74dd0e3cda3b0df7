/*
 * Thin layer that passes resource reads and whole-file loads to the file system calls and turns
 * their status codes into null handles or booleans.
 */
#include "engine/DataFile.h"

ZyHandle Common_OpenRes(const char* name, uint32_t& length, int) {
  ZyHandle handle = nullptr;
  // On failure length is left as the caller had it.
  if (ZyFOpen(name, handle) != 0 || !handle) return nullptr;
  length = static_cast<uint32_t>(ZyFGetLen(handle));
  return handle;
}

// Items are one byte each, so n is a byte count.
int Common_ReadRes(ZyHandle handle, void* buffer, uint32_t n) { return ZYFRead(buffer, 1, n, handle); }

int Common_GetChunk(ZyHandle handle, ChunkHeader* header) {
  return header ? ZYFRead(header, 1, sizeof(ChunkHeader), handle) : -1;
}

int Common_SeekRes(ZyHandle handle, long offset, int origin) { return ZyFSeek(handle, offset, origin); }
long Common_GetSeek(ZyHandle handle) { return ZyFTell(handle); }
int Common_CloseRes(ZyHandle handle) { return ZyFClose(handle); }

bool DataFile_Load(const char* name, unsigned char*& buffer, uint32_t& size) {
  return ZyFDump(name, buffer, size) == 0;
}

void DataFile_Free(unsigned char*& buffer) {
  ZyFUndump(buffer);
  // Cleared so the caller keeps no pointer to the freed buffer.
  buffer = nullptr;
}

bool DataFile_UnpackSearch(const char* name) { return ZyFCheck(name, FILETYPE_LOOSE) == 1; }
