// The players' controls and the camera follow in the scene "gameplay": players
// joined through the development start with real headless devices, steered by
// injected input, with the camera following and zooming.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/CharacterStats.h"
#include "core/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/Log.h"
#include "platform/input/PlayerInput.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "player/CharacterObject.h"
#include "player/PlayerController.h"
#include "player/SmoothFollow2D.h"
#include "scenes/DevStart.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {
namespace {

class PlayerControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    runner.Advance(0.1);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
    map = gm->mapManager.get();
    follow = Camera::main()->GetComponent<SmoothFollow2D>();
    ASSERT_NE(follow, nullptr);
  }

  // A run with the players alone: the map's starting zombies are sent away, so
  // nothing but the controls moves the characters.
  void Start(const char* players) {
    ASSERT_TRUE(StartDevelopmentRun(engine, players, 1));
    runner.Advance(kDevRunStartSeconds);
    map->RemoveHideAllZombies();
  }
  PlayerController* Controller(int player) const {
    return map->playerObjects[static_cast<size_t>(player)]->GetComponent<PlayerController>();
  }
  CharacterObject* Character(int player) const { return Controller(player)->myCharacter.get(); }
  Vec2 Pos(int player) const { return Character(player)->object().position().xy(); }
  InputDevice* Device(int player, DeviceKind kind) const {
    for (InputDevice* d : Controller(player)->playerInput->devices())
      if (d->kind() == kind) return d;
    return nullptr;
  }
  void Advance(double seconds) { runner.Advance(seconds); }

  TempProfileFolder profile_{"ctl"};
  InputSystem input;  // before the engine: the players go first
  Engine engine;
  HeadlessBackend backend{engine};
  HeadlessInput h{input};
  HeadlessRunner runner{engine};
  GameManager* gm = nullptr;
  MapManager* map = nullptr;
  SmoothFollow2D* follow = nullptr;
};

// Fault guarded: each player's device must steer only its own character, and the
// camera must follow both and zoom out as they spread so neither leaves the view.
TEST_F(PlayerControllerTest, TwoPlayersSteerApartAndTheCameraWidensToKeepBoth) {
  Start("sheep:keyboard,wolf:gamepad");
  ASSERT_EQ(map->playerObjects.size(), 2u);
  EXPECT_EQ(map->playerInputTypes, (std::vector<std::string>{"Keyboard", "Gamepad"}));
  EXPECT_EQ(Character(0)->myCharacterID, 0);
  EXPECT_EQ(Character(1)->myCharacterID, 1);
  EXPECT_EQ(follow->players.size(), 2u);
  InputDevice* kb = Device(0, DeviceKind::Keyboard);
  InputDevice* pad = Device(1, DeviceKind::Gamepad);
  ASSERT_TRUE(kb && pad);
  Camera* cam = Camera::main();
  const float startZoom = cam->orthographicSize();

  // A stick inside the dead zone moves nothing.
  h.SetStick(pad, "leftStick", {0.1f, 0.1f});
  Advance(0.2);
  EXPECT_EQ(Controller(1)->movement, Vec2{});
  const Vec2 a0 = Pos(0), b0 = Pos(1);

  h.PressKey(kb, "a");
  h.SetStick(pad, "leftStick", {0.6f, 0});
  Advance(2.0);
  EXPECT_LT(Pos(0).x, a0.x - 500);
  EXPECT_GT(Pos(1).x, b0.x + 500);
  EXPECT_NEAR(Pos(0).y, a0.y, 1e-3f);
  EXPECT_NEAR(Pos(1).y, b0.y, 1e-3f);
  // A part-way stick moves at full speed, like a key.
  EXPECT_NEAR(Pos(1).x - b0.x, a0.x - Pos(0).x, 60.0f);

  h.ReleaseKey(kb, "a");
  h.SetStick(pad, "leftStick", {0, 0});
  Advance(3.0);
  const Vec2 a1 = Pos(0), b1 = Pos(1);
  EXPECT_GT(cam->orthographicSize(), startZoom + 100);
  const Vec2 half = cam->viewSize() * 0.5f;
  const Vec2 centre = cam->object().position().xy();
  for (Vec2 p : {a1, b1}) {
    EXPECT_LT(std::fabs(p.x - centre.x), half.x);
    EXPECT_LT(std::fabs(p.y - centre.y), half.y);
  }
  EXPECT_NEAR(centre.x, (a1.x + b1.x) * 0.5f, 5.0f);
  Advance(0.5);
  EXPECT_EQ(Pos(0), a1);  // released: no further steps of movement
}

