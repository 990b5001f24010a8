// The lobby's join control for players 2 to 4: while the joining screen or the
// animal choice is open, pressing submit or start on a device no player holds (a
// gamepad, the keyboard when nobody has it) or touching a touchscreen no player holds
// joins one more player on that device (GameManager::JoinManually). It listens to
// the menus' copy of the action map, which hears every device.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace horde {

class GameManager;
class InputAction;
class InputActionAsset;
struct InputActionContext;

class LobbyJoinControl : public Component {
 public:
  Handle<GameManager> manager;  // none: found by the tag "manager" when started

  void Started() override;
  void Destroyed() override;

 private:
  void Pressed(const InputActionContext& context, bool touchOnly);

  std::shared_ptr<const InputActionAsset> actions_;  // kept alive while we listen
  InputAction* submit_ = nullptr;
  InputAction* start_ = nullptr;
  InputAction* click_ = nullptr;
  uint32_t submitNotice_ = 0, startNotice_ = 0, clickNotice_ = 0;
};

}  // namespace horde
