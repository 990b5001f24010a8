// The game's action table, its typed wrapper and the key-hint detector, driven
// through the headless input.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/InputSourceEventDetector.h"
#include "core/PlayerInputActions.h"
#include "platform/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/Log.h"
#include "platform/backend/headless/HeadlessInput.h"

namespace horde {
namespace {

class InputActionsTest : public ::testing::Test {
 protected:
  InputSystem input;
  Engine engine;
  HeadlessInput h{input};
  void Frames(int n = 1) { h.Frames(engine, n); }
};

// Fault guarded: a missing or misspelt action, scheme or binding group in the data
// file would leave a player's button dead without any error at run time.
TEST_F(InputActionsTest, TableLoadsCleanWithEveryActionAndScheme) {
  log::Capture capture;
  PlayerInputActions actions;
  ASSERT_TRUE(actions.valid());
  EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0);
  EXPECT_EQ(actions.asset->name(), "Player");
  EXPECT_EQ(actions.asset->version(), 1);
  EXPECT_EQ(actions.actions().size(), 23u);
  EXPECT_EQ(actions.Player().Move()->type(), InputActionType::Value);
  EXPECT_TRUE(actions.Player().Move()->is2D());
  EXPECT_TRUE(actions.Player().Look()->initialStateCheck());
  EXPECT_EQ(actions.Player().Fire()->type(), InputActionType::Button);
  EXPECT_EQ(actions.UI().Navigate()->type(), InputActionType::PassThrough);
  EXPECT_TRUE(actions.UI().Point()->initialStateCheck());
  EXPECT_FALSE(actions.UI().Click()->initialStateCheck());
  EXPECT_EQ(actions.UI().TrackedDeviceOrientation()->expectedControlType(), "Quaternion");
  EXPECT_EQ(actions.UI().GamepadRightShoulder()->type(), InputActionType::Button);

  struct SchemeCase {
    const InputControlScheme* scheme;
    const char* name;
    std::vector<std::string> devices;
  };
  const SchemeCase schemes[] = {{actions.KeyboardMouseScheme(), "Keyboard&Mouse", {"<Keyboard>", "<Mouse>"}},
                                {actions.GamepadScheme(), "Gamepad", {"<Gamepad>"}},
                                {actions.TouchScheme(), "Touch", {"<Touchscreen>"}},
                                {actions.JoystickScheme(), "Joystick", {"<Joystick>"}},
                                {actions.XRScheme(), "XR", {"<XRController>"}}};
  for (const SchemeCase& c : schemes) {
    ASSERT_NE(c.scheme, nullptr) << c.name;
    EXPECT_EQ(c.scheme->name, c.name);
    EXPECT_EQ(c.scheme->bindingGroup, c.name);
    std::vector<std::string> devices;
    for (const auto& r : c.scheme->devices) {
      devices.push_back(r.path);
      EXPECT_FALSE(r.optional) << c.name;
    }
    EXPECT_EQ(devices, c.devices) << c.name;
  }
  EXPECT_EQ(actions.m_TouchSchemeIndex, 2);  // kept after the first request

  EXPECT_EQ(actions.Player().Get()->bindings().size(), 24u);
  EXPECT_EQ(actions.UI().Get()->bindings().size(), 57u);
  InputAction* found = nullptr;
  EXPECT_EQ(actions.FindBinding(InputBinding{.path = "<Keyboard>/numpad2"}, found), 2);
  EXPECT_EQ(found, actions.UI().ActionB());
  EXPECT_EQ(actions.FindBinding(InputBinding{.path = "*/{Cancel}", .groups = "Keyboard"}, found), 0);
  EXPECT_EQ(found, actions.UI().Cancel());
  EXPECT_EQ(actions.FindBinding(InputBinding{.path = "<Gamepad>/leftShoulder", .groups = "Touch"}, found), -1);

