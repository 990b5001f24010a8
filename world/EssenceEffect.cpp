/*
 * GrabFlash::Enabled calls ShowParts, so isToGrab must be set before activation.
 */
#include "world/EssenceEffect.h"

#include "platform/Engine.h"

namespace horde {

void EssenceEffect::ShowParts() {
  if (Object* sparkle = object().GetChild(0)) sparkle->SetActive(isToGrab);
}

}  // namespace horde
