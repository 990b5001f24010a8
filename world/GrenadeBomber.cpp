/*
 * Runs the grenade as two routines in sequence: a distance check that polls for a living target,
 * and a flash that the check starts once the target is near. isGrenadeActivated ends the polling,
 * and Enabled or ResetGrenade clears it for another round. The zombie beside it supplies the
 * target, takes the new speeds and carries out the explosion.
 */
#include "world/GrenadeBomber.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Time.h"
#include "player/CharacterObject.h"
#include "world/MapManager.h"
#include "world/ZombieObject.h"

namespace horde {

namespace {

constexpr Color kFlashRed{1, 0, 0, 1};

bool CharacterAlive(const Object* o) {
  const CharacterObject* c = o ? o->GetComponent<CharacterObject>() : nullptr;
  return c && c->myCharStats && c->myCharStats->Health > 0;
}

}  // namespace

void GrenadeBomber::Created() {
  Engine& e = engine();
  if (Object* o = e.FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
  if (Object* o = e.FindWithTag("manager")) gameManager = o->GetComponent<GameManager>();
  myTransform = &object();
  if (!myGrenade) {
    log::Error("GrenadeBomber: Missing grenade sprite. Disabling script.");
    SetEnabled(false);
  }
}

ZombieObject* GrenadeBomber::Zombie() const { return GetComponent<ZombieObject>(); }

// Without a ZombieObject the bomber counts as alive, so check and flash can still run, though the
// explosion needs one.
bool GrenadeBomber::BomberAlive() const {
  const ZombieObject* z = Zombie();
  return !z || z->IsAlive();
}

void GrenadeBomber::SetGrenadeLook(float scale, bool red) {
  SpriteRenderer* g = myGrenade.get();
  if (!g) return;
  g->object().SetLocalScale({scale, scale, scale});
  g->color = red ? kFlashRed : Color::White();
}

void GrenadeBomber::Enabled() {
  if (SpriteRenderer* g = myGrenade.get()) g->object().SetLocalScale(Vec3::One());
  const ZombieObject* z = Zombie();
  playerTarget = z ? z->playerTarget.get() : nullptr;
  // With no target nothing starts here; ResetGrenade can still start the check later.
  if (!playerTarget) return;
  isGrenadeActivated = false;
  StartDistanceCheck();
}

void GrenadeBomber::Disabled() {
  StopRoutine(distanceCheckRoutine);
  distanceCheckRoutine = {};
}

void GrenadeBomber::StartDistanceCheck() {
  StopRoutine(distanceCheckRoutine);
  distanceCheckRoutine = StartRoutine(DistanceCheckRoutine(), "DistanceCheckRoutine");
}

void GrenadeBomber::ResetGrenade() {
  isGrenadeActivated = false;
  SetGrenadeLook(1, false);
  // Range leaves out its upper end, hence the + 1 that makes -36 reachable.
  if (ZombieObject* z = Zombie(); z && z->myCharStats)
    z->myCharStats->MoveSpeed = static_cast<float>(GameRandom().Range(kWalkSpeedMin, kWalkSpeedMax + 1));
  if (distanceCheckRoutine) {
    StopAllRoutines();
    distanceCheckRoutine = {};
  }
  // While the bomber is switched off, the start is left to Enabled.
  if (isActiveAndEnabled()) StartDistanceCheck();
}

// A dead target is replaced only by a living one; otherwise null is stored and the next check asks
// the zombie again.
Object* GrenadeBomber::LivingTarget() {
  Object* target = playerTarget.get();
  if (CharacterAlive(target)) return target;
  const ZombieObject* z = Zombie();
  Object* chased = z ? z->playerTarget.get() : nullptr;
  playerTarget = CharacterAlive(chased) ? chased : nullptr;
  return playerTarget.get();
}

Routine GrenadeBomber::DistanceCheckRoutine() {
  while (!isGrenadeActivated) {
    Object* target = BomberAlive() ? LivingTarget() : nullptr;
    if (target) {
      // Depth is left out, and the limit itself does not arm: with the default reach, 199 units do
      // and 200 do not.
      const Vec2 d = (target->position() - object().position()).xy();
      if (d.Length() < maxDistanceToActivate) {
        isGrenadeActivated = true;
        StartRoutine(FlashGrenadeRoutine(), "FlashGrenadeRoutine");
        const GameManager* gm = gameManager.get();
        const bool lateMap = gm && gm->currentMapChoose >= kLateMapFrom;
        if (ZombieObject* z = Zombie(); z && z->myCharStats)
          z->myCharStats->MoveSpeed = lateMap ? kArmedSpeedLateMaps : kArmedSpeed;
        break;
      }
    }
    co_await Wait{distanceCheckInterval};
  }
  distanceCheckRoutine = {};
}

Routine GrenadeBomber::FlashGrenadeRoutine() {
  SpriteRenderer* grenade = myGrenade.get();
  if (!grenade) co_return;
  Object& g = grenade->object();
  const Vec3 s0 = g.localScale();
  float elapsed = 0, nextFlash = 0;
  bool red = false;
  while (elapsed < flashDuration) {
    // Killed while it flashes: no blast, the grenade goes back to rest.
    if (!BomberAlive()) break;
    const float t = flashDuration > 0 ? elapsed / flashDuration : 1.0f;
    // The scale grows with the square of t: at 1.5 of 3 seconds t is 0.5 and the grenade stands at
    // 1.25 times its starting scale.
    g.SetLocalScale(s0 + s0 * std::min(t * t, 1.0f));
    if (elapsed >= nextFlash) {
      red = !red;
      grenade->color = red ? kFlashRed : Color::White();
      // The gap shrinks from 0.5 s towards 0.1 s; halfway through it is 0.3 s.
      nextFlash = elapsed + kFlashGapStart - kFlashGapShrink * std::clamp(t, 0.0f, 1.0f);
    }
    co_await NextFrame{};
    elapsed += Time::deltaTime();
  }
  // The elapsed test tells a flash that ran its full time from one cut short by death.
  if (ZombieObject* z = Zombie(); z && z->IsAlive() && elapsed >= flashDuration) z->SetExplodeGrenade();
  g.SetLocalScale(s0);
  grenade->color = Color::White();
}

}  // namespace horde
