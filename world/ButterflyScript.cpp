/*
 * Sends a butterfly on straight flights with rests between them and pays essence to a player who
 * touches it at rest. FlyAndRest does one flight and one rest, then starts itself again;
 * StartMovement and StopMovement control that chain through the handle in movementRoutine.
 * isMoving ties together animation, sorting layer and collider, and it rules out the touch bonus
 * during flight.
 */
#include "world/ButterflyScript.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/Random.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Time.h"
#include "player/CharacterObject.h"
#include "world/MapManager.h"
#include "world/PickupLinks.h"

namespace horde {

namespace {

constexpr const char* kMoveState = "butterfly_move";
constexpr const char* kStandState = "butterfly_stand";
constexpr const char* kFlyingLayer = "mapLevel3";
constexpr const char* kRestingLayer = "mapLevel1";
constexpr int32_t kFlyingOrder = 0, kRestingOrder = 3;

float Draw(float a, float b) { return GameRandom().Range(a, b); }

}  // namespace

void ButterflyScript::Created() {
  if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
  collider_ = GetComponent<Collider>();
  if (Object* picture = object().GetChild(0)) {
    animator_ = picture->GetComponent<Animator>();
    sprite_ = picture->GetComponent<SpriteRenderer>();
  }
  hasParts_ = mapManager && collider_ && animator_ && sprite_;
  // Without all four parts it switches itself off, and hasParts_ keeps Enabled and Disabled from
  // using them.
  if (!hasParts_) object().SetActive(false);
}

void ButterflyScript::Enabled() {
  if (hasParts_) StartMovement();
}

void ButterflyScript::Disabled() {
  if (hasParts_) StopMovement();
}

void ButterflyScript::SetAnimationState(bool moving) {
  if (moving == isMoving) return;
  isMoving = moving;
  if (Animator* a = animator_.get()) a->Play(moving ? kMoveState : kStandState);
  if (SpriteRenderer* s = sprite_.get()) {
    s->SetSortingLayerName(moving ? kFlyingLayer : kRestingLayer);
    s->sortingOrder = moving ? kFlyingOrder : kRestingOrder;
  }
  if (Collider* c = collider_.get()) c->SetEnabled(!moving);
}

void ButterflyScript::StartMovement() {
  StopMovement();
  movementRoutine = StartRoutine(FlyAndRest(), "FlyAndRest");
}

void ButterflyScript::StopMovement() {
  if (movementRoutine) StopRoutine(movementRoutine);
  movementRoutine = {};
  SetAnimationState(false);
  // SetAnimationState returns early for a butterfly already at rest, so the collider is switched
  // on here as well.
  if (Collider* c = collider_.get()) c->SetEnabled(true);
  canGiveEsseneBonus = true;
}

void ButterflyScript::MoveNewSpot() {
  StopMovement();
  StartMovement();
}

void ButterflyScript::SpawnButterfly() {
  const Vec2 p = SpawnPosition();
  object().SetPosition({p.x, p.y, object().position().z});
  StartMovement();
}

Vec2 ButterflyScript::ClampToBounds(Vec2 p) const {
  return {std::clamp(p.x, moveBoundsMin.x, moveBoundsMax.x), std::clamp(p.y, moveBoundsMin.y, moveBoundsMax.y)};
}

Vec2 ButterflyScript::SpawnPosition() const {
  // Each axis from one side of the kept-free box or the other.
  auto axis = [](float rangeMin, float exclusionMin, float exclusionMax, float rangeMax) {
    // An even chance picks the side on each axis, so both coordinates fall outside the box's range
    // and the draws lie diagonally off its corners.
    return GameRandom().Value() > 0.5f ? Draw(rangeMin, exclusionMin) : Draw(exclusionMax, rangeMax);
  };
  for (int draw = 0; draw < kMaxDraws + 1; ++draw) {
    if (draw == kMaxDraws) return moveBoundsMin;
    const Vec2 p{axis(spawnRangeMin.x, spawnExclusionMin.x, spawnExclusionMax.x, spawnRangeMax.x),
                 axis(spawnRangeMin.y, spawnExclusionMin.y, spawnExclusionMax.y, spawnRangeMax.y)};
    const bool inside = p.x > spawnExclusionMin.x && p.x < spawnExclusionMax.x && p.y > spawnExclusionMin.y &&
                        p.y < spawnExclusionMax.y;
    if (!inside) return ClampToBounds(p);
  }
  return moveBoundsMin;
}

Vec2 ButterflyScript::NearbyPoint(Vec2 from) const {
  // Used when no draw is long enough: the shortest allowed step, straight to the right. The clamp
  // at the end can still shorten a step near the edge.
  Vec2 offset{minMoveDistance, 0};
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    const Vec2 d = GameRandom().InsideUnitCircle() * maxMoveDistance;
    if (std::sqrt(d.x * d.x + d.y * d.y) >= minMoveDistance) {
      offset = d;
      break;
    }
  }
  return ClampToBounds(from + offset);
}

Routine ButterflyScript::FlyAndRest() {
  SetAnimationState(true);
  const float v = Draw(moveSpeedRange.x, moveSpeedRange.y);
  const Vec3 start3 = object().position();
  const Vec2 start{start3.x, start3.y};
  const Vec2 target = NearbyPoint(start);
  const Vec2 d = target - start;
  // 300 units at speed 100 take 3 seconds. A speed of 0 gives 0, which skips the loop and its
  // division and puts the butterfly on the target at once.
  const float duration = v > 0 ? std::sqrt(d.x * d.x + d.y * d.y) / v : 0.0f;
  const float began = Time::time();
  while (Time::time() - began < duration && isMoving) {
    const float k = (Time::time() - began) / duration;
    object().SetPosition({start.x + d.x * k, start.y + d.y * k, 0});
    co_await NextFrame{};
  }
  // The loop's last frame falls short of the target, so the landing sets it exactly.
  if (isMoving) {
    object().SetPosition({target.x, target.y, object().position().z});
    SetAnimationState(false);
  }
  co_await Wait{Draw(waitTimeRange.x, waitTimeRange.y)};
  // The new routine's handle replaces the old one, so StopMovement reaches the flight that is
  // running now.
  if (enabled() && !isMoving) movementRoutine = StartRoutine(FlyAndRest(), "FlyAndRest");
}

void ButterflyScript::OnTriggerEnter(const Contact& c) {
  if (isMoving || !canGiveEsseneBonus || !c.OtherHasTag(PickupLinks::kTagPlayer)) return;
  CharacterObject* character = c.other->GetComponent<CharacterObject>();
  // Closed before the move; MoveNewSpot opens it again through StopMovement, so the next rest can
  // pay once more.
  canGiveEsseneBonus = false;
  MoveNewSpot();
  if (character) character->AddEssenceNotCountable(kTouchEssence);
}

}  // namespace horde
