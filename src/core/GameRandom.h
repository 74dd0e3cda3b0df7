#pragma once
// The game's one source of random numbers, in the range of rand() (0 to
// RAND_MAX). The program draws from a standard engine seeded once at first
// use; tests install a source of their own that hands out a scripted
// sequence, so every draw of a game can be foreseen.
#include <cstdint>
#include <functional>

// The next number of the installed source.
int GameRand();

// Installs a source of numbers; an empty function brings the seeded engine
// back.
void SetGameRandomSource(std::function<int()> source);

// Seeds the engine afresh (the installed source, if any, stays).
void SeedGameRandom(uint32_t seed);
