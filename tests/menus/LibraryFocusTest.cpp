// The meta panels without a mouse: keys and a gamepad walk the shared focus into the
// loot box screen, its reward and its notice, the library's rows and the unlock shop,
// and a touch presses the shop's entries. A panel opened over a menu must hold the
// focus, so nothing behind it can be reached or pressed.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiRectTransform.h"
#include "scenes/GameScenes.h"
#include "tests/support/DevicePresses.h"
#include "tests/support/TempProfileFolder.h"

namespace horde {
namespace {

using namespace menu_state;

constexpr int kSettleFrames = 3;  // after a touch's end
constexpr double kOpeningSeconds = 7.3;

class LibraryFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    keyboard = devices.AddKeyboard();
    pad = devices.AddGamepad();
    RegisterGameScenes(engine);
    engine.LoadScene("gameplay");
    Run(0.5);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
    ASSERT_NE(gm, nullptr);
    focus = gm->globalEventSystem->GetComponent<UiFocus>();
    ASSERT_NE(focus, nullptr);
  }
  void Run(double seconds) { devices.Advance(engine, seconds, presses::kFrame); }
  void Key(const char* key) { presses::Tap(devices, engine, keyboard, key); }
  void Pad(const char* button) { presses::Tap(devices, engine, pad, button); }
  void Tap(Object* o) {
    ASSERT_NE(o, nullptr);
    presses::Touch(devices, engine, touch, presses::Middle(o), kSettleFrames);
  }
  std::string Selected() const {
    const Object* o = focus->selectedObject();
    return o ? o->name : std::string("<none>");
  }

  TempProfileFolder profile{"library-focus"};
  InputSystem input;
  HeadlessInput devices{input};
  Engine engine;
  HeadlessBackend backend{engine};
  InputDevice* keyboard = nullptr;
  InputDevice* pad = nullptr;
  InputDevice* touch = nullptr;
  GameManager* gm = nullptr;
  UiFocus* focus = nullptr;
};

// Fault guarded: the loot box screen and its notice reachable only with a mouse.
TEST_F(LibraryFocusTest, KeysOpenTheBoxCollectAndCloseTheNotice) {
  ASSERT_EQ(Selected(), "Button_Play");
  Key("rightArrow");
  ASSERT_EQ(Selected(), "Button_LootBox");
  Key("enter");
  ASSERT_EQ(gm->currentMenuDisplaying, kLootBoxScreen);
  EXPECT_EQ(Selected(), "Button_Open");
  Key("upArrow");  // nothing behind the screen is reached: the counters, the menu
  EXPECT_EQ(Selected(), "Button_Open");
  Key("enter");
  EXPECT_EQ(gm->totalLootBox, 0);
  Run(kOpeningSeconds);
  EXPECT_EQ(Selected(), "Cell3") << "the revealed reward takes the focus";
  Key("enter");
  Object* notice = focus->selectedObject() ? focus->selectedObject()->parent() : nullptr;
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(Selected(), "Button_Close");
  EXPECT_TRUE(notice->activeInHierarchy());
  Key("enter");
  EXPECT_FALSE(notice->activeInHierarchy());
  EXPECT_EQ(gm->currentMenuDisplaying, kMainMenu);
  EXPECT_EQ(Selected(), "Button_Play");
}

// Fault guarded: the upgrade rows' buy buttons out of a gamepad's reach.
TEST_F(LibraryFocusTest, GamepadBuysAnUpgradeLevel) {
  gm->totalGems = 1000;
  Pad("dpad/down");
  Pad("dpad/down");
  ASSERT_EQ(Selected(), "Button_Library");
  Pad("buttonSouth");
  ASSERT_EQ(gm->currentMenuDisplaying, kLibrary);
  // From the back button up to the nearest buy button, then pressed.
  for (int i = 0; i < 12 && Selected() != "Button_Buy"; ++i) Pad(i < 6 ? "dpad/up" : "dpad/right");
  ASSERT_EQ(Selected(), "Button_Buy");
  const int32_t gems = gm->totalGems;
  Pad("buttonSouth");
  EXPECT_LT(gm->totalGems, gems);
  Pad("buttonEast");  // back
  EXPECT_EQ(gm->currentMenuDisplaying, kMainMenu);
}

// Fault guarded: the unlock shop pressed through to the main menu behind it, or its
// entries deaf to touch.
TEST_F(LibraryFocusTest, UnlockShopHoldsTheFocusAndTakesTouches) {
  touch = devices.AddTouchscreen();
  gm->totalGems = 300;
  Object* shopButton = gm->Buttons_MainMenu->FindChild("Button_UnlockShop");
  Tap(shopButton);
  ASSERT_TRUE(gm->Panel_AbilitiesAndBonus->activeInHierarchy());
  EXPECT_EQ(Selected(), "Entry0");
  for (const char* key : {"leftArrow", "downArrow", "rightArrow", "rightArrow", "upArrow", "upArrow"}) {
    Key(key);
    EXPECT_TRUE(focus->selectedObject()->IsChildOf(gm->Panel_AbilitiesAndBonus.get())) << key << ": " << Selected();
  }
  Object* bonus = gm->Panel_AbilitiesAndBonus->GetChild(5)->GetChild(0);  // 250 gems
  Tap(bonus);
  EXPECT_TRUE(gm->hasSelectedBonusToBuy);
  Object* unlock = gm->Panel_AbilitiesAndBonus->GetChild(8);
  ASSERT_TRUE(unlock->activeInHierarchy());
  Tap(unlock);
  EXPECT_EQ(gm->hasPurchasableBonusToBuy[0], 1);
  EXPECT_EQ(gm->totalGems, 50);
  EXPECT_FALSE(bonus->GetChild(1)->activeSelf()) << "its lock mark";
  Tap(gm->Panel_AbilitiesAndBonus->FindChild("Button_Close"));
  EXPECT_FALSE(gm->Panel_AbilitiesAndBonus->activeInHierarchy());
  EXPECT_TRUE(gm->Buttons_MainMenu->activeInHierarchy());
}

}  // namespace
}  // namespace horde
