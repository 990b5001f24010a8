// Test equipment of development runs: after a level-up the development key marks
// every player ready (here pressed by a headless input script), and a headless
// development run marks them ready by itself a moment later.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/input/InputSystem.h"
#include "scenes/DevReady.h"
#include "scenes/DevStart.h"
#include "scenes/GameScenes.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {
namespace {

// Fault guarded: a development run that stays paused for good after a level-up, or
// resumes before anyone marked ready when it should wait for the key.
TEST(DevReady, KeyOrAutomaticReadyResumesTheRun) {
  for (bool autoReady : {false, true}) {
    SCOPED_TRACE(autoReady ? "automatic" : "by key");
    TempProfileFolder profile{"devready"};
    Engine engine({.seed = 3});
    InputSystem input;
    HeadlessBackend backend(engine);
    HeadlessInput devices(input);
    InputScript script;
    ASSERT_TRUE(script.Parse("0 1 device keyboard\n4 1 key down f9\n4.2 1 key up f9\n"));
    HeadlessRunner runner(engine);
    runner.SetScript(&script, &devices);
    RegisterGameScenes(engine);
    engine.LoadScene("gameplay");
    runner.Frames(1);
    ASSERT_TRUE(StartDevelopmentRun(engine, "sheep:keyboard", 1, autoReady));
    runner.Advance(2.5);
    GameManager* gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
    MapManager* map = gm->mapManager.get();
    map->AddXP(map->RequiredXP(map->currentLevel));
    ASSERT_TRUE(gm->isLevelUpPause);
    runner.Advance(DevReady::kHeadlessAutoReady - 0.2);
    EXPECT_TRUE(gm->isLevelUpPause) << "not before its moment";
    runner.Advance(0.4);
    EXPECT_EQ(gm->isLevelUpPause, !autoReady);
    runner.Advance(1.2);  // past the key press at 4 s
    EXPECT_FALSE(gm->isLevelUpPause);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(gm->currentMenuDisplaying, menu_state::kGameplay);
  }
}

}  // namespace
}  // namespace horde
