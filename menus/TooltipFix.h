// A tooltip panel whose child 0 holds its text: each time the panel is switched on,
// its text is switched on and off and every canvas laid out at once, so the panel
// fits its new text in the frame it appears.
#pragma once

#include "platform/Component.h"

namespace horde {

class TooltipFix : public Component {
 public:
  void Enabled() override { Refresh(); }
  // Child 0 on, off and on, every canvas laid out, child 0 off and on; no wait.
  void Refresh();
};

}  // namespace horde
