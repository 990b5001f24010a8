// Start-up steps of the shared state object that a launch must not skip: the back
// key wired to the menus, the game kept running in the background, and the main
// menu's gem and loot-box counters showing the stored totals.
#include <gtest/gtest.h>

#include <memory>

#include "core/GameManager.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputSystem.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/Store.h"
#include "platform/ui/UiText.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempProfileFolder.h"

namespace horde {
namespace {

constexpr const char* kUiMap = R"({
  "name": "Review",
  "maps": [{"name": "UI", "actions": [{"name": "Cancel", "type": "button"}]}]
})";

class StartUpWiringTest : public ::testing::Test {
 protected:
  TempProfileFolder profile_{"review"};
};

// The performed "UI/Cancel" is the menus' back key: at the main menu it opens the exit dialog.
TEST_F(StartUpWiringTest, CancelActionOfTheUiMapGoesBackInTheMenus) {
  std::shared_ptr<const InputActionAsset> actions = InputActionAsset::FromJson(kUiMap);
  ASSERT_TRUE(actions);
  Engine engine;
  Object* o = engine.CreateObject("GameManager");
  o->SetTag("manager");
  o->SetActive(false);
  auto* gm = o->AddComponent<GameManager>();
  gm->inputActions = actions;
  o->SetActive(true);  // created now, with its scene data in place

  ASSERT_EQ(gm->action_Cancel, actions->FindAction("UI/Cancel"));
  ASSERT_EQ(gm->currentMenuDisplaying, 0);
  InputActionContext performed;
  performed.action = gm->action_Cancel;
  performed.phase = InputActionPhase::Performed;
  gm->action_Cancel->performed.Invoke(performed);
  EXPECT_EQ(gm->currentMenuDisplaying, 3);  // the exit dialog
}

// The start-up scene switches running in the background off; the game switches it on.
TEST_F(StartUpWiringTest, LaunchKeepsTheGameRunningInTheBackground) {
  Application::SetRunInBackground(false);
  Engine engine;
  RegisterGameplayScene(engine);
  engine.LoadScene("gameplay");
  EXPECT_TRUE(Application::runInBackground());
}

TEST_F(StartUpWiringTest, MainMenuCountersShowTheStoredTotals) {
  {
    Store s = *Store::Open(profile_.path(), "settings.txt");
    s.SetInt("totalGems", 1234);
    s.SetInt("totalLootBox", 7);
  }
  Engine engine;
  RegisterGameplayScene(engine);
  engine.LoadScene("gameplay");
  auto* gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
  Text* gems = gm->Show_Gems->GetComponent<Text>();
  Text* boxes = gm->Show_LootBox->GetComponent<Text>();
  ASSERT_TRUE(gems && boxes) << "the counters are texts";
  engine.Advance(0.1);  // the first frame
  EXPECT_EQ(gems->text(), "1234");
  EXPECT_EQ(boxes->text(), "7");
}

}  // namespace
}  // namespace horde

namespace horde {
namespace {

// Fault guarded: the gameplay scene must hand GameManager an action map whose "UI"
// map is on, so a real Escape press at the main menu opens the exit dialog.
TEST(BackKey, EscapeAtTheMainMenuOpensTheExitDialog) {
  TempProfileFolder profile{"backkey"};
  InputSystem input;
  Engine engine;
  HeadlessInput devices(input);
  RegisterGameplayScene(engine);
  engine.LoadScene("gameplay");
  InputDevice* keyboard = devices.AddKeyboard();
  devices.Frames(engine, 2);
  auto* gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
  ASSERT_EQ(gm->currentMenuDisplaying, 0);
  devices.PressKey(keyboard, "escape");
  devices.Frames(engine, 1);
  devices.ReleaseKey(keyboard, "escape");
  devices.Frames(engine, 1);
  EXPECT_EQ(gm->currentMenuDisplaying, 3);
}

}  // namespace
}  // namespace horde
