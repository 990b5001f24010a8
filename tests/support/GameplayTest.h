// A test of the scene "gameplay" as a run uses it: the scene loaded on the headless
// backend in the test's own profile folder, its first frames run, the GameManager
// and the run director found. Derived fixtures pass what they need changed:
//
//   class ZombieTest : public GameplayTest {
//    protected:
//     ZombieTest() : GameplayTest({.seed = 11, .map = 1, .noHitValues = true}) {}
//   };
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/EffectManager.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {

struct GameplaySetup {
  std::optional<uint64_t> seed;  // the game's generator reseeded before the scene loads
  int32_t map = 0;               // currentMapChoose once loaded, 0 for the scene's own
  bool noHitValues = false;      // displayHitValues 0: no damage numbers
};

class GameplayTest : public ::testing::Test {
 protected:
  static constexpr double kLoadSeconds = 0.1;  // frames run before the test looks

  explicit GameplayTest(GameplaySetup setup = {}) : setup_(setup) {}

  void SetUp() override {
    if (setup_.seed) SeedGameRandom(*setup_.seed);
    RegisterGameplayScene(engine_);
    engine_.LoadScene("gameplay");
    engine_.Advance(kLoadSeconds);
    gm_ = engine_.FindWithTag("manager")->GetComponent<GameManager>();
    ASSERT_NE(gm_, nullptr);
    map_ = gm_->mapManager.get();
    ASSERT_NE(map_, nullptr);
    if (setup_.map) gm_->currentMapChoose = setup_.map;
    if (setup_.noHitValues) gm_->displayHitValues = 0;
  }

  // Objects of the effect pool's entry `number` that are switched on.
  int ActiveEffects(int number) const {
    int n = 0;
    for (const Handle<Object>& h : map_->effectManager->effectConfigs[static_cast<size_t>(number)].effectList)
      if (h && h->activeSelf()) ++n;
    return n;
  }

  GameplaySetup setup_;
  TempProfileFolder profile_{"gameplay"};  // before the engine, which writes the profile as it closes
  Engine engine_;
  HeadlessBackend backend_{engine_};
  GameManager* gm_ = nullptr;
  MapManager* map_ = nullptr;
};

}  // namespace horde