  // A table without the map "UI" is broken set-up, reported at once.
  auto partial = InputActionAsset::FromJson(R"({"name": "Player", "maps": [{"name": "Player", "actions": []}]})");
  log::Capture broken;
  PlayerInputActions bad(*partial);
  EXPECT_FALSE(bad.valid());
  EXPECT_TRUE(broken.Contains(LogLevel::Error, "no map 'UI'"));
  EXPECT_TRUE(broken.Contains(LogLevel::Error, "no action 'Player/Move'"));
}

// Fault guarded: the keys and buttons reach the actions the game listens to, the
// numeric pad only when no scheme restricts the bindings, and "*/{Submit}" and
// "*/{Cancel}" resolve to real controls.
TEST_F(InputActionsTest, DefaultBindingsDriveTheirActions) {
  InputDevice* kb = h.AddKeyboard();
  InputDevice* pad = h.AddGamepad();
  PlayerInputActions actions;
  actions.SetBindingMask(actions.KeyboardMouseScheme()->bindingGroup);
  actions.Enable();
  Frames();

  h.PressKey(kb, "w");
  h.PressKey(kb, "d");
  Frames();
  const Vec2 v = actions.Player().Move()->ReadValue<Vec2>();
  EXPECT_NEAR(v.Length(), 1.0f, 1e-5f);
  EXPECT_NEAR(v.x, 1.0f / std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(v.y, v.x, 1e-6f);
  h.ReleaseKey(kb, "w");
  h.ReleaseKey(kb, "d");
  Frames();
  EXPECT_EQ(actions.Player().Move()->ReadValue<Vec2>(), Vec2{});

  struct Case {
    InputDevice* device;
    const char* control;
    InputAction* action;
    std::optional<std::string> mask;
    bool performs;
  };
  const std::optional<std::string> km = "Keyboard&Mouse", gp = "Gamepad", none;
  PlayerInputActions::UIActions ui = actions.UI();
  const Case cases[] = {
      {kb, "enter", ui.Submit(), km, true},          {pad, "buttonSouth", ui.Submit(), gp, true},
      {kb, "escape", ui.Cancel(), km, true},         {pad, "buttonEast", ui.Cancel(), gp, true},
      {kb, "1", ui.ActionA(), km, true},             {kb, "numpad1", ui.ActionA(), km, true},
      {kb, "2", ui.ActionB(), km, true},             {kb, "numpad2", ui.ActionB(), km, false},
      {kb, "numpad2", ui.ActionB(), none, true},     {kb, "3", ui.ActionX(), km, true},
      {kb, "numpad3", ui.ActionX(), none, true},     {kb, "numpad4", ui.ActionY(), km, false},
      {kb, "4", ui.ActionY(), km, true},             {kb, "q", ui.KeyboardQ(), km, true},
      {kb, "r", ui.KeyboardR(), km, true},           {pad, "leftShoulder", ui.GamepadLeftShoulder(), gp, true},
      {pad, "start", ui.ActionMenu(), gp, true},     {pad, "buttonNorth", ui.ActionY(), km, false},
  };
  for (const Case& c : cases) {
    actions.Disable();
    actions.SetBindingMask(c.mask);
    actions.Enable();
    int performed = 0;
    auto id = c.action->performed.Add([&](const InputActionContext&) { ++performed; });
    h.PressButton(c.device, c.control);
    Frames();
    h.ReleaseButton(c.device, c.control);
    Frames();
    c.action->performed.Remove(id);
    EXPECT_EQ(performed == 1, c.performs) << c.control << " " << c.mask.value_or("no mask");
  }
}

struct Receiver : PlayerInputActions::IPlayerActions {
  int moves = 0, fires = 0;
  void OnMove(const InputActionContext&) override { ++moves; }
  void OnLook(const InputActionContext&) override {}
  void OnFire(const InputActionContext&) override { ++fires; }
};

// Fault guarded: registering a receiver twice would run every handler twice, and a
// receiver left behind by SetCallbacks(null) would act for a destroyed controller.
TEST_F(InputActionsTest, CallbackReceiversRegisterOnceAndClear) {
  InputDevice* mouse = h.AddMouse();
  PlayerInputActions actions;
  actions.Enable();
  Receiver a, b;
  actions.Player().AddCallbacks(&a);
  actions.Player().AddCallbacks(&a);
  actions.Player().AddCallbacks(nullptr);
  EXPECT_EQ(actions.m_PlayerActionsCallbackInterfaces.size(), 1u);
  h.MouseButton(mouse, "leftButton", true);
  Frames();
  h.MouseButton(mouse, "leftButton", false);
  Frames();
  EXPECT_EQ(a.fires, 3);  // started, performed, cancelled: once each

  actions.Player().SetCallbacks(&b);
  actions.Player().RemoveCallbacks(&a);  // no longer registered: nothing happens
  h.MouseButton(mouse, "leftButton", true);
  Frames();
  EXPECT_EQ(a.fires, 3);
  EXPECT_EQ(b.fires, 2);
  actions.Player().SetCallbacks(nullptr);
  EXPECT_TRUE(actions.m_PlayerActionsCallbackInterfaces.empty());
  h.MouseButton(mouse, "leftButton", false);
  Frames();
  EXPECT_EQ(b.fires, 2);
}

// Fault guarded: the key hints must follow the last keyboard or gamepad press, a
// mouse or touch after a gamepad must leave the gamepad hints, and a detector
// switched off must stop listening.
TEST_F(InputActionsTest, KeyHintsFollowTheLastKeyboardOrGamepad) {
  InputDevice* kb = h.AddKeyboard();
  InputDevice* pad = h.AddGamepad();
  InputDevice* mouse = h.AddMouse();
  Object* gamepadInfo = engine.CreateObject("GamepadInfo");
  Object* keyboardInfo = engine.CreateObject("KeyboardInfo");
  auto* detector = engine.CreateObject("InputSourceEventDetector")->AddComponent<InputSourceEventDetector>();
  detector->GamepadInfo = gamepadInfo;
  detector->KeyboardInfo = keyboardInfo;

  h.PressButton(pad, "buttonSouth");
  Frames();
  EXPECT_EQ(detector->lastUsedDevice, "Gamepad");
  EXPECT_TRUE(gamepadInfo->activeSelf());
  EXPECT_FALSE(keyboardInfo->activeSelf());

  h.MoveMouse(mouse, {40, 50});
  Frames();
  EXPECT_EQ(detector->lastUsedDevice, "Mouse");
  EXPECT_TRUE(gamepadInfo->activeSelf());
  EXPECT_FALSE(keyboardInfo->activeSelf());

  h.PressKey(kb, "a");
  Frames();
  EXPECT_EQ(detector->lastUsedDevice, "Keyboard");
  EXPECT_FALSE(gamepadInfo->activeSelf());
  EXPECT_TRUE(keyboardInfo->activeSelf());

  h.Unplug(pad);  // no state change: ignored
  Frames();
  EXPECT_EQ(detector->lastUsedDevice, "Keyboard");

  detector->SetEnabled(false);
  InputDevice* pad2 = h.AddGamepad();
  h.PressButton(pad2, "buttonSouth");
  Frames();
  EXPECT_EQ(detector->lastUsedDevice, "Keyboard");
  EXPECT_TRUE(keyboardInfo->activeSelf());
}

}  // namespace
}  // namespace horde
