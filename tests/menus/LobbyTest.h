// The lobby as the game builds it: the scene "gameplay" with its join service, its
// lobby panels and the main menu's stand-in, on the headless backend with devices
// of the test's own, in the test's own profile folder.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PlayerInput.h"
#include "platform/input/PlayerInputManager.h"
#include "platform/Store.h"
#include "run/PlayerUISetup.h"
#include "scenes/GameScenes.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {

class LobbyTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  // Loads the game's scene and runs its first frames: the joining screen is open.
  void Load() {
    RegisterGameScenes(engine);
    engine.LoadScene("gameplay");
    Run(0.5);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
    ASSERT_NE(gm, nullptr);
    gm->OpenJoiningScreen();
    Run(kFrame);
    map = gm->mapManager.get();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(gm->playerInputManager.get(), nullptr);
  }
  void Run(double seconds) { devices.Advance(engine, seconds, kFrame); }
  PlayerUISetup* Player(size_t n) const {
    return n < map->playerObjects.size() && map->playerObjects[n] ? map->playerObjects[n]->GetComponent<PlayerUISetup>()
                                                                  : nullptr;
  }
  PlayerInput* InputOf(size_t n) const {
    return n < map->playerObjects.size() && map->playerObjects[n] ? map->playerObjects[n]->GetComponent<PlayerInput>()
                                                                  : nullptr;
  }
  // Players joined on these devices from the joining screen, then the animal choice open.
  void JoinAndOpenGrids(const std::vector<InputDevice*>& on) {
    for (InputDevice* d : on) gm->JoinManually(d);
    gm->PressNextToPlayerChooseChars();
    Run(0.1);
  }
  Store Disk() const { return *Store::Open(profile.path(), "settings.txt"); }

  TempProfileFolder profile{"lobby"};
  InputSystem input;
  HeadlessInput devices{input};
  Engine engine;
  HeadlessBackend backend{engine};
  GameManager* gm = nullptr;
  MapManager* map = nullptr;
};

}  // namespace horde
