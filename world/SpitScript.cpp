/*
 * Moves a glob along a sine arc, one step per frame. Shoot fixes start, target and travel time and
 * starts the flight routine, which asks ArcPoint for each position, places the puddle and splash
 * on landing, then fades the glob and switches it off. ArcPoint relies on the values Shoot stored.
 */
#include "world/SpitScript.h"

#include <algorithm>
#include <cmath>

#include "core/EffectId.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Time.h"
#include "world/MapManager.h"

namespace horde {

namespace {
constexpr float kNoDistance = 0.00001f;
}  // namespace

void SpitScript::Created() {
  spriteRenderer = GetComponent<SpriteRenderer>();
  if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
}

void SpitScript::Shoot(Vec2 target) {
  if (Collider* c = GetComponent<Collider>()) c->SetEnabled(false);
  // The last flight's fade left the glob nearly transparent, so a reused one needs its colour
  // back.
  if (SpriteRenderer* s = spriteRenderer.get()) s->color = Color::White();
  startPosition = object().position().xy();
  const Vec2 delta = target - startPosition;
  float d = delta.Length();
  const Vec2 dir = d > kNoDistance ? delta / d : Vec2{};
  // With maxRadius 10, a target 14 away becomes the point 10 along the same direction, and the arc
  // peaks at 1.5.
  if (d > maxRadius) {
    target = startPosition + dir * maxRadius;
    d = maxRadius;
  }
  targetPosition = target;
  isMoving = true;
  // A speed of zero or less gives no travel time: the flight loop is skipped and the glob lands at
  // once.
  travelTime = projectileSpeed > 0 ? d / projectileSpeed : 0.0f;
  object().SetRotation(Quat::Euler(0, 0, std::atan2(dir.y, dir.x) * kRad2Deg));
  StartRoutine(MoveProjectileArc(kArcHeight * d), "MoveProjectileArc");
}

Vec2 SpitScript::ArcPoint(float elapsed, float height) const {
  const float u = travelTime > 0 ? elapsed / travelTime : 1.0f;
  const Vec2 line = startPosition + (targetPosition - startPosition) * std::clamp(u, 0.0f, 1.0f);
  return {line.x, line.y + std::sin(kPi * u) * height};
}

Routine SpitScript::MoveProjectileArc(float height) {
  float elapsed = 0;
  while (elapsed < travelTime && isMoving) {
    elapsed += Time::deltaTime();
    const Vec2 p = ArcPoint(elapsed, height);
    object().SetPosition({p.x, p.y, 0});
    if (elapsed < travelTime) {
      // The nose turns toward a point slightly later on the arc, so it rises and dips with the
      // curve.
      const Vec2 ahead = ArcPoint(elapsed + kLookAhead, height) - p;
      if (ahead.SqrLength() > 0) object().SetRotation(Quat::Euler(0, 0, std::atan2(ahead.y, ahead.x) * kRad2Deg));
    }
    co_await NextFrame{};
  }
  // Frame steps seldom end exactly at travelTime. Setting the target here matters because
  // PlaceEffect reads the glob's position.
  object().SetPosition({targetPosition.x, targetPosition.y, 0});
  isMoving = false;
  if (Collider* c = GetComponent<Collider>()) c->SetEnabled(false);
  PlaceEffect(EffectId::kPukePuddle);
  PlaceEffect(EffectId::kPukeSplash);
  co_await FadeAndDisable();
}

Routine SpitScript::FadeAndDisable() {
  SpriteRenderer* s = spriteRenderer.get();
  float elapsed = 0;
  while (elapsed < kFadeSeconds) {
    if (s) s->color.a = 1 - elapsed / kFadeSeconds;
    co_await NextFrame{};
    elapsed += Time::deltaTime();
  }
  object().SetActive(false);
}

void SpitScript::PlaceEffect(int number) {
  MapManager* map = mapManager.get();
  Object* effect = map ? map->ReturnOrCreateEffect(number) : nullptr;
  if (!effect) return;
  effect->SetPosition(object().position());
  effect->SetActive(true);
}

}  // namespace horde
