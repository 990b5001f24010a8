// The bank tree (effect 109, tag "bank"), placed at team level 2.
#pragma once

#include "world/SpecialTree.h"

namespace horde {

class TreeBank : public SpecialTree {};

}  // namespace horde