// Fault guarded: a diagonal of two keys must not move faster than one key: the
// character gets a unit direction.
TEST_F(PlayerControllerTest, DiagonalInputGivesAUnitMoveVector) {
  Start("rabbit:keyboard");
  InputDevice* kb = Device(0, DeviceKind::Keyboard);
  h.PressKey(kb, "w");
  h.PressKey(kb, "d");
  Advance(0.1);
  const Vec2 dir = Character(0)->directionMoving;
  EXPECT_NEAR(dir.Length(), 1.0f, 1e-5f);
  EXPECT_NEAR(dir.x, 1.0f / std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(dir.y, dir.x, 1e-6f);
  h.ReleaseKey(kb, "w");
  Advance(0.1);
  EXPECT_NEAR(Character(0)->directionMoving.x, 1.0f, 1e-5f);
  h.ReleaseKey(kb, "d");
  Advance(0.1);
  EXPECT_EQ(Character(0)->directionMoving, Vec2{});
}

// Fault guarded: one press reaches only its player's controller. Every controller
// hears every device, so a second one acting on the same escape would resume the
// game that the first had just paused.
TEST_F(PlayerControllerTest, ButtonsActOnlyForTheirOwnPlayer) {
  Start("sheep:keyboard,wolf:gamepad");
  InputDevice* kb = Device(0, DeviceKind::Keyboard);
  InputDevice* pad = Device(1, DeviceKind::Gamepad);
  h.PressKey(kb, "escape");
  Advance(0.05);
  EXPECT_EQ(gm->currentMenuDisplaying, 11);
  EXPECT_EQ(engine.timeScale(), 0);
  h.ReleaseKey(kb, "escape");
  h.PressButton(pad, "start");
  Advance(0.05);
  EXPECT_EQ(gm->currentMenuDisplaying, 9);
  EXPECT_EQ(engine.timeScale(), 1);

  // Holding X past 0.2 s of game time is a hold, once; a short press a tap.
  log::Capture capture;
  h.ReleaseButton(pad, "start");
  h.PressButton(pad, "buttonWest");
  Advance(0.3);
  h.ReleaseButton(pad, "buttonWest");
  Advance(0.05);
  EXPECT_EQ(capture.Count(LogLevel::Message), 3);
  EXPECT_TRUE(capture.Contains(LogLevel::Message, "[Player 1] Hold Action Triggered!"));
  EXPECT_TRUE(capture.Contains(LogLevel::Message, "Executing stop holding action..."));
  capture.Clear();
  h.PressButton(pad, "buttonWest");
  Advance(0.1);
  h.ReleaseButton(pad, "buttonWest");
  Advance(0.3);
  EXPECT_EQ(capture.Count(LogLevel::Message), 0);
  EXPECT_FALSE(Controller(1)->isHolding);
}

// Fault guarded: a finger on the touchscreen steers the touch player only; it must
// never override another player's gamepad. A drag moves once it is 3 pixels long.
TEST_F(PlayerControllerTest, TouchesSteerOnlyTheTouchPlayer) {
  Start("duck:touch,wolf:gamepad");
  InputDevice* screen = Device(0, DeviceKind::Touchscreen);
  InputDevice* pad = Device(1, DeviceKind::Gamepad);
  ASSERT_TRUE(screen && pad);
  const Vec2 duck0 = Pos(0);

  h.TouchBegin(screen, 1, {300, 300});
  Advance(0.1);
  EXPECT_TRUE(Controller(0)->isTouchDragging);
  EXPECT_EQ(Pos(0), duck0);
  h.TouchMove(screen, 1, {302, 300});
  Advance(0.1);
  EXPECT_EQ(Pos(0), duck0);  // 2 pixels: inside the dead zone

  h.SetStick(pad, "leftStick", {1, 0});  // while the finger is down
  h.TouchMove(screen, 1, {300, 200});
  Advance(0.5);
  EXPECT_FALSE(Controller(1)->isTouchDragging);
  EXPECT_GT(Controller(1)->movement.x, 0.9f);
  EXPECT_LT(Pos(0).y, duck0.y - 50);  // dragged down
  EXPECT_NEAR(Pos(0).x, duck0.x, 1.0f);

  h.TouchEnd(screen, 1, {300, 200});
  Advance(0.1);
  const Vec2 stopped = Pos(0);
  Advance(0.2);
  EXPECT_EQ(Pos(0), stopped);
  EXPECT_GT(Controller(1)->movement.x, 0.9f);
}

// Fault guarded: lifting the steering finger while another finger stays down must
// end its drag, so the finger left on the screen can steer, instead of a drag that
// waits forever for the lifted finger.
TEST_F(PlayerControllerTest, LiftedSteeringFingerDoesNotBlockANewDrag) {
  Start("pig:touch");
  InputDevice* screen = Device(0, DeviceKind::Touchscreen);
  h.TouchBegin(screen, 1, {500, 500});
  Advance(0.05);
  h.TouchBegin(screen, 2, {900, 300});  // rests on the screen
  h.TouchMove(screen, 1, {560, 500});
  Advance(0.3);
  EXPECT_EQ(Controller(0)->movementFingerId, 1);
  EXPECT_GT(Character(0)->directionMoving.x, 0.99f);

  h.TouchEnd(screen, 1, {560, 500});
  Advance(0.1);
  EXPECT_EQ(Character(0)->directionMoving, Vec2{});
  const Vec2 stopped = Pos(0);
  Advance(0.2);
  EXPECT_EQ(Pos(0), stopped);  // the resting finger took over without moving
  EXPECT_EQ(Controller(0)->movementFingerId, 2);

  h.TouchMove(screen, 2, {900, 360});
  Advance(0.3);
  EXPECT_GT(Character(0)->directionMoving.y, 0.99f);
  EXPECT_GT(Pos(0).y, stopped.y + 50);
}

// Fault guarded: a tap that began and ended within one frame handed the finger's
// screen position to the move input as if it were a direction, and the touch
// player ran off at full speed for good. A player giving no steering input, on any
// device, stands where it is.
TEST_F(PlayerControllerTest, PlayersWithoutSteeringInputStayPut) {
  Start("sheep:keyboard,wolf:gamepad,duck:touch,pig:joystick");
  struct Case {
    const char* what;
    DeviceKind kind;
    void (*input)(HeadlessInput&, InputDevice*);
  };
  const Case cases[] = {
      {"keyboard, no key", DeviceKind::Keyboard, [](HeadlessInput&, InputDevice*) {}},
      {"gamepad, stick resting inside the dead zone", DeviceKind::Gamepad,
       [](HeadlessInput& in, InputDevice* pad) { in.SetStick(pad, "leftStick", {0.1f, -0.1f}); }},
      {"touch, a tap within one frame", DeviceKind::Touchscreen,
       [](HeadlessInput& in, InputDevice* screen) {
         in.TouchBegin(screen, 1, {300, 300});
         in.TouchEnd(screen, 1, {300, 300});
       }},
      {"joystick, untouched", DeviceKind::Joystick, [](HeadlessInput&, InputDevice*) {}},
  };
  std::vector<Vec2> start;
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(cases[p].what);
    InputDevice* device = Device(p, cases[p].kind);
    ASSERT_NE(device, nullptr);
    cases[p].input(h, device);
    start.push_back(Pos(p));
  }
  Advance(60.0);
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(cases[p].what);
    EXPECT_EQ(Pos(p), start[static_cast<size_t>(p)]);
    EXPECT_EQ(Controller(p)->movement, Vec2{});
  }
}

