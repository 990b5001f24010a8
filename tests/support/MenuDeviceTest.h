// The game started on its main menu with a player's devices: a keyboard, a mouse and
// a touch screen from the start, a gamepad from its first press; the menus' shared
// focus context, and the presses a player makes on them. A case may start the game
// again (Launch) on the same profile; the fixture deriving from this one owns the
// profile folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiFocus.h"
#include "scenes/GameScenes.h"
#include "tests/support/DevicePresses.h"

namespace horde {

class MenuDeviceTest : public ::testing::Test {
 public:  // the cases' steps use it
  void SetUp() override {
    keyboard = devices.AddKeyboard();
    mouse = devices.AddMouse();
    touch = devices.AddTouchscreen();
  }
  void TearDown() override { engine.reset(); }

  // A start of the game: the game as a player finds it (again).
  void Launch() {
    engine.reset();
    engine = std::make_unique<Engine>();
    RegisterGameScenes(*engine);
    engine->LoadScene("gameplay");
    Run(0.5);
    gm = engine->FindWithTag("manager")->GetComponent<GameManager>();
    ASSERT_NE(gm, nullptr);
    focus = gm->globalEventSystem->GetComponent<UiFocus>();
    ASSERT_NE(focus, nullptr);
  }
  void Run(double seconds) { devices.Advance(*engine, seconds, presses::kFrame); }
  void Frames(int n) { devices.Frames(*engine, n, presses::kFrame); }

  void Tap(InputDevice* d, const char* control) { presses::Tap(devices, *engine, d, control); }
  void Key(const char* key, int times = 1) {
    for (int i = 0; i < times; ++i) Tap(keyboard, key);
  }
  void Pad(const char* button, int times = 1) {
    if (!pad) pad = devices.AddGamepad();
    for (int i = 0; i < times; ++i) Tap(pad, button);
  }
  void Click(Vec2 at) { presses::Click(devices, *engine, mouse, at); }
  void Click(Object* o) { Click(Middle(o)); }
  void Touch(Vec2 at) { presses::Touch(devices, *engine, touch, at); }
  void Touch(Object* o) { Touch(Middle(o)); }

  static Vec2 Middle(const Handle<Object>& o) { return presses::Middle(o.get()); }
  static bool Shown(const Handle<Object>& h) { return h && h->activeInHierarchy(); }

  InputSystem input;
  HeadlessInput devices{input};
  std::unique_ptr<Engine> engine;
  InputDevice* keyboard = nullptr;
  InputDevice* mouse = nullptr;
  InputDevice* touch = nullptr;
  InputDevice* pad = nullptr;
  GameManager* gm = nullptr;
  UiFocus* focus = nullptr;
};

}  // namespace horde
