// The shared interface input module (on the scene's "globalEventSystem"). While
// none is on, focus contexts ignore navigation, submit, cancel and pointer input;
// code can still select widgets. Switch it with SetEnabled or its object's active
// flag.
#pragma once

#include "platform/Component.h"

namespace horde {

class UiInputModule : public Component {
 public:
  UiInputModule();
  ~UiInputModule() override;
  // True when some module of the engine is active and enabled.
  static bool IsProcessing(const Engine& engine);
};

}  // namespace horde
