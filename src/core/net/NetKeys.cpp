/*
 * Defines the shared connection keys, each zero until first written.
 */
#include "core/net/NetKeys.h"

std::atomic<uint32_t> cKey{0};
std::atomic<uint32_t> cKey0{0};
std::atomic<uint32_t> sKey{0};
