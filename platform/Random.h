// The game's random numbers and 2D noise. The generator is our own (xoshiro128**,
// seeded through splitmix64) and uses only integer and float arithmetic, so a seed
// gives the same sequence on every machine and standard library.
#pragma once

#include <cstdint>

#include "platform/Math.h"

namespace horde {

class Random {
 public:
  // A generator started from seed; equal seeds give equal sequences.
  explicit Random(uint64_t seed);

  // Restarts the sequence from seed.
  void Seed(uint64_t seed);

  // Integer in [minInclusive, maxExclusive), uniform; minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);

  // Real in the closed range [minInclusive, maxInclusive] (the bounds may come in either order).
  float Range(float minInclusive, float maxInclusive);

  // Real in [0, 1], both ends included.
  float Value();

  // Uniform point inside (or on) the unit circle.
  Vec2 InsideUnitCircle();

  // Uniform point inside (or on) the unit sphere.
  Vec3 InsideUnitSphere();

  // Next raw 32 bits of the sequence.
  uint32_t NextU32();

 private:
  uint32_t s_[4];
};

// The one generator of the running game (seeded from --seed in the app).
Random& GameRandom();

// Restarts the game's generator from seed.
void SeedGameRandom(uint64_t seed);

// Smooth 2D gradient noise in [0, 1]: continuous in x and y, the same for the same
// point on every machine, repeating every 256 units. Non-finite input gives 0.5.
float PerlinNoise(float x, float y);

}  // namespace horde
