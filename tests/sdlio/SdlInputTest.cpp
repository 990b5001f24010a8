// SDL input events reach the engine's input system as the right devices and
// values: keys, mouse, touches, hot-plugged controllers and the join service.
#ifdef HORDE_HAS_SDL
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/Engine.h"
#include "platform/input/InputAction.h"
#include "platform/Log.h"
#include "platform/input/PlayerInputManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlInput.h"

namespace horde {
namespace {

constexpr const char* kActions = R"({"name": "T", "version": 1, "maps": [{"name": "Player",
  "actions": [{"name": "Jump", "type": "button"},
              {"name": "Move", "type": "value", "expectedControlType": "Vector2"}],
  "bindings": [{"action": "Jump", "path": "<Keyboard>/space"},
               {"action": "Move", "path": "<Gamepad>/leftStick"}]}]})";

SDL_Event Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  return e;
}

SDL_Event Motion(int x, int y, int xrel, int yrel, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion = {SDL_MOUSEMOTION, 0, 0, which, 0, x, y, xrel, yrel};
  return e;
}

SDL_Event MouseButton(Uint32 type, Uint8 button, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  return e;
}

SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event PadButton(Uint32 type, SDL_JoystickID which, SDL_GameControllerButton b) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = which;
  e.cbutton.button = static_cast<Uint8>(b);
  return e;
}

SDL_Event PadAxis(SDL_JoystickID which, SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = which;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  void SetUp() override {
    ASSERT_TRUE(sdl.Open());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void Feed(const SDL_Event& e) { EXPECT_TRUE(sdl.HandleEvent(e)); }
  // What the main loop does with SDL's queue: every event to the input.
  void PumpSdl() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) sdl.HandleEvent(e);
  }
  void Frame() {
    input.Update(1.0f / 60);
    engine.Frame(1.0 / 60);
  }
  Vec2 Raw(const InputDevice* d, std::string_view control) { return d->values()[FindControlIndex(d->kind(), control)]; }

  InputSystem input;  // before the engine, so players go first
  Engine engine;
  HeadlessBackend backend{engine};  // a 1920x1080 screen
  SdlInput sdl{input};
};

// Fault guarded: keys and mouse must land on the right controls with screen
// pixels y up, and a touch that SDL also reports as a mouse must not click.
TEST_F(SdlInputTest, KeyboardAndMouseReachTheDevicesAndTouchMiceAreDropped) {
  InputDevice* kb = sdl.keyboard();
  InputDevice* mouse = sdl.mouse();
  ASSERT_TRUE(kb && mouse);
  EXPECT_EQ(kb->kind(), DeviceKind::Keyboard);
  EXPECT_EQ(mouse->kind(), DeviceKind::Mouse);
  auto actions = InputActionAsset::FromJson(kActions);
  ASSERT_NE(actions, nullptr);
  InputAction* jump = actions->FindAction("Jump");
  jump->Enable();

  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
  Feed(Motion(100, 200, 5, 10));
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
  Frame();
  EXPECT_TRUE(jump->WasPressedThisFrame());
  EXPECT_TRUE(kb->IsPressed("w"));
  EXPECT_EQ(mouse->ReadVec2("position"), (Vec2{100, 1080 - 200}));
  EXPECT_EQ(mouse->ReadVec2("delta"), (Vec2{5, -10}));
  EXPECT_TRUE(mouse->IsPressed("leftButton"));

  // A touch as SDL's emulated mouse: nothing moves, nothing clicks.
  Feed(Motion(900, 900, 40, 40, SDL_TOUCH_MOUSEID));
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, SDL_TOUCH_MOUSEID));
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_W, 1));  // a repeat
  Feed(Key(SDL_KEYUP, SDL_SCANCODE_SPACE));
  Frame();
  EXPECT_EQ(mouse->ReadVec2("position"), (Vec2{100, 880}));
  EXPECT_FALSE(mouse->IsPressed("rightButton"));
  EXPECT_TRUE(kb->IsPressed("w"));
  EXPECT_FALSE(jump->IsPressed());

  SDL_Event other{};
  other.type = SDL_WINDOWEVENT;
  EXPECT_FALSE(sdl.HandleEvent(other));  // not input: the caller's
}

