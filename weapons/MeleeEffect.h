// The hit visual of a melee attack (and of the quack ring): one short scale, fade or
// punch animation per hit-visual number, ending with the object switched off, which
// hands it back to the effect pool. Game time throughout.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace horde {

class MeleeEffect : public Component {
 public:
  // Hit-visual numbers.
  static constexpr int32_t kHeadBump = 0, kBite = 1, kQuack = 2, kStomp = 4, kMaul = 5, kNeckSwing = 7,
                           kCatScratch = 117, kPawPunch = 128, kKickback = 129;

  // Starts the animation of MeleeEffectNumber; any other number does nothing.
  void PlayEffect();

  int32_t MeleeEffectNumber = 0;
  float finalRadius = 200;       // the quack ring's final radius
  float scaleFactorDiv = 30.5f;  // radius to ring scale
  Vec3 targetPosition;           // where the paw punch flies

  // The shared steps of the animations; part is this object or one of its children.
  Routine ScaleEffect(Object* part, float startScale, float endScale, float duration);
  Routine FadeOutEffect(Object* part, float duration);
  Routine FadeOutEffectNoScale(Object* part, float duration);
  void RotateTowardsTarget(float dx, float dy);

 private:
  Routine HeadbumpEffect();
  Routine BiteEffect();
  Routine QuackQuackEffect();
  Routine StompEffect();
  Routine FadeAndOff();  // the maul, neck swing and scratch
  Routine PawPunchEffect();
  Routine KickbackEffect();
  Routine Fade(Object* part, float duration, bool scaleToZero);
  Object* Child(int index) const;
};

}  // namespace horde
