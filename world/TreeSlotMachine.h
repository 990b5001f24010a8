// The slot-machine tree (effect 78, tag "slotMachine"), placed at team level 8.
#pragma once

#include "world/SpecialTree.h"

namespace horde {

class TreeSlotMachine : public SpecialTree {};

}  // namespace horde
