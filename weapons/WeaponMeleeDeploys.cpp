// The placed kinds of WeaponMelee: caltrops, barrier, sentinel effigy, sunflower and
// cactus set a placed object down where the carrier stands; the arcane runes lay
// their mines around it by weapon level. Each deploy waits out the effective
// cooldown before the weapon is ready again, from the attack loop or a button press.
#include <cstdint>
#include <iterator>
#include <span>

#include "core/EffectId.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "player/CharacterObject.h"
#include "weapons/AreaDamage.h"
#include "weapons/PlaceableExplosive.h"
#include "weapons/PlaceableObject.h"
#include "weapons/WeaponMelee.h"
#include "world/MapManager.h"

namespace horde {

namespace {

// The factor is negative so that a smaller y gives a larger sorting order: y = 10 gives -50, y =
// -10 gives 50.
constexpr float kSortScale = -5;
// Both stay below zero so that they cannot clash with a child index, which starts at 0.
constexpr int kOwnSprite = -1, kNoPart = -2;
constexpr float kRuneDrop = 23;  // the runes' layout centre below the character
// Passed as the bound of the random index into the two sprite tables, so it has to change together
// with their length.
constexpr int kLooks = 3;        // random looks of the effigy and the sunflower

enum class Look : uint8_t { kNone, kEffigy, kSunflower };

struct Offset {
  float x, y;
};

// The runes in the order they are laid; levels 7 to 10 lay the first 7, 11, 15 and
// 19 of the long list.
constexpr Offset kRunes1[] = {{0, 0}};
constexpr Offset kRunes2[] = {{60, -30}, {-60, 30}};
constexpr Offset kRunes3[] = {{0, 65}, {85, -40}, {-85, -40}};
constexpr Offset kRunes4[] = {{-80, 50}, {80, 50}, {-80, -50}, {80, -50}};
// The centre rune must stay first: level 5 skips that entry and lays the other five, level 6 lays
// all six.
constexpr Offset kRunes6[] = {{0, 0}, {0, 72.5f}, {105, 25}, {-105, 25}, {65, -55}, {-65, -55}};
constexpr Offset kRunes10[] = {
    {0, 0},      {0, 85},      {0, -85},     {115, 43},    {115, -43},  {-115, 43}, {-115, -43},
    {-230, 0},   {230, 0},     {0, 170},     {0, -170},    {115, -129}, {-115, -129}, {115, 129},
    {-115, 129}, {-230, 85},   {230, 85},    {-230, -85},  {230, -85},
};

// The spans point into the constant tables above, so they stay valid after the return. A level
// outside 1 to 10 gives an empty span, and the caller then lays no rune.
std::span<const Offset> RuneLayout(int32_t level) {
  switch (level) {
    case 1: return kRunes1;
    case 2: return kRunes2;
    case 3: return kRunes3;
    case 4: return kRunes4;
    case 5: return std::span<const Offset>(kRunes6).subspan(1);
    case 6: return kRunes6;
    case 7: return std::span<const Offset>(kRunes10).first(7);
    case 8: return std::span<const Offset>(kRunes10).first(11);
    case 9: return std::span<const Offset>(kRunes10).first(15);
    case 10: return kRunes10;
    default: return {};
  }
}

int32_t SortingValue(float y) { return math::RoundToInt(kSortScale * y); }

// Negative values other than kOwnSprite give null, as do a child that is not there and one without
// a sprite, so callers test the result before drawing.
SpriteRenderer* PartSprite(Object& placed, int part) {
  if (part == kOwnSprite) return placed.GetComponent<SpriteRenderer>();
  Object* child = part >= 0 ? placed.GetChild(part) : nullptr;
  return child ? child->GetComponent<SpriteRenderer>() : nullptr;
}

void PlayIfThere(const Handle<AudioSource>& sound) {
  if (AudioSource* s = sound.get()) s->Play();
}

}  // namespace

// One row per placed kind: what it places, where, what it is told and how it is drawn.
struct WeaponMelee::DeployRow {
  // The key FindDeploy searches by; the first row that matches wins, so an id belongs in one row.
  int32_t id;
  int effect;
  float drop;            // below the carrier
  int32_t zoneCode;      // its damage zone's code, -1 for none
  bool knowsCarrier;     // the placed object gets the weapon, item and carrier
  bool turret;
  Look look;
  // These are read by PartSprite: 0 means the first child, not "none". Use kNoPart to leave a part
  // out.
  int orderPart9, orderPart10;  // parts drawn at the sorting value - 9 and - 10
};

namespace {
// clang-format off
constexpr WeaponMelee::DeployRow kDeploys[] = {
  {WeaponMelee::kCaltrops,       EffectId::kCaltrops,        20, 12,  false, false, Look::kNone,      kOwnSprite, 0},
  {WeaponMelee::kBarrier,        EffectId::kBarrier,         20, -1,  false, false, Look::kNone,      3,          0},
  {WeaponMelee::kSentinelEffigy, EffectId::kSentinelEffigy,  0,  -1,  true,  true,  Look::kEffigy,    kOwnSprite, kNoPart},
  {WeaponMelee::kSunflower,      EffectId::kSunflowerPlant,  0,  137, true,  true,  Look::kSunflower, 4,          3},
  {WeaponMelee::kCactus,         EffectId::kCactus,          20, 138, true,  false, Look::kNone,      3,          0},
};
// clang-format on

const WeaponMelee::DeployRow* FindDeploy(int32_t id) {
  // Returns a pointer into the constant table, or null for an id without a row. The arcane runes
  // have none, as their layout depends on the weapon level.
  for (const WeaponMelee::DeployRow& r : kDeploys)
    if (r.id == id) return &r;
  return nullptr;
}
}  // namespace

bool WeaponMelee::IsDeployKind(int32_t weaponId) { return weaponId == kArcaneRunes || FindDeploy(weaponId); }

// The handle lets a button press see later whether its own deploy is still running. A new placed
// kind needs a case here as well as a row in kDeploys; ids that are not deploy kinds get an empty
// handle.
RoutineHandle WeaponMelee::StartDeploy() {
  switch (weaponID) {
    case kCaltrops: return StartRoutine(SetCaltrops(), "SetCaltrops");
    case kBarrier: return StartRoutine(SetBarrier(), "SetBarrier");
    case kSentinelEffigy: return StartRoutine(SetSentinelEffigy(), "SetSentinelEffigy");
    case kArcaneRunes: return StartRoutine(SetArcaneRunes(), "SetArcaneRunes");
    case kSunflower: return StartRoutine(SetSunflowerPlant(), "SetSunflowerPlant");
    case kCactus: return StartRoutine(SetCactus(), "SetCactus");
    default: return {};
  }
}

// These wrappers dereference the lookup directly, so the row of each of the five kinds must stay
// in the table. Deploy holds the row by reference in its routine, which works because the table is
// static.
Routine WeaponMelee::SetCaltrops() { return Deploy(*FindDeploy(kCaltrops)); }
Routine WeaponMelee::SetBarrier() { return Deploy(*FindDeploy(kBarrier)); }
Routine WeaponMelee::SetSentinelEffigy() { return Deploy(*FindDeploy(kSentinelEffigy)); }
Routine WeaponMelee::SetSunflowerPlant() { return Deploy(*FindDeploy(kSunflower)); }
Routine WeaponMelee::SetCactus() { return Deploy(*FindDeploy(kCactus)); }

// Presses count only while automatic deployment is off and the weapon has started. The routine
// lasts until its cooldown has been waited out, so a second press within that time does nothing.
void WeaponMelee::InitiateWeaponByPressAction() {
  const GameManager* gm = manager.get();
  if (!gm || gm->autoDeployAllAbilities != 0 || !HasStarted() || !IsDeployKind(weaponID)) return;
  // A press does not look at isAttacking: it may deploy while the loop's deploy waits.
  if (IsRunning(pressDeploy_)) return;
  weaponCooldownValueForAction = Cooldown();
  pressDeploy_ = StartDeploy();
}

// Takes the object from the map's effects, positions it, hands it its references, then waits. When
// no object can be had, the puff, the sound and the cooldown still follow.
Routine WeaponMelee::Deploy(const DeployRow& row) {
  isAttacking = true;
  const Vec3 p = CarrierPosition();
  const Vec3 at{p.x, p.y - row.drop, p.z};
  // Sorted by the carrier's y, not by the lowered position. With a carrier at y = 10 and a drop of
  // 20 the object stands at y = -10, but the order is -50 and its parts get -59 and -60.
  const int32_t order = SortingValue(p.y);
  MapManager* map = mapManager.get();
  if (Object* placed = TakeEffect(row.effect)) {
    placed->SetPosition(at);
    placed->SetActive(true);
    if (map && row.look == Look::kEffigy)
      if (SpriteRenderer* own = placed->GetComponent<SpriteRenderer>())
        own->sprite = map->weaponTemplates.sentinelEffigiesSprites[static_cast<size_t>(GameRandom().Range(0, kLooks))];
    if (map && row.look == Look::kSunflower)
      if (SpriteRenderer* plant = PartSprite(*placed, PlaceableObject::kChildPlant))
        plant->sprite = map->weaponTemplates.sunflowerPlantSprites[static_cast<size_t>(GameRandom().Range(0, kLooks))];
    if (row.zoneCode >= 0)
      if (AreaDamage* zone = placed->GetComponent<AreaDamage>()) {
        zone->thisWeapon = this;
        zone->weaponIDType = row.zoneCode;
        zone->characterObjectAttacking = characterObjectAttacking;
      }
    if (PlaceableObject* po = placed->GetComponent<PlaceableObject>()) {
      // The references are filled in before SetupObject and StartTurret, so both run with them in
      // place. Kinds without this flag still get the item and the carrier's stats through
      // SetupObject.
      if (row.knowsCarrier) {
        po->thisWeapon = this;
        po->thisItem = thisWeapon;
        po->characterObjectAttacking = characterObjectAttacking;
      }
      // The stats go in by reference, so characterAttacking must be set by the time a deploy runs.
      po->SetupObject(thisWeapon, *characterAttacking);
      po->UpdateHealth();
      if (row.look == Look::kSunflower)
        if (Object* plant = placed->GetChild(PlaceableObject::kChildPlant))
          if (auto* a = plant->GetComponent<Animator>()) a->Play("sunflower_stand");
      if (row.turret) po->StartTurret();
    }
    if (SpriteRenderer* s = PartSprite(*placed, row.orderPart9)) s->sortingOrder = order - 9;
    if (SpriteRenderer* s = PartSprite(*placed, row.orderPart10)) s->sortingOrder = order - 10;
  }
  if (Object* puff = TakeEffect(EffectId::kPlacingPuff)) {
    puff->SetPosition(at);
    puff->SetActive(true);
  }
  if (GameManager* gm = manager.get()) PlayIfThere(gm->calltropInstallSound);
  // Read once, so that the displayed cooldown and the wait agree. A cooldown that changes during
  // the wait counts from the next deploy.
  const float c = Cooldown();
  ShowCooldown(c);
  co_await Wait{c};
  isAttacking = false;
  SetForCooldownReadyOnChar();
}

Routine WeaponMelee::SetArcaneRunes() {
  isAttacking = true;
  if (GameManager* gm = manager.get()) PlayIfThere(gm->arcaneRuneSetSound);
  const Vec3 p = CarrierPosition();
  // Without an item the level is 0 and the loop does nothing, yet the cooldown still runs. Example
  // for level 2: a carrier at (100, 50) and the offset (60, -30) put a rune at (160, -3), since 50
  // - 23 - 30 = -3.
  for (const Offset& o : RuneLayout(thisWeapon ? thisWeapon->WeaponLevel : 0))
    SpawnArcaneRuneHere({p.x + o.x, p.y - kRuneDrop + o.y, p.z});
  const float c = Cooldown();
  ShowCooldown(c);
  co_await Wait{c};
  isAttacking = false;
  SetForCooldownReadyOnChar();
}

// A rune that cannot be had is skipped alone; the caller goes on with the rest of the layout.
void WeaponMelee::SpawnArcaneRuneHere(Vec3 thisPos) {
  Object* rune = TakeEffect(EffectId::kArcaneRune);
  if (!rune) return;
  rune->SetPosition(thisPos);
  rune->SetActive(true);
  if (PlaceableExplosive* mine = rune->GetComponent<PlaceableExplosive>()) {
    mine->characterObjectAttacking = characterObjectAttacking;
    mine->thisWeapon = this;
    mine->weaponIDType = PlaceableExplosive::kArcaneRune;
    // Called last, once the mine knows its carrier, weapon and kind.
    mine->SetArcaneRune();
  }
}

}  // namespace horde