// Fault guarded: the zoom keeps to minZoom until the spread passes 250 and reaches
// maxZoom at 250 + zoomLimiter; with every player dead the camera stays and returns
// to minZoom; at time scale 0 (and with a limiter of 0) nothing turns non-finite.
TEST_F(PlayerControllerTest, CameraZoomFollowsTheSpreadOfTheLiving) {
  Start("sheep:keyboard,wolf:gamepad");
  for (int p = 0; p < 2; ++p) Controller(p)->SetReadyToPlay(false);  // placed by hand below
  Camera* cam = Camera::main();
  struct Case {
    float spread;
    float zoom;
  };
  const Case cases[] = {{240, follow->minZoom}, {250 + follow->zoomLimiter, follow->maxZoom}, {3000, follow->maxZoom}};
  for (const Case& c : cases) {
    Character(0)->object().SetPosition({-c.spread * 0.5f, 100, 0});
    Character(1)->object().SetPosition({c.spread * 0.5f, 100, 0});
    Advance(5.0);
    EXPECT_NEAR(cam->orthographicSize(), c.zoom, 1.0f) << c.spread;
    EXPECT_NEAR(cam->object().position().x, 0, 1.0f) << c.spread;
    EXPECT_NEAR(cam->object().position().y, 100, 1.0f) << c.spread;
  }

  // Paused mid-glide: the camera stands, finite.
  Character(1)->object().SetPosition({2000, -500, 0});
  Advance(0.05);
  engine.SetTimeScale(0);
  follow->zoomLimiter = 0;
  const Vec3 at = cam->object().position();
  const float zoom = cam->orthographicSize();
  Advance(1.0);
  EXPECT_EQ(cam->object().position(), at);
  EXPECT_EQ(cam->orthographicSize(), zoom);
  EXPECT_TRUE(std::isfinite(follow->velocity.x) && std::isfinite(follow->velocity.z));
  engine.SetTimeScale(1);
  Advance(5.0);
  EXPECT_NEAR(cam->orthographicSize(), follow->maxZoom, 1.0f);

  for (int p = 0; p < 2; ++p) Character(p)->GetCharacterStats()->Health = 0;
  const Vec3 still = cam->object().position();
  Advance(5.0);
  EXPECT_EQ(cam->object().position(), still);
  EXPECT_NEAR(cam->orthographicSize(), follow->minZoom, 1.0f);
}

// Fault guarded: a wrong development list must be refused with a reason, not join
// half the players.
TEST_F(PlayerControllerTest, DevelopmentListIsCheckedBeforeAnyoneJoins) {
  std::string error;
  auto ok = ParseDevPlayers("Sheep:Keyboard, kanguru:joystick", error);
  ASSERT_TRUE(ok);
  EXPECT_EQ((*ok)[1].charId, 22);
  EXPECT_EQ((*ok)[1].device, DevDevice::Joystick);
  for (const char* bad : {"", "sheep", "dragon:keyboard", "sheep:mouse", "a:b,c:d,e:f,g:h,i:j",
                          "sheep:keyboard,wolf:gamepad,duck:touch,pig:joystick,cat:keyboard"}) {
    EXPECT_FALSE(ParseDevPlayers(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  log::Capture capture;
  EXPECT_FALSE(StartDevelopmentRun(engine, "sheep:keyboard", 6));
  EXPECT_FALSE(StartDevelopmentRun(engine, "sheep:keybord", 1));
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
  EXPECT_TRUE(map->playerObjects.empty());
}

}  // namespace
}  // namespace horde
