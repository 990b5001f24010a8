/*
 * Turns a 64-bit seed into four words of state and derives every random draw from them through
 * NextU32. Each draw moves the shared sequence on, so the order of calls is part of the result,
 * and the rejection loops use up a varying number of draws. The noise function stands apart: it
 * reads a fixed table and never touches the generator.
 */
#include "platform/Random.h"

#include <cmath>

namespace horde {
namespace {

uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

constexpr uint64_t kDefaultGameSeed = 0x686F726465ull;

// Ken Perlin's reference permutation, repeated so corner lookups need no wrap.
constexpr uint8_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,
    103, 30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,
    0,   26,  197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149,
    56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166,
    77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,
    245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187,
    208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186,
    3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212,
    207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213, 119, 248,
    152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107,
    49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,
    150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,
    215, 61,  156, 180};

// The mask closes the 256 period: for cell 255 the right-hand neighbour 256 reads entry 0, and
// sums such as 255 + 255 + 1 stay inside the table.
int Perm(int i) { return kPermutation[i & 255]; }

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of one of eight gradient directions with the offset from its corner.
float Grad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

// Lattice cell of a coordinate, wrapped to the 256 period, and the offset inside it.
int Cell(float v, float& frac) {
  // For -0.25 the floor is -1, the offset 0.75 and the cell 255.
  float fl = std::floor(v);
  frac = v - fl;
  return static_cast<int>(std::fmod(fl, 256.0f)) & 255;  // fmod is exact; & folds negatives
}

}  // namespace

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
  uint64_t st = seed;
  uint64_t a = SplitMix64(st), b = SplitMix64(st);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the all-zero state never leaves zero
}

uint32_t Random::NextU32() {
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  // Saved before s_[1] changes, since the step needs its old value further down.
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Subtracted in 64 bits because the distance between two ints can overflow an int; it still fits
  // 32 unsigned bits.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-and-reject: uniform without a modulo bias.
  uint64_t m = static_cast<uint64_t>(NextU32()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span, the number of low values to reject: for span 6 it is 4, so a low word
    // of 0 to 3 is drawn again. The outer test spares most small ranges the division.
    uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(NextU32()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  // The high word is the pick, from 0 to span - 1.
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(m >> 32));
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.
  return static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float minInclusive, float maxInclusive) {
  float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
  float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
  // Reversed bounds work here unchanged: (5, 2) runs from 5 down to 2. Only the clamp needs them
  // sorted.
  float v = minInclusive + (maxInclusive - minInclusive) * Value();
  return math::Clamp(v, lo, hi);  // rounding must not step outside the bounds
}

Vec2 Random::InsideUnitCircle() {
  // Rejection keeps to plain arithmetic: sin/cos differ between maths libraries.
  for (;;) {
    // Braces fix the order of evaluation, so x takes the first draw and y the second on every
    // compiler.
    Vec2 p{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
    if (p.SqrLength() <= 1.0f) return p;
  }
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    Vec3 p{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
    if (p.SqrLength() <= 1.0f) return p;
  }
}

Random& GameRandom() {
  static Random generator(kDefaultGameSeed);
  return generator;
}

void SeedGameRandom(uint64_t seed) { GameRandom().Seed(seed); }

float PerlinNoise(float x, float y) {
  // Infinity or NaN would leave a NaN offset and cell, and converting NaN to int is undefined.
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  float fx, fy;
  int xi = Cell(x, fx), yi = Cell(y, fy);
  float u = Fade(fx), v = Fade(fy);
  // Hashes of the cell's four corners: the first letter is the x side, the second the y side. Each
  // gradient below takes the offset from its own corner, hence the - 1 terms. At whole coordinates
  // both offsets and weights are 0, so the result is exactly 0.5.
  int aa = Perm(Perm(xi) + yi), ab = Perm(Perm(xi) + yi + 1);
  int ba = Perm(Perm(xi + 1) + yi), bb = Perm(Perm(xi + 1) + yi + 1);
  float x1 = math::LerpUnclamped(Grad(aa, fx, fy), Grad(ba, fx - 1, fy), u);
  float x2 = math::LerpUnclamped(Grad(ab, fx, fy - 1), Grad(bb, fx - 1, fy - 1), u);
  float n = math::LerpUnclamped(x1, x2, v);  // about [-1, 1]
  return math::Clamp01(0.5f + 0.5f * n);
}

}  // namespace horde