// Fault guarded: fingers must make a touchscreen with touches in screen pixels,
// and a mouse that SDL reports as a finger must not make one.
TEST_F(SdlInputTest, FingersBecomeTouchesOfATouchscreen) {
  const size_t before = input.devices().size();
  Feed(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 1, 0.5f, 0.5f));
  Frame();
  EXPECT_EQ(input.devices().size(), before);
  EXPECT_TRUE(input.activeTouches().empty());

  Feed(Finger(SDL_FINGERDOWN, 7, 3, 0.25f, 0.75f));
  Frame();
  InputDevice* screen = sdl.TouchscreenOf(7);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->kind(), DeviceKind::Touchscreen);
  ASSERT_EQ(input.activeTouches().size(), 1u);
  EXPECT_EQ(input.activeTouches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(input.activeTouches()[0].position, (Vec2{480, 270}));

  Feed(Finger(SDL_FINGERMOTION, 7, 3, 0.5f, 0.5f));
  Frame();
  ASSERT_EQ(input.activeTouches().size(), 1u);
  EXPECT_EQ(input.activeTouches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(input.activeTouches()[0].position, (Vec2{960, 540}));

  Feed(Finger(SDL_FINGERUP, 7, 3, 0.5f, 0.5f));
  Frame();
  ASSERT_EQ(input.activeTouches().size(), 1u);
  EXPECT_EQ(input.activeTouches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(input.devices().size(), before + 1);
}

// Fault guarded: a controller plugged in mid-game must become a gamepad that a
// button press joins as a new player; its sticks keep both axes, y up; unplugged,
// the device goes away.
TEST_F(SdlInputTest, ControllerPluggedInMidGameJoinsAndUnplugs) {
  auto actions = InputActionAsset::FromJson(kActions);
  ASSERT_NE(actions, nullptr);
  auto* manager = engine.CreateObject("PlayerInputManager")->AddComponent<PlayerInputManager>();
  const InputActionAsset* source = actions.get();
  manager->playerPrefab = {"Player", [source](Object& root) { root.AddComponent<PlayerInput>()->SetActions(*source); }};
  Frame();
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  Frame();
  ASSERT_EQ(manager->playerCount(), 1);

  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  PumpSdl();
  ASSERT_EQ(sdl.gamepadCount(), 1);
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
  InputDevice* pad = sdl.GamepadOf(id);
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->kind(), DeviceKind::Gamepad);
  EXPECT_FALSE(PlayerInput::FindFirstPairedToDevice(pad));

  Feed(PadButton(SDL_CONTROLLERBUTTONDOWN, id, SDL_CONTROLLER_BUTTON_A));
  Feed(PadAxis(id, SDL_CONTROLLER_AXIS_LEFTX, 32767));
  Feed(PadAxis(id, SDL_CONTROLLER_AXIS_LEFTY, -32768));  // pushed up
  Feed(PadAxis(id, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
  Frame();
  EXPECT_EQ(manager->playerCount(), 2);
  PlayerInput* second = PlayerInput::FindFirstPairedToDevice(pad);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->playerIndex(), 1);
  EXPECT_NEAR(second->actions()->FindAction("Move")->ReadValue<Vec2>().y, 0.7071f, 1e-3f);  // through the dead zone
  EXPECT_TRUE(pad->IsPressed("buttonSouth"));
  EXPECT_EQ(Raw(pad, "leftStick"), (Vec2{1, 1}));
  EXPECT_FLOAT_EQ(pad->ReadFloat("rightTrigger"), 1.0f);

  // Another added event for the same pad (SDL repeats them) makes no second device.
  SDL_Event again{};
  again.type = SDL_CONTROLLERDEVICEADDED;
  again.cdevice.which = index;
  Feed(again);
  EXPECT_EQ(sdl.gamepadCount(), 1);

  const int padId = pad->id();
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
  PumpSdl();
  Frame();
  EXPECT_EQ(sdl.gamepadCount(), 0);
  EXPECT_EQ(input.FindDevice(padId), nullptr);

  // A controller that cannot be opened is reported, not made.
  log::Capture capture;
  SDL_Event bogus{};
  bogus.type = SDL_CONTROLLERDEVICEADDED;
  bogus.cdevice.which = 42;
  Feed(bogus);
  EXPECT_EQ(sdl.gamepadCount(), 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "controller 42"));
}

}  // namespace
}  // namespace horde
#endif
