/*
 * Hits each zombie touching the flame at most once per cooldown and burns trees. Both trigger
 * calls lead to OnContact, which sorts by tag; ApplyFlameEffect checks and updates the cooldowns
 * in hitList and starts DelayedHit, which deals the damage a moment later.
 */
#include "weapons/FlameAreaDamage.h"

#include "platform/physics/Physics.h"
#include "platform/Time.h"
#include "player/CharacterObject.h"
#include "world/TreeScript.h"
#include "world/ZombieObject.h"

namespace horde {

namespace {
constexpr size_t kHitRoom = 64;  // zombies in one flame at once, before the list grows
}

FlameAreaDamage::FlameAreaDamage() { hitList.reserve(kHitRoom); }

// Pending hits end with the flame.
void FlameAreaDamage::Disabled() {
  hitList.clear();
  StopAllRoutines();
}

void FlameAreaDamage::ActivateWeapon(CharacterObject* character) {
  characterAttached = character;
  if (!character) {
    object().SetActive(false);
    return;
  }
  hitList.clear();
}

void FlameAreaDamage::OnTriggerEnter(const Contact& c) { OnContact(c); }
void FlameAreaDamage::OnTriggerStay(const Contact& c) { OnContact(c); }

void FlameAreaDamage::OnContact(const Contact& c) {
  if (!c.other) return;
  if (c.OtherHasTag(kEnemyTag)) {
    ApplyFlameEffect(c.otherCollider);
  } else if (c.OtherHasTag(kTreeTag)) {
    TreeScript* tree = c.other->GetComponent<TreeScript>();
    if (tree && !tree->hasCharacterOnTree) tree->SetBurned();
  }
}

// Entries are keyed by zombie, not by collider, so a zombie with several colliders still has one
// cooldown.
FlameAreaDamage::HitEntry* FlameAreaDamage::Find(const ZombieObject* z) {
  for (HitEntry& e : hitList)
    if (e.zombie.get() == z) return &e;
  return nullptr;
}

void FlameAreaDamage::ApplyFlameEffect(Collider* enemy) {
  ZombieObject* z = enemy ? enemy->GetComponentInParent<ZombieObject>() : nullptr;
  if (!z || !z->IsAlive()) return;
  const float now = Time::time();
  HitEntry* entry = Find(z);
  // With a cooldown of 0.5 s, a hit at 2.0 blocks contacts before 2.5, and one at exactly 2.5 hits
  // again.
  if (entry && now < entry->until) return;
  StartRoutine(DelayedHit(Handle<Collider>(enemy)), "FlameHit");
  // Renewed in place with an early return, because the erase below would invalidate the pointer.
  if (entry) {
    entry->until = now + damageCooldown;
    return;
  }
  // Entries whose time has passed (or whose zombie is gone) make room first.
  std::erase_if(hitList, [now](const HitEntry& e) { return !e.zombie || now >= e.until; });
  hitList.push_back({Handle<ZombieObject>(z), now + damageCooldown});
}

// Takes a handle, as the collider may be gone after the wait, and then there is no hit. The
// character is read at the moment of the hit, not at the contact.
Routine FlameAreaDamage::DelayedHit(Handle<Collider> enemy) {
  co_await Wait{kHitDelay};
  Collider* c = enemy.get();
  if (ZombieObject* z = c ? c->GetComponentInParent<ZombieObject>() : nullptr)
    z->GetHitFlamethrower(characterAttached.get());
}

}  // namespace horde
