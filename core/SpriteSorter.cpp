/*
 * Turns the object's height into its sprite's draw order once per physics step, doing nothing when
 * the object has no sprite.
 */
#include "core/SpriteSorter.h"

#include "platform/Math.h"
#include "platform/render/SpriteRenderer.h"

namespace horde {

SpriteSorter::SpriteSorter() { SetCalls(calls::kPhysicsStep); }

void SpriteSorter::Started() { spriteRenderer = GetComponent<SpriteRenderer>(); }

void SpriteSorter::PhysicsStep() {
  // At y = 12.5 the order is -1250, at y = -3 it is 300.
  if (spriteRenderer) spriteRenderer->sortingOrder = math::RoundToInt(kOrderPerUnit * object().position().y);
}

}  // namespace horde
