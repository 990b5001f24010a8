#include "player/CharacterParts.h"

#include <array>

namespace horde {
namespace CharacterParts {
namespace {

constexpr int kMaxParts = 9;

struct PartRow {
  int8_t count;
  std::array<int8_t, kMaxParts> offsets;  // body, head, eye, eye, then the animal's own parts
  float mass;
};

// By character id 0 to 23.
constexpr PartRow kRows[] = {
    {8, {0, 1, 2, 2, -2, -1, -2, -1}, 1.2f},      // 0 sheep
    {7, {0, 1, 2, 2, -1, 1, -1}, 1.0f},           // 1 wolf
    {7, {0, 1, 2, 2, -1, 1, -1}, 0.75f},          // 2 rabbit
    {8, {0, 1, 2, 2, 1, -2, -1, -1}, 0.7f},       // 3 duck
    {9, {0, 1, 2, 2, -2, 1, -2, 1, -1}, 4.0f},    // 4 elephant
    {9, {0, 1, 2, 2, -2, 1, -2, 1, -1}, 1.4f},    // 5 pig
    {8, {0, 1, 2, 2, -1, 1, -1, -1}, 0.6f},       // 6 eagle
    {8, {0, 1, 2, 2, -1, 2, -1, 1}, 2.2f},        // 7 bear
    {9, {0, 1, 2, 2, 1, -1, 1, -1, -1}, 3.4f},    // 8 giraffe
    {8, {0, 1, 2, 2, 1, 1, -1, -1}, 2.5f},        // 9 turtle
    {4, {0, 1, 2, 2}, 0.85f},                     // 10 snake
    {8, {0, 1, 2, 2, -1, 2, -1, 1}, 3.2f},        // 11 gorilla
    {9, {0, 1, 2, 2, 1, -1, 1, -1, -1}, 0.65f},   // 12 cat
    {7, {0, 1, 2, 2, 1, -1, -1}, 0.85f},          // 13 beaver
    {9, {0, 1, 2, 2, 1, -1, 1, -1, -1}, 3.6f},    // 14 rhino
    {7, {0, 1, 2, 2, -1, 1, 1}, 0.8f},            // 15 porcupine
    {9, {0, 1, 2, 2, -1, 1, -1, 1, -1}, 0.65f},   // 16 skunk
    {7, {0, 1, 2, 2, 1, -2, -1}, 0.77f},          // 17 pelican
    {9, {0, 1, 2, 2, 1, -1, 1, -1, -1}, 1.2f},    // 18 deer
    {9, {0, 1, 2, 2, -2, -1, -2, -1, -1}, 1.5f},  // 19 armadillo
    {9, {0, 1, 2, 2, -1, 1, -1, 1, -1}, 0.8f},    // 20 meerkat
    {8, {0, 1, 2, 2, 1, -1, -1, -1}, 0.8f},       // 21 penguin
    {7, {0, 1, 2, 2, -1, 1, -1}, 1.2f},           // 22 kanguru
    {9, {0, 1, 2, 2, 1, -1, 1, -1, -1}, 2.5f},    // 23 unicorn
};

const PartRow* Row(int charId) {
  if (charId < 0 || charId >= static_cast<int>(std::size(kRows))) return nullptr;
  return &kRows[charId];
}

}  // namespace

std::span<const int8_t> PartOffsets(int charId) {
  const PartRow* r = Row(charId);
  if (!r) return {};
  return {r->offsets.data(), static_cast<size_t>(r->count)};
}

float BodyMass(int charId) {
  const PartRow* r = Row(charId);
  return r ? r->mass : kDefaultMass;
}

}  // namespace CharacterParts
}  // namespace horde
