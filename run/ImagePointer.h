// The off-screen icon: sits at the same edge point as its arrow, without turning.
#pragma once

#include "run/OffScreenPointer.h"

namespace horde {

class ImagePointer : public OffScreenPointer {
 protected:
  bool Turns() const override { return false; }
  const char* ClassName() const override { return "ImagePointer"; }
};

}  // namespace horde
