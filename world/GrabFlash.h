// What the two pickup flashes share (EssenceEffect, LootEffect): each time the flash
// is switched on its sprite turns opaque white at scale 1, grows (a collection) or
// shrinks to nothing (a dissolving orb) while it fades over 0.3 s, and 0.41 s of game
// time later the flash switches itself off. Set isToGrab before switching it on.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace horde {

class SpriteRenderer;

class GrabFlash : public Component {
 public:
  static constexpr float kEffectTime = 0.3f;   // seconds of the grow and fade
  static constexpr float kLifeTime = 0.41f;    // seconds until it switches itself off
  static constexpr float kGrabScale = 1.8f;    // end scale of a collection flash
  static constexpr float kDissolveScale = 0;   // end scale of a dissolve flash

  void Created() override;
  void Enabled() override;

  bool isToGrab = false;  // a collection (true) or an orb's dissolve (false)

 protected:
  // The essence flash shows its sparkle child only for a collection.
  virtual void ShowParts() {}

 private:
  Routine StartEffect();
  Routine SwitchOff();
  void Apply(float scale, float alpha);

  Handle<SpriteRenderer> sprite_;
};

}  // namespace horde
