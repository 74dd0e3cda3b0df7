/*
 * Hands out random numbers from an installed function when there is one, otherwise from a Mersenne
 * Twister seeded by the clock on first use.
 */
#include "core/GameRandom.h"

#include <chrono>
#include <cstdlib>
#include <random>

namespace game_random {

std::mt19937& Engine() {
  static std::mt19937 engine(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return engine;
}

std::function<int()>& Installed() {
  static std::function<int()> source;
  return source;
}

}  // namespace game_random

int GameRand() {
  if (game_random::Installed()) return game_random::Installed()();
  // Both bounds are inclusive, so RAND_MAX itself can come up.
  std::uniform_int_distribution<int> range(0, RAND_MAX);
  return range(game_random::Engine());
}

void SetGameRandomSource(std::function<int()> source) { game_random::Installed() = std::move(source); }

void SeedGameRandom(uint32_t seed) { game_random::Engine().seed(seed); }
