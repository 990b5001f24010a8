/*
 * Plays one short hit animation, chosen by number, on the object's own sprite or on its children.
 * PlayEffect first puts back the look that an earlier run may have changed, then starts one main
 * routine. The simpler animations run the shared scale and fade steps beside their own waits, so
 * the durations have to fit together; the paw punch and kickback move or fade the object
 * themselves. Parts and sprites are checked for null before they are changed.
 */
#include "weapons/MeleeEffect.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Time.h"

namespace horde {

namespace {

// Durations of the animations, seconds of game time.
constexpr float kHeadbumpGrow = 0.15f, kHeadbumpShow = 0.2f, kHeadbumpFade = 0.1f, kHeadbumpLinger = 0.8f;
constexpr float kBiteFrom = 0.8f, kBiteTo = 1.2f, kBiteGrow = 0.2f, kBiteShow = 0.2f, kBiteFade = 0.1f,
                kBiteLinger = 1.0f;
constexpr float kQuackSpan = 0.1f;
constexpr float kStompTo = 1.35f, kStompGrow = 0.3f, kStompShow = 0.2f, kStompFade = 0.1f, kStompLinger = 0.21f;
constexpr float kSwipeShow = 0.1f, kSwipeFade = 0.1f, kSwipeLinger = 0.2f;
// The overshoot is a share of the flight distance, while the bounce and the rest are fixed lengths
// whatever the distance.
constexpr float kPunchFlight = 0.18f, kPunchOvershoot = 0.2f, kPunchReturn = 0.2f, kPunchBounce = 0.2f,
                kPunchHalfWaves = 3, kPunchRest = 0.1f, kPunchFade = 0.1f, kPunchNoDistance = 1e-5f;
constexpr float kKickFadeIn = 0.1f, kKickShow = 0.1f, kKickFadeOut = 0.13f;

SpriteRenderer* SpriteOf(Object* o) { return o ? o->GetComponent<SpriteRenderer>() : nullptr; }

void Opaque(Object* o) {
  if (SpriteRenderer* s = SpriteOf(o)) s->color = Color::White();
}

void Scale(Object* o, float s) {
  if (o) o->SetLocalScale({s, s, s});
}

void Show(Object* o) {
  if (o) o->SetActive(true);
}

}  // namespace

Object* MeleeEffect::Child(int index) const { return object().GetChild(index); }

// Colours and child scales are set before the routine starts, because a pooled object can come
// back with parts left at alpha 0 or scale 0 by the last fade.
void MeleeEffect::PlayEffect() {
  Object* self = &object();
  switch (MeleeEffectNumber) {
    case kHeadBump:
      Scale(Child(0), 0);
      Opaque(Child(0));
      StartRoutine(HeadbumpEffect(), "HeadbumpEffect");
      break;
    case kBite:
      for (int i = 0; i < 2; ++i) {
        Scale(Child(i), kBiteFrom);
        Opaque(Child(i));
      }
      StartRoutine(BiteEffect(), "BiteEffect");
      break;
    case kQuack:
      Opaque(Child(0));
      Scale(Child(1), 0);
      StartRoutine(QuackQuackEffect(), "QuackQuackEffect");
      break;
    case kStomp:
      Scale(Child(0), 1);
      Opaque(Child(0));
      StartRoutine(StompEffect(), "StompEffect");
      break;
    case kMaul:
    case kNeckSwing:
      Opaque(self);
      StartRoutine(FadeAndOff(), MeleeEffectNumber == kMaul ? "MaulBearEffect" : "NeckSwingEffect");
      break;
    case kCatScratch:
      Opaque(self);
      StartRoutine(FadeAndOff(), "CatScratchEffect");
      break;
    case kPawPunch:
      Opaque(self);
      StartRoutine(PawPunchEffect(), "PawPunchEffect");
      break;
    case kKickback:
      Opaque(self);
      StartRoutine(KickbackEffect(), "KickbackEffect");
      break;
    default:
      break;
  }
}

// --- the shared steps ------------------------------------------------------------------------

Routine MeleeEffect::ScaleEffect(Object* part, float startScale, float endScale, float duration) {
  // The handle is resolved again after every pause, so a part that goes away during the animation
  // ends the routine instead of being written to.
  Handle<Object> p = part;
  float elapsed = 0;
  while (elapsed < duration) {
    Object* o = p.get();
    if (!o) co_return;
    const float s = startScale + (endScale - startScale) * math::Clamp01(elapsed / duration);
    o->SetLocalScale({s, s, s});
    elapsed += Time::deltaTime();
    co_await NextFrame{};
  }
  // The loop sets the scale before it adds the frame time, so it stops just short of the end
  // value; this line sets it exactly.
  Scale(p.get(), endScale);
}

Routine MeleeEffect::Fade(Object* part, float duration, bool scaleToZero) {
  Handle<Object> p = part;
  SpriteRenderer* sprite = SpriteOf(part);
  if (!sprite) co_return;
  Handle<SpriteRenderer> s = sprite;
  // Only red, green and blue are taken from here. The fade runs from alpha 1 whatever alpha the
  // part had, so a part left transparent by an earlier fade shows again.
  const Color kept = sprite->color;
  float elapsed = 0;
  while (elapsed < duration) {
    SpriteRenderer* r = s.get();
    if (!r) co_return;
    r->color = {kept.r, kept.g, kept.b, 1 - math::Clamp01(elapsed / duration)};
    elapsed += Time::deltaTime();
    co_await NextFrame{};
  }
  if (SpriteRenderer* r = s.get()) r->color = {kept.r, kept.g, kept.b, 0};
  if (scaleToZero) Scale(p.get(), 0);
}

Routine MeleeEffect::FadeOutEffect(Object* part, float duration) { return Fade(part, duration, true); }
Routine MeleeEffect::FadeOutEffectNoScale(Object* part, float duration) { return Fade(part, duration, false); }

void MeleeEffect::RotateTowardsTarget(float dx, float dy) {
  // The angle is in degrees from the x axis: (0, 1) gives 90, and (0, 0) gives 0.
  object().SetRotation(Quat::Euler(0, 0, std::atan2(dy, dx) * kRad2Deg));
}

// --- the animations ----------------------------------------------------------------------------

Routine MeleeEffect::HeadbumpEffect() {
  // Growth ends at 0.15 s, before the fade starts at 0.2 s, so the two never set the scale of
  // child 0 at once. Child 1 stays on until the object goes off after 1 s.
  StartRoutine(ScaleEffect(Child(0), 0, 1, kHeadbumpGrow));
  Show(Child(1));
  co_await Wait{kHeadbumpShow};
  StartRoutine(FadeOutEffect(Child(0), kHeadbumpFade));
  co_await Wait{kHeadbumpLinger};
  object().SetActive(false);
}

Routine MeleeEffect::BiteEffect() {
  for (int i = 0; i < 2; ++i) StartRoutine(ScaleEffect(Child(i), kBiteFrom, kBiteTo, kBiteGrow));
  Show(Child(2));
  co_await Wait{kBiteShow};
  // Both fades run beside the wait that follows; that wait is longer than the fade, so they can
  // finish before the object goes off.
  for (int i = 0; i < 2; ++i) StartRoutine(FadeOutEffect(Child(i), kBiteFade));
  co_await Wait{kBiteLinger};
  object().SetActive(false);
}

Routine MeleeEffect::QuackQuackEffect() {
  Show(Child(0));
  StartRoutine(FadeOutEffectNoScale(Child(0), kQuackSpan));
  StartRoutine(FadeOutEffectNoScale(Child(1), kQuackSpan));
  float elapsed = 0;
  while (true) {
    elapsed += Time::deltaTime();
    // With radius 200 and divisor 30.5 the ring ends at scale 6.56, and is at 3.28 after 0.05 s.
    // The exit test comes after this step so that the full size is set even when one long frame
    // covers the whole span.
    Scale(Child(1), finalRadius * math::Clamp01(elapsed / kQuackSpan) / scaleFactorDiv);
    if (elapsed >= kQuackSpan) break;
    co_await NextFrame{};
  }
}

Routine MeleeEffect::StompEffect() {
  StartRoutine(ScaleEffect(Child(0), 1, kStompTo, kStompGrow));
  Show(Child(1));
  co_await Wait{kStompShow};
  // The stomp keeps growing as it fades: growth lasts until 0.3 s and the fade starts at 0.2 s.
  StartRoutine(FadeOutEffect(Child(0), kStompFade));
  co_await Wait{kStompLinger};
  object().SetActive(false);
}

Routine MeleeEffect::FadeAndOff() {
  co_await Wait{kSwipeShow};
  StartRoutine(FadeOutEffect(&object(), kSwipeFade));
  co_await Wait{kSwipeLinger};
  object().SetActive(false);
}

Routine MeleeEffect::PawPunchEffect() {
  Object& self = object();
  SpriteRenderer* sprite = SpriteOf(&self);
  const Color kept = sprite ? sprite->color : Color::White();
  const Vec3 p = self.position();
  const Quat startRotation = self.rotation();
  const Vec3 toTarget = targetPosition - p;
  const float distance = toTarget.Length();
  // A target at the start point has no direction; the zero vector avoids a division by zero and
  // leaves the punch in place.
  const Vec3 u = distance > kPunchNoDistance ? toTarget / distance : Vec3{};
  // From x 0 to a target at x 100 the fist flies on to 120, then comes back to rest at 0.1.
  const Vec3 overshoot = targetPosition + u * (distance * kPunchOvershoot);

  float elapsed = 0;
  while (elapsed < kPunchFlight) {
    elapsed += Time::deltaTime();
    const float t = math::Clamp01(elapsed / kPunchFlight);
    self.SetPosition(p + (overshoot - p) * t);
    RotateTowardsTarget(u.x, u.y);
    co_await NextFrame{};
  }

  self.SetPosition(overshoot);
  const Vec3 rest = p + u * kPunchRest;
  elapsed = 0;
  while (elapsed < kPunchReturn) {
    elapsed += Time::deltaTime();
    const float t = elapsed / kPunchReturn;
    // Three half waves along the flight line that die out as t reaches 1. At t = 1/6 the sine is 1
    // and the offset is 5/6 × 0.2, about 0.17.
    const float bounce = (1 - t) * kPunchBounce * std::sin(t * kPunchHalfWaves * kPi);
    self.SetPosition(overshoot + (rest - overshoot) * math::Clamp01(t) + u * bounce);
    self.SetRotation(Quat::Slerp(self.rotation(), startRotation, t));
    co_await NextFrame{};
  }
  // The last frame can carry t past 1, where the bounce is no longer zero, so the resting place
  // and rotation are set outright.
  self.SetPosition(rest);
  self.SetRotation(startRotation);

  elapsed = 0;
  while (elapsed < kPunchFade) {
    elapsed += Time::deltaTime();
    if (SpriteRenderer* s = SpriteOf(&self)) s->color = {kept.r, kept.g, kept.b, 1 - math::Clamp01(elapsed / kPunchFade)};
    co_await NextFrame{};
  }
  if (SpriteRenderer* s = SpriteOf(&self)) s->color = {kept.r, kept.g, kept.b, 0};
  self.SetActive(false);
  // The colour comes back only after the switch-off, so the faded fist does not reappear.
  if (SpriteRenderer* s = SpriteOf(&self)) s->color = kept;
}

Routine MeleeEffect::KickbackEffect() {
  Object& self = object();
  SpriteRenderer* sprite = SpriteOf(&self);
  const Color kept = sprite ? sprite->color : Color::White();
  auto setAlpha = [&self, kept](float a) {
    if (SpriteRenderer* s = SpriteOf(&self)) s->color = {kept.r, kept.g, kept.b, a};
  };
  float elapsed = 0;
  while (elapsed < kKickFadeIn) {
    elapsed += Time::deltaTime();
    setAlpha(math::Clamp01(elapsed / kKickFadeIn));
    co_await NextFrame{};
  }
  setAlpha(1);
  co_await Wait{kKickShow};
  elapsed = 0;
  while (elapsed < kKickFadeOut) {
    elapsed += Time::deltaTime();
    setAlpha(1 - math::Clamp01(elapsed / kKickFadeOut));
    co_await NextFrame{};
  }
  setAlpha(0);
  self.SetActive(false);
  // As with the punch, the alpha is restored once the object is off. The whole kickback takes
  // about 0.33 s.
  setAlpha(kept.a);
}

}  // namespace horde
