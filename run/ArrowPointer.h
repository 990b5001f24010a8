// The off-screen arrow: sits at the screen edge towards its target and turns to face
// it (a picture drawn pointing up points at the target).
#pragma once

#include "run/OffScreenPointer.h"

namespace horde {

class ArrowPointer : public OffScreenPointer {
 protected:
  bool Turns() const override { return true; }
  const char* ClassName() const override { return "ArrowPointer"; }
};

}  // namespace horde
