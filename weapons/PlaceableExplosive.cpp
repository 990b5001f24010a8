/*
 * Runs two kinds of laid explosive that end alike: a pooled blast effect is placed here, given the
 * weapon and a zone code, and started, and then this object switches off. The carrot is driven by
 * time, with a fuse routine that blows it and a countdown that only updates the display. The rune
 * is driven by contact and must be armed first, which clears its blown flag and enables its
 * collider.
 */
#include "weapons/PlaceableExplosive.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/EffectId.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/Time.h"
#include "weapons/AreaDamage.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponRanged.h"
#include "world/MapManager.h"
#include "world/ZombieObject.h"

namespace horde {

namespace {
constexpr float kSortScale = -5;
constexpr const char* kEnemyTag = "enemy";
constexpr const char* kDigits[] = {"0", "1", "2", "3"};
}  // namespace

void PlaceableExplosive::Created() {
  if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
}

// Back in the pool: a rune is disarmed until it is laid again.
void PlaceableExplosive::Disabled() {
  if (weaponIDType == kArcaneRune) SetCollider(false);
}

void PlaceableExplosive::SetCollider(bool on) {
  if (Collider* c = GetComponent<Collider>()) c->SetEnabled(on);
}

void PlaceableExplosive::StartTimer() {
  if (weaponIDType != kCarrotFuse)
    log::Error("Invalid weapon ID type");
  else
    timerExplosive = kFuse;
  blown_ = false;
  StartRoutine(Fuse(), "Fuse");
}

Routine PlaceableExplosive::Fuse() {
  StartRoutine(Countdown(timerExplosive), "Countdown");
  // This wait alone decides when it blows; the countdown gets the same length but triggers
  // nothing.
  co_await Wait{timerExplosive};
  Blast();
  object().SetActive(false);
}

Routine PlaceableExplosive::Countdown(float t) {
  auto* own = GetComponent<SpriteRenderer>();
  Object* top = object().GetChild(0);
  Object* text = object().GetChild(1);
  auto* topSprite = top ? top->GetComponent<SpriteRenderer>() : nullptr;
  auto* label = text ? text->GetComponent<TextLabel>() : nullptr;
  for (float elapsed = 0; elapsed < t;) {
    elapsed += Time::deltaTime();
    // A lower y gives a higher order: y -20 gives 100, so the own sprite gets 86 and child 0 gets
    // 85.
    const int32_t order = math::RoundToInt(kSortScale * object().position().y);
    if (own) own->sortingOrder = order - kOrderBelow;
    if (topSprite) topSprite->sortingOrder = order - kTopOrderBelow;
    if (label) {
      // Rounding up shows 3 with 2.4 s left and 1 until the time is out. The clamp keeps the index
      // inside the four digits when the last frame overshoots or the fuse is longer than 3 s.
      const int left = std::clamp(static_cast<int>(std::ceil(t - elapsed)), 0, static_cast<int>(std::size(kDigits)) - 1);
      label->text = kDigits[left];
    }
    co_await NextFrame{};
  }
}

void PlaceableExplosive::Blast() {
  GameManager* gm = manager.get();
  if (gm) gm->PlayRandom(gm->lightExplosionSounds);
  MapManager* map = mapManager.get();
  Object* fx = map ? map->ReturnOrCreateEffect(EffectId::kCarrotExplosiveBlast) : nullptr;
  if (!fx) return;
  fx->SetPosition(object().position());
  fx->SetActive(true);
  if (AreaDamage* zone = fx->GetComponent<AreaDamage>()) {
    zone->thisWeaponRanged = thisWeaponRanged;
    zone->weaponIDType = kZoneCarrot;
    // Level 1 gives scale 1, level 4 gives 1.4 and level 10 gives 2.2; levels outside 1 to 10 are
    // held to those ends.
    zone->StartExplosionSize(1 + kBlastGrowth * math::Clamp01((weaponLevel - 1) / 9));
  }
}

void PlaceableExplosive::SetArcaneRune() {
  // Cleared before the collider goes on, since a flag left from the last use would make the rune
  // ignore every contact.
  blown_ = false;
  SetCollider(true);
}

void PlaceableExplosive::OnTriggerEnter(const Contact& c) {
  if (weaponIDType != kArcaneRune || blown_ || !c.OtherHasTag(kEnemyTag) || !c.other) return;
  const ZombieObject* z = c.other->GetComponentInParent<ZombieObject>();
  // A dead zombie does not use up the rune.
  if (!z || !z->IsAlive()) return;
  // Several zombies may step on it in one physics step: it blows once.
  blown_ = true;
  GameManager* gm = manager.get();
  if (AudioSource* s = gm ? gm->arcaneRuneExplosionSound.get() : nullptr) s->Play();
  MapManager* map = mapManager.get();
  if (Object* fx = map ? map->ReturnOrCreateEffect(EffectId::kArcaneRuneBlast) : nullptr) {
    fx->SetPosition(object().position());
    fx->SetActive(true);
    if (AreaDamage* zone = fx->GetComponent<AreaDamage>()) {
      zone->thisWeapon = thisWeapon;
      zone->weaponIDType = kZoneRune;
      zone->StartArcaneRuneExplosion();
    }
  }
  // Reached even when no blast effect was available, so a triggered rune is spent either way;
  // switching off also disarms its collider through Disabled.
  object().SetActive(false);
}

}  // namespace horde
