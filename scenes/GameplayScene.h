// The scene "gameplay": the menus and every run, loaded once after the start-up screen
// and never reloaded. It holds the three managers found by tag ("manager",
// "mapmanager", "effectManager"), the advertising managers and the menu panels the
// shared state switches.
#pragma once

#include "platform/Engine.h"

namespace horde {

void RegisterGameplayScene(Engine& engine);
// What loading the scene builds (RegisterGameplayScene registers it as "gameplay").
void BuildGameplayScene(Engine& engine);

}  // namespace horde
