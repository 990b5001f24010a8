#include "scenes/PlayerTemplate.h"

#include "platform/input/InputAction.h"
#include "platform/input/PlayerInput.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiPlayerInput.h"
#include "player/PlayerController.h"
#include "run/PlayerUISetup.h"
#include "scenes/LobbyPlayerPanels.h"
#include "scenes/PlayerPanels.h"
#include "scenes/RunEndPanels.h"
#include "scenes/TreePanels.h"

namespace horde {

Template PlayerObjectTemplate(std::shared_ptr<const InputActionAsset> actions) {
  return Template{kPlayerObjectName, [actions](Object& root) {
                    root.name = kPlayerObjectName;
                    auto* input = root.AddComponent<PlayerInput>();
                    if (actions) input->SetActions(*actions);
                    input->defaultActionMap = kPlayerActionMap;
                    root.AddComponent<PlayerController>();
                    // The player's interface controller with its own canvas and panels.
                    auto* ui = root.AddComponent<PlayerUISetup>();
                    BuildPlayerPanels(root, *ui);
                    BuildPlayerTreePanels(*ui->myCanvas.get(), *ui);
                    BuildEndStatistics(*ui);
                    // The player's own focus context, driven by its own UI actions: the
                    // one the panels made, if they did (two drivers would submit twice).
                    if (!root.GetComponent<UiFocus>()) root.AddComponent<UiFocus>();
                    if (!root.GetComponent<UiPlayerInput>()) root.AddComponent<UiPlayerInput>();
                    BuildLobbyPlayerPanels(root);
                  }};
}

}  // namespace horde
