/*
 * Turns a weapon level into the counts, spread and directions that a ranged attack uses. Acorns
 * and ice shards come from tables, and a level outside a table gets a fixed answer. The spread and
 * the other counts grow linearly with the level and are not clamped. No state changes here, so the
 * calls can come in any order.
 */
#include "weapons/RangedPatterns.h"

#include <array>
#include <iterator>

namespace horde::RangedPatterns {

namespace {

constexpr int32_t kAcornsByLevel[] = {1, 1, 2, 2, 3, 3, 4, 4, 5};
constexpr int32_t kAcornsOtherwise = 5;
constexpr int32_t kExtraShells = 4;
constexpr int32_t kSpreadBase = 165, kSpreadPerLevel = 2;
constexpr int32_t kExtraFeathers = 4, kExtraQuills = 5;

// The shard lists as the game has always fired them, the seven-shard fan's
// 258.143 (where an even spacing would give 257.143) included.
constexpr float kShards4[] = {45, 135, 225, 315};
constexpr float kShards5[] = {0, 72, 144, 216, 288};
constexpr float kShards6[] = {0, 60, 120, 180, 240, 300};
// Each shot lands about three sevenths of a turn (154.286 degrees) after the one before, so
// neighbours in the fan do not fire one after another.
constexpr float kShards7[] = {0, 154.286f, 308.571f, 102.857f, 258.143f, 51.429f, 205.714f};
constexpr float kShards8[] = {0, 135, 270, 45, 180, 315, 90, 225};
// By level 1 to 10.
constexpr std::array<std::span<const float>, 10> kShardsByLevel = {
    kShards4, kShards4, kShards5, kShards5, kShards6, kShards6, kShards7, kShards7, kShards8, kShards8};

}  // namespace

int32_t GetAcornsAccordingToLevel(int32_t level) {
  // The table ends at level 9, so level 10 takes this way out.
  if (level < 1 || level > static_cast<int32_t>(std::size(kAcornsByLevel))) return kAcornsOtherwise;
  return kAcornsByLevel[level - 1];
}

int32_t AcornShells(int32_t level) { return GetAcornsAccordingToLevel(level) + kExtraShells; }
int32_t AcornSpread(int32_t level) { return kSpreadPerLevel * level + kSpreadBase; }
int32_t Feathers(int32_t level) { return level + kExtraFeathers; }
int32_t Quills(int32_t level) { return level + kExtraQuills; }
int32_t SpikePlacements(int32_t level) { return 2 * level; }
int32_t Eggs(int32_t level) { return 2 * level - 1; }

std::span<const float> IceShardDirections(int32_t level) {
  // Both returns view constant arrays of static lifetime, so a caller may keep the span.
  if (level < 1 || level > static_cast<int32_t>(kShardsByLevel.size())) return kShards4;
  return kShardsByLevel[static_cast<size_t>(level - 1)];
}

}  // namespace horde::RangedPatterns
