#pragma once
// A block of ours lost on purpose, for the tests that show the leak checker
// still reports our own leaks beside the libraries' leaks it is told to
// pass over. Its address is kept only scrambled, so no pointer to it is left
// where the leak checker looks, until it is unscrambled to be freed.
#include <cstdint>
#include <cstdlib>

namespace testsupport {

constexpr uintptr_t kLostBlockScramble = 0x5A5A5A5A5A5A5A5Aull;

__attribute__((noinline)) inline uintptr_t LoseABlock() {
  auto* lost = static_cast<char*>(std::malloc(128));
  lost[0] = 1;
  return reinterpret_cast<uintptr_t>(lost) ^ kLostBlockScramble;
}

inline void FreeLostBlock(uintptr_t lost) { std::free(reinterpret_cast<void*>(lost ^ kLostBlockScramble)); }

}  // namespace testsupport
