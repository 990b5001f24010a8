#include "scenes/PlayerTemplate.h"

#include "platform/InputAction.h"
#include "platform/PlayerInput.h"

namespace horde {

Template PlayerObjectTemplate(std::shared_ptr<const InputActionAsset> actions) {
  return Template{kPlayerObjectName, [actions](Object& root) {
                    root.name = kPlayerObjectName;
                    auto* input = root.AddComponent<PlayerInput>();
                    if (actions) input->SetActions(*actions);
                    input->defaultActionMap = kPlayerActionMap;
                    // The player's controls (PlayerController) and interface
                    // (PlayerUISetup) are added here by their own modules.
                  }};
}

}  // namespace horde
