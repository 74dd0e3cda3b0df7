#pragma once
// The connection keys, one connection at a time: cKey enciphers what the
// client sends, sKey deciphers what it receives, cKey0 is the base the ping
// rolls cKey from. The receive thread and the main thread both write them.
#include <atomic>
#include <cstdint>

extern std::atomic<uint32_t> cKey;
extern std::atomic<uint32_t> cKey0;
extern std::atomic<uint32_t> sKey;
