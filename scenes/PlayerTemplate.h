// Scene data: the player object that the player-join service copies for each
// joining device. It carries the player's input handle with its own copy of the
// action map; the character made at run start is parented under it.
#pragma once

#include <memory>

#include "platform/Engine.h"

namespace horde {

class InputActionAsset;

inline constexpr const char* kPlayerObjectName = "PlayerObject";
inline constexpr const char* kPlayerActionMap = "Player";

// The template; each copy takes its own copy of actions (none: the input handle
// starts without actions).
Template PlayerObjectTemplate(std::shared_ptr<const InputActionAsset> actions);

}  // namespace horde
