// A picture widget: a sprite by name (empty: a plain coloured rectangle), a colour
// and an optional fill that shows only part of it (the radial fill of cooldown
// overlays and bars).
#pragma once

#include <string>

#include "platform/ui/UiGraphic.h"

namespace horde {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  std::string sprite;
  FillMethod fillMethod = FillMethod::None;
  // Shown part, 0 to 1 (clamped where it is drawn).
  float fillAmount = 1.0f;
  // Radial: 0 bottom, 1 right, 2 top, 3 left; Horizontal: 0 left, 1 right;
  // Vertical: 0 bottom, 1 top.
  int fillOrigin = 0;
  bool fillClockwise = true;  // radial only
};

}  // namespace horde
