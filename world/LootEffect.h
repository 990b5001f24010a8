// The flash of a collected loot pickup (effects 16, 49, 50, 51, 67, 81, 83, 101, 102).
#pragma once

#include "world/GrabFlash.h"

namespace horde {

class LootEffect : public GrabFlash {};

}  // namespace horde
