/*
 * Answers questions about zombie kinds from constant tables: a kind's row, a group's sorting
 * offsets, the health factor and the essence amount. The functions keep no state between calls.
 * ZombieEssence finds its base amount through FindZombieKind, which turns the id straight into an
 * array index, so the order of the rows matters. Input outside the tables gets null or a default
 * value.
 */
#include "world/ZombieKinds.h"

#include <algorithm>
#include <iterator>

namespace horde {

namespace {

using L = ZombieSpriteList;
using W = ZombieWalk;
using D = ZombieDeath;
using G = ZombieSortGroup;
// An empty look, shared by the rows that name no sprite list for the torso or head.
constexpr ZombieLook kKeep{};

// clang-format off
constexpr ZombieKindRow kRows[] = {
  // id   mass   torso                  head                          walk        death        group         essence looks  spits  leads  red    armour grenade
  {100, 1.1f,  {L::kTorso, 0, 2},      {L::kHead, 0, 3},             W::kVariant, D::kVariant,  G::kWalker,   4,   true,  false, false, false, true,  false},
  {101, 1.8f,  kKeep,                  kKeep,                        W::kFirst,   D::kFat,      G::kFat,      6,   true,  false, false, false, false, false},
  {102, 1.2f,  {L::kTorso, 0, 2},      {L::kAngryHead, 0, 3},        W::kVariant, D::kVariant,  G::kWalker,   7,   true,  false, true,  true,  false, false},
  {103, 1.0f,  kKeep,                  {L::kSpitterHead, 0, 2},      W::kVariant, D::kVariant,  G::kSpitter,  5,   true,  true,  false, false, false, false},
  {104, 1.2f,  {L::kEliteTorso, 0, 2}, {L::kEliteHead, 0, 3},        W::kVariant, D::kVariant,  G::kWalker,   6,   true,  false, false, false, false, false},
  {105, 2.0f,  kKeep,                  kKeep,                        W::kFirst,   D::kEliteFat, G::kFat,      7,   true,  false, false, false, false, false},
  {106, 1.3f,  {L::kEliteTorso, 0, 2}, {L::kEliteHead, 0, 3},        W::kVariant, D::kVariant,  G::kWalker,   7,   true,  false, true,  true,  false, false},
  {107, 1.0f,  kKeep,                  {L::kEliteSpitterHead, 0, 2}, W::kVariant, D::kVariant,  G::kSpitter,  7,   true,  true,  false, false, false, false},
  {108, 20.0f, kKeep,                  kKeep,                        W::kFirst,   D::kBrute,    G::kWalker,   500, false, false, false, false, false, false},
  {109, 1.15f, kKeep,                  {L::kCopHead, 0, 3},          W::kVariant, D::kVariant,  G::kArmed,    8,   true,  false, false, false, false, false},
  {110, 1.15f, kKeep,                  {L::kMilitaryHead, 0, 3},     W::kVariant, D::kVariant,  G::kArmed,    10,  true,  false, false, false, false, false},
  // The bomber has no essence of its own: it takes the default 1.
  {111, 1.0f,  kKeep,                  kKeep,                        W::kPlain,   D::kPlain,    G::kArmed,    1,   false, false, false, false, false, true},
};

// Values repeat within these lists, and the lists differ in length (10, 8, 10 and 11 entries), so
// an index must be bounded by the size of the span returned for the group.
constexpr int32_t kWalkerOffsets[] = {0, 1, 2, 2, 1, -1, -2, -3, -1, -2};
constexpr int32_t kFatOffsets[] = {0, 1, 2, 2, 1, -1, -2, -1};
constexpr int32_t kSpitterOffsets[] = {0, 1, 2, 2, 1, -1, -2, -3, -1, -2};
constexpr int32_t kArmedOffsets[] = {0, 1, 2, 2, 2, 1, -1, -2, -3, -1, -2};

// Health factor by map number 1 to 5; any other map number takes kOtherMapFactor.
constexpr float kMapFactors[] = {0.75f, 1.0f, 1.3f, 1.6f, 1.8f};
constexpr float kOtherMapFactor = 0.8f;
constexpr float kFactorPerExtraPlayer = 0.2f;

// Essence adjustment by team level band (highest level of the band, adjustment).
// Level 20 sits between the bands of 10 to 19 and 21 on and takes none.
struct EssenceBand { int32_t from, to, adjustment; };
// The bands cover every int32_t level once, without gap or overlap. Keep it so when editing:
// ZombieEssence adds the adjustment of each band that matches and does not stop at the first.
constexpr EssenceBand kEssenceBands[] = {
  {INT32_MIN, 6, 1}, {7, 9, -1}, {10, 19, -2}, {20, 20, 0}, {21, INT32_MAX, -3},
};
// clang-format on

}  // namespace

std::span<const ZombieKindRow> ZombieKindRows() { return kRows; }

// The id gives the position directly, with no search and no check of the row's own id. Rows must
// therefore run in id order without gaps from kZombieFirstKind to kZombieLastKind; with a first
// kind of 100, kind 105 reads kRows[5].
const ZombieKindRow* FindZombieKind(int32_t kind) {
  if (kind < kZombieFirstKind || kind > kZombieLastKind) return nullptr;
  return &kRows[kind - kZombieFirstKind];
}

std::span<const int32_t> ZombieSortOffsets(ZombieSortGroup group) {
  switch (group) {
    case G::kFat: return kFatOffsets;
    case G::kSpitter: return kSpitterOffsets;
    case G::kArmed: return kArmedOffsets;
    // Leaves the switch for the shared return, which also serves a value outside the named groups.
    case G::kWalker: break;
  }
  return kWalkerOffsets;
}

// The player bonus is added to the map factor, not multiplied with it: map 3 with 4 players gives
// 1.3 + 0.2 * 3 = 1.9, and a single player gets the plain map factor.
float ZombieHealthFactor(int32_t mapNumber, int32_t players) {
  const bool known = mapNumber >= 1 && mapNumber <= static_cast<int32_t>(std::size(kMapFactors));
  // Map numbers start at 1 and the array at 0; the range test comes first, so an unknown map never
  // indexes it.
  const float map = known ? kMapFactors[mapNumber - 1] : kOtherMapFactor;
  return map + kFactorPerExtraPlayer * static_cast<float>(players - 1);
}

int32_t ZombieEssence(int32_t kind, int32_t teamLevel) {
  const ZombieKindRow* row = FindZombieKind(kind);
  // An unknown kind starts from 1, the same as the bomber's row.
  int32_t amount = row ? row->essence : 1;
  for (const EssenceBand& b : kEssenceBands)
    if (teamLevel >= b.from && teamLevel <= b.to) amount += b.adjustment;
  // The adjustment can exceed a small base: kind 111 at level 25 comes to 1 - 3 = -2 and yields 0,
  // while kind 100 at level 12 yields 4 - 2 = 2.
  return std::max(amount, 0);
}

// Setting 1 shows ordinary hits only, 2 critical hits only and 3 both; any other value, 0
// included, hides the numbers.
bool ShowsHitNumber(int32_t displayHitValues, bool critical) {
  switch (displayHitValues) {
    case 1: return !critical;
    case 2: return critical;
    case 3: return true;
    default: return false;
  }
}

}  // namespace horde
