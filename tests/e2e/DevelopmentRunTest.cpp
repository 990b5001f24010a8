// Fault guarded: the development start must give a playable run: the map's
// starting zombies close in on the joined players and hurt them, headless.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "player/CharacterObject.h"
#include "scenes/DevStart.h"
#include "scenes/GameScenes.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {
namespace {

// Looks the zombies up anew on each call, so ones that appear or go between two calls shift the
// mean. With no zombies it returns 0 instead of dividing by zero.
float MeanDistanceTo(Engine& engine, const Object& character) {
  std::vector<Object*> zombies;
  engine.FindAllWithTag("enemy", zombies);
  float sum = 0;
  for (Object* z : zombies) sum += Vec3::Distance(z->position(), character.position());
  return zombies.empty() ? 0 : sum / static_cast<float>(zombies.size());
}

TEST(DevelopmentRun, StartingZombiesChaseAndHurtThePlayers) {
  // Declared outside the inner block so that the folder outlives the engine and everything built
  // on it.
  TempProfileFolder profile{"devrun"};
  {
    Engine engine({.seed = 5});
    InputSystem input;
    HeadlessBackend backend(engine);
    HeadlessRunner runner(engine);
    RegisterGameScenes(engine);
    engine.LoadScene("gameplay");
    runner.Frames(1);
    ASSERT_TRUE(StartDevelopmentRun(engine, "sheep:keyboard,wolf:gamepad", 1));
    runner.Advance(kDevRunStartSeconds);

    MapManager* map = engine.FindWithTag("mapmanager")->GetComponent<MapManager>();
    // Stops the test here on a wrong player count, before index 0 is read below.
    ASSERT_EQ(map->playerObjects.size(), 2u);
    CharacterObject* sheep = map->playerObjects[0]->GetComponentInChildren<CharacterObject>();
    ASSERT_NE(sheep, nullptr);
    std::vector<Object*> zombies;
    engine.FindAllWithTag("enemy", zombies);
    EXPECT_GT(zombies.size(), 0u);

    runner.Advance(1.0);
    // The baseline for the chase check: a mean of 10 here must fall below 8 after three more
    // seconds.
    float before = MeanDistanceTo(engine, sheep->object());
    runner.Advance(3.0);
    EXPECT_LT(MeanDistanceTo(engine, sheep->object()), before * 0.8f);
    runner.Advance(20.0);
    const CharacterStats* stats = sheep->GetCharacterStats();
    ASSERT_NE(stats, nullptr);
    // Checked 24 seconds after the start-up wait (1 + 3 + 20); any health still missing then is
    // enough.
    EXPECT_LT(stats->Health, stats->GetCharacterMaxTotalHealth()) << "no weapon yet: the horde must hurt";
  }
}

}  // namespace
}  // namespace horde
