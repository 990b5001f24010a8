// The flash of a collected essence orb (effect 13), also shown for essence gained
// without experience; an orb that dissolves shows it without the sparkle (child 0).
#pragma once

#include "world/GrabFlash.h"

namespace horde {

class EssenceEffect : public GrabFlash {
 protected:
  void ShowParts() override;
};

}  // namespace horde
