// Input actions, devices and the player-join service, driven through the headless backend.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputPath.h"
#include "platform/input/InputSystem.h"
#include "platform/Log.h"
#include "platform/input/PlayerInput.h"
#include "platform/input/PlayerInputManager.h"
#include "platform/Resources.h"
#include "platform/backend/headless/HeadlessInput.h"

namespace horde {
namespace {

std::unique_ptr<InputActionAsset> LoadTestActions() {
  SetDataDir(std::filesystem::path(__FILE__).parent_path() / "data");
  auto asset = InputActionAsset::Load("input_test_actions");
  SetDataDir({});
  return asset;
}

// "started", "performed 1,0", "cancelled" for each notice of the action.
void Record(InputAction* action, std::vector<std::string>& out) {
  action->started.Add([&out](const InputActionContext&) { out.push_back("started"); });
  action->performed.Add([&out](const InputActionContext& c) {
    out.push_back(fmt::format("performed {:.3f},{:.3f}", c.value.x, c.value.y));
  });
  action->cancelled.Add([&out](const InputActionContext&) { out.push_back("cancelled"); });
}

class InputTest : public ::testing::Test {
 protected:
  InputSystem input;  // made before the engine, so the engine (and its players) go first
  Engine engine;
  HeadlessInput h{input};
  std::unique_ptr<InputActionAsset> asset = LoadTestActions();

  void Frames(int n = 1) { h.Frames(engine, n); }

  PlayerInputManager* MakeManager() {
    Object* o = engine.CreateObject("PlayerInputManager");
    auto* m = o->AddComponent<PlayerInputManager>();
    const InputActionAsset* source = asset.get();
    m->playerPrefab = {"Player", [source](Object& root) { root.AddComponent<PlayerInput>()->SetActions(*source); }};
    return m;
  }
};

// Fault guarded: the file the game's action map will use must load with its maps,
// schemes, composites and groups; a broken file must be reported, not crash.
TEST_F(InputTest, ActionMapLoadsAndMalformedTextIsReported) {
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->name(), "Test");
  EXPECT_EQ(asset->version(), 1);
  ASSERT_NE(asset->FindActionMap("Player"), nullptr);
  EXPECT_EQ(asset->FindActionMap("map-ui"), asset->FindActionMap("UI"));
  EXPECT_EQ(asset->FindAction("Player/Move")->type(), InputActionType::Value);
  EXPECT_TRUE(asset->FindAction("Move")->is2D());
  EXPECT_EQ(asset->FindAction("UI/Point")->type(), InputActionType::PassThrough);
  EXPECT_EQ(asset->FindAction("UI/Nope"), nullptr);
  ASSERT_EQ(asset->controlSchemes().size(), 3u);
  EXPECT_EQ(asset->FindControlSchemeIndex("Gamepad"), 1);
  EXPECT_EQ(asset->controlSchemes()[0].devices.size(), 2u);
  const auto& b = asset->FindActionMap("Player")->bindings();
  ASSERT_EQ(b.size(), 10u);
  EXPECT_TRUE(b[1].isComposite);
  EXPECT_EQ(b[1].name, "WASD");
  EXPECT_TRUE(b[2].isPartOfComposite);
  EXPECT_EQ(b[2].name, "up");
  EXPECT_TRUE(b[2].InGroup("Keyboard&Mouse"));
  EXPECT_TRUE(asset->FindActionMap("UI")->bindings()[7].InGroup("Keyboard"));

  struct Case {
    const char* text;
    bool loads;
    LogLevel level;
    const char* message;
  };
  const Case cases[] = {
      {"{\"maps\": [", false, LogLevel::Error, "malformed JSON"},
      {"[1, 2]", false, LogLevel::Error, "expected an object"},
      {R"({"maps": [{"name": "M", "actions": [{"name": "A"}],
          "bindings": [{"action": "Nope", "path": "<Keyboard>/w"}, {"action": "A", "part": "up", "path": "<Keyboard>/w"},
                       {"action": "A", "path": "<Keyboard>/q", "interactions": "Wiggle"}]}]})",
       true, LogLevel::Warning, "names no action"},
  };
  for (const Case& c : cases) {
    log::Capture capture;
    auto a = InputActionAsset::FromJson(c.text, "case");
    EXPECT_EQ(a != nullptr, c.loads) << c.text;
    EXPECT_TRUE(capture.Contains(c.level, c.message)) << c.text;
  }
  log::Capture capture;
  auto partial = InputActionAsset::FromJson(cases[2].text, "case");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "follows no composite"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "unknown interaction 'Wiggle'"));
  EXPECT_EQ(partial->FindActionMap("M")->bindings().size(), 1u);  // only the good one
}

// Fault guarded: with two players, a press on one player's device must reach that
// player's copy of the action and no other, though the action is bound on both kinds.
TEST_F(InputTest, ActionReachesOnlyThePlayerWhoseDeviceItWas) {
  InputDevice* keyboard = h.AddKeyboard();
  InputDevice* mouse = h.AddMouse();
  InputDevice* pad = h.AddGamepad("Pad One");
  PlayerInputManager* m = MakeManager();
  PlayerInput* p1 = m->JoinPlayer(-1, {}, keyboard);
  PlayerInput* p2 = m->JoinPlayer(-1, {}, pad);
  ASSERT_TRUE(p1 && p2);
  EXPECT_EQ(p1->playerIndex(), 0);
  EXPECT_EQ(p2->playerIndex(), 1);
  EXPECT_EQ(p1->currentControlScheme(), "Keyboard&Mouse");
  EXPECT_EQ(p1->devices(), (std::vector<InputDevice*>{keyboard, mouse}));  // the scheme's mouse came along
  EXPECT_EQ(p2->currentControlScheme(), "Gamepad");
  EXPECT_EQ(p2->devices(), std::vector<InputDevice*>{pad});

  std::vector<std::string> got1, got2;
  p1->actions()->FindAction("UI/Submit")->performed.Add([&](const InputActionContext& c) { got1.push_back(std::string(c.device()->kindName())); });
  p2->actions()->FindAction("UI/Submit")->performed.Add([&](const InputActionContext& c) { got2.push_back(std::string(c.device()->kindName())); });
  Frames();
  h.PressKey(keyboard, "enter");
  Frames();
  EXPECT_EQ(got1, std::vector<std::string>{"Keyboard"});
  EXPECT_TRUE(got2.empty());
  h.PressButton(pad, "buttonSouth");
  h.SetStick(pad, "leftStick", {0, 1});
  Frames();
  EXPECT_EQ(got1.size(), 1u);
  EXPECT_EQ(got2, std::vector<std::string>{"Gamepad"});
  EXPECT_EQ(p1->actions()->FindAction("Player/Move")->ReadValue<Vec2>(), Vec2{});
  EXPECT_EQ(p2->actions()->FindAction("Player/Move")->ReadValue<Vec2>(), Vec2(0, 1));

  // Switching maps: only the current one listens.
  p2->SwitchCurrentActionMap("Player");
  EXPECT_FALSE(p2->actions()->FindActionMap("UI")->enabled());
  EXPECT_TRUE(p2->actions()->FindActionMap("Player")->enabled());
}

// Fault guarded: a button press (or a hand join) while joining is refused must not
// make a player; once allowed, a press on a free device joins one on that device.
TEST_F(InputTest, JoiningIsRefusedWhileOffAndJoinsOnAFreeDeviceWhenOn) {
  InputDevice* pad = h.AddGamepad();
  InputDevice* pad2 = h.AddGamepad("Second");
  PlayerInputManager* m = MakeManager();
  std::vector<int> joined, left;
  m->playerJoined.Add([&](PlayerInput& p) { joined.push_back(p.playerIndex()); });
  m->playerLeft.Add([&](PlayerInput& p) { left.push_back(p.playerIndex()); });
  m->DisableJoining();
  h.PressButton(pad, "buttonEast");
  Frames();
  {
    log::Capture capture;
    EXPECT_EQ(m->JoinPlayer(-1, {}, pad), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "joining is refused"));
  }
  EXPECT_TRUE(joined.empty());
  EXPECT_TRUE(PlayerInput::all().empty());

  m->EnableJoining();
  h.ReleaseButton(pad, "buttonEast");
  h.PressButton(pad, "buttonEast");  // released and pressed again in one frame: one join
  Frames();
  ASSERT_EQ(joined, std::vector<int>{0});
  EXPECT_EQ(PlayerInput::all()[0]->devices(), std::vector<InputDevice*>{pad});
  h.PressButton(pad, "buttonNorth");  // a paired device joins no one else
  Frames();
  EXPECT_EQ(m->playerCount(), 1);

  // By hand, with a given device and index.
  PlayerInput* p = m->JoinPlayer(3, {}, pad2);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->playerIndex(), 3);
  EXPECT_EQ(p->devices(), std::vector<InputDevice*>{pad2});
  EXPECT_EQ(PlayerInput::FindFirstPairedToDevice(pad2), p);
  {
    log::Capture capture;
    EXPECT_EQ(m->JoinPlayer(3), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "already in use"));
  }
  engine.Destroy(&p->object());
  Frames();
  EXPECT_EQ(left, std::vector<int>{3});
  EXPECT_EQ(m->playerCount(), 1);
}

// Fault guarded: diagonal movement must not be faster than straight movement, and
// letting go must end the move (cancelled, zero) rather than leave it stuck.
TEST_F(InputTest, WasdCompositeGivesUnitVectorsAndCancelsOnRelease) {
  InputDevice* kb = h.AddKeyboard();
  InputAction* move = asset->FindAction("Player/Move");
  std::vector<std::string> got;
  Record(move, got);
  move->Enable();
  struct Case {
    std::vector<const char*> keys;
    Vec2 expected;
  };
  const float d = 1.0f / std::sqrt(2.0f);
  const Case cases[] = {{{"w"}, {0, 1}},           {{"w", "d"}, {d, d}},       {{"s", "a"}, {-d, -d}},
                        {{"upArrow", "w"}, {0, 1}}, {{"a", "d"}, {0, 0}},       {{"w", "s", "d"}, {1, 0}}};
  for (const Case& c : cases) {
    for (const char* k : c.keys) h.PressKey(kb, k);
    Frames();
    Vec2 v = move->ReadValue<Vec2>();
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.keys[0];
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.keys[0];
    for (const char* k : c.keys) h.ReleaseKey(kb, k);
    Frames();
    EXPECT_EQ(move->ReadValue<Vec2>(), Vec2{});
  }
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got[0], "started");
  EXPECT_EQ(got[1], "performed 0.000,1.000");
  EXPECT_EQ(got[2], "cancelled");
  EXPECT_EQ(got.back(), "cancelled");
  EXPECT_EQ(move->phase(), InputActionPhase::Waiting);
}

// Fault guarded: the order of notices decides what the game does (tap against hold):
// a button starts and performs on press and cancels on release; a hold performs only
// after its time and a short press only cancels.
TEST_F(InputTest, ButtonAndHoldRaiseTheirPhasesInOrder) {
  InputDevice* kb = h.AddKeyboard();
  InputDevice* mouse = h.AddMouse();
  std::vector<std::string> fire, charge, x;
  Record(asset->FindAction("Player/Fire"), fire);
  Record(asset->FindAction("UI/Charge"), charge);
  Record(asset->FindAction("UI/ActionX"), x);
  asset->Enable();
  Frames();

  h.MouseButton(mouse, "leftButton", true);
  Frames();
  EXPECT_TRUE(asset->FindAction("Fire")->WasPressedThisFrame());
  h.MouseButton(mouse, "leftButton", false);
  Frames();
  EXPECT_EQ(fire, (std::vector<std::string>{"started", "performed 1.000,0.000", "cancelled"}));
  EXPECT_TRUE(asset->FindAction("Fire")->WasReleasedThisFrame());

  h.PressKey(kb, "h");
  Frames();
  EXPECT_EQ(charge, std::vector<std::string>{"started"});
  h.Advance(engine, 0.3);
  EXPECT_EQ(charge.size(), 1u);  // not yet held long enough
  h.Advance(engine, 0.1);
  EXPECT_EQ(charge, (std::vector<std::string>{"started", "performed 1.000,0.000"}));
  h.ReleaseKey(kb, "h");
  Frames();
  EXPECT_EQ(charge.back(), "cancelled");

  charge.clear();
  h.PressKey(kb, "h");
  h.Advance(engine, 0.2);
  h.ReleaseKey(kb, "h");
  h.Advance(engine, 0.5);
  EXPECT_EQ(charge, (std::vector<std::string>{"started", "cancelled"}));

  // "Hold,Press": the hold starts it, the press performs it at once, release cancels.
  h.PressKey(kb, "3");
  Frames();
  h.Advance(engine, 0.6);
  h.ReleaseKey(kb, "3");
  Frames();
  EXPECT_EQ(x, (std::vector<std::string>{"started", "performed 1.000,0.000", "cancelled"}));
}

// Fault guarded: a player copy masked to one control scheme must ignore bindings of
// other schemes and those of none (the numeric pad counts only without a mask).
TEST_F(InputTest, BindingMaskKeepsOnlyTheSchemesBindings) {
  InputDevice* kb = h.AddKeyboard();
  InputDevice* pad = h.AddGamepad();
  struct Case {
    std::optional<std::string> mask;
    bool wMoves, stickMoves, numpadActs;
  };
  const Case cases[] = {{std::nullopt, true, true, true},
                        {"Gamepad", false, true, false},
                        {"Keyboard&Mouse", true, false, false}};
  for (const Case& c : cases) {
    auto copy = asset->Clone();
    copy->SetBindingMask(c.mask);
    copy->Enable();
    int acts = 0;
    copy->FindAction("UI/ActionA")->performed.Add([&](const InputActionContext&) { ++acts; });
    InputAction* move = copy->FindAction("Player/Move");
    h.PressKey(kb, "w");
    Frames();
    EXPECT_EQ(move->ReadValue<Vec2>() != Vec2{}, c.wMoves) << c.mask.value_or("none");
    h.ReleaseKey(kb, "w");
    h.SetStick(pad, "leftStick", {-1, 0});
    Frames();
    EXPECT_EQ(move->ReadValue<Vec2>() != Vec2{}, c.stickMoves) << c.mask.value_or("none");
    h.SetStick(pad, "leftStick", {0, 0});
    h.PressKey(kb, "numpad1");
    Frames();
    EXPECT_EQ(acts == 1, c.numpadActs) << c.mask.value_or("none");
    h.ReleaseKey(kb, "numpad1");
    Frames();
  }
}

// Fault guarded: the touch joystick and the pointer read the fingers' screen
// positions and phases; an ended touch is listed for its frame, then dropped.
TEST_F(InputTest, TouchesAreListedWithPositionsAndPhases) {
  InputDevice* screen = h.AddTouchscreen();
  auto copy = asset->Clone();
  copy->Enable();
  Frames();
  h.TouchBegin(screen, 7, {10, 20});
  h.TouchBegin(screen, 9, {300, 400});
  Frames();
  const auto& t = input.activeTouches();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].fingerId, 7);
  EXPECT_EQ(t[0].position, Vec2(10, 20));
  EXPECT_EQ(t[0].phase, TouchPhase::Began);
  EXPECT_TRUE(t[0].isPrimary);
  EXPECT_FALSE(t[1].isPrimary);
  EXPECT_EQ(copy->FindAction("UI/Point")->ReadValue<Vec2>(), Vec2(300, 400));  // last finger that changed

  h.TouchMove(screen, 9, {310, 390});
  Frames();
  EXPECT_EQ(t[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(t[1].phase, TouchPhase::Moved);
  EXPECT_EQ(t[1].delta, Vec2(10, -10));

  int fired = 0;
  copy->FindAction("Player/Fire")->performed.Add([&](const InputActionContext&) { ++fired; });
  h.TouchEnd(screen, 7, {11, 21});  // a quick, short touch of the primary finger: a tap
  h.TouchCancel(screen, 9, {310, 390});
  Frames();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(t[0].tapped);
  EXPECT_EQ(t[1].phase, TouchPhase::Cancelled);
  EXPECT_EQ(fired, 1);
  Frames();
  EXPECT_TRUE(input.activeTouches().empty());
}

// Fault guarded: the key-hint detector must tell keyboard from gamepad events and
// state changes from other events.
TEST_F(InputTest, RawListenerSeesDeviceKindAndStateKind) {
  InputDevice* kb = h.AddKeyboard();
  InputDevice* pad = h.AddGamepad();
  std::vector<std::string> seen;
  input.onEvent.Add([&](const InputEvent& e) {
    seen.push_back(fmt::format("{} {}", DeviceKindName(e.deviceKind),
                               e.IsFullState() ? "full" : e.IsPartialState() ? "partial" : "other"));
  });
  h.PressKey(kb, "q");
  const ControlChange state[] = {{FindControlIndex(DeviceKind::Gamepad, "buttonSouth"), {1, 0}}};
  input.QueueEvent(InputEventType::State, pad->id(), state);
  h.Unplug(pad);
  Frames();
  EXPECT_EQ(seen, (std::vector<std::string>{"Keyboard partial", "Gamepad full", "Gamepad other"}));
  EXPECT_EQ(input.devices(), std::vector<InputDevice*>{kb});
  EXPECT_EQ(input.current(DeviceKind::Gamepad), nullptr);
}

// Fault guarded: unplugging a held device must end what it was doing, and its player
// must lose it instead of keeping a dangling device.
TEST_F(InputTest, UnpluggingCancelsHeldActionsAndLeavesThePlayer) {
  InputDevice* pad = h.AddGamepad();
  PlayerInputManager* m = MakeManager();
  PlayerInput* p = m->JoinPlayer(-1, {}, pad);
  ASSERT_NE(p, nullptr);
  std::vector<std::string> got;
  Record(p->actions()->FindAction("Player/Move"), got);
  int lost = 0;
  p->onDeviceLost.Add([&](PlayerInput&, InputDevice&) { ++lost; });
  h.SetStick(pad, "leftStick", {1, 0});
  Frames();
  h.Unplug(pad);
  Frames();
  EXPECT_EQ(got, (std::vector<std::string>{"started", "performed 1.000,0.000", "cancelled"}));
  EXPECT_EQ(lost, 1);
  EXPECT_TRUE(p->devices().empty());
}

// A device's reading follows every change of its controls: a d-pad reads from its
// buttons (diagonals unit length) as each one goes down or up, a stick through its
// dead zone, the joystick's hat like a d-pad.
TEST_F(InputTest, DeviceReadsFollowEachChange) {
  InputDevice* pad = h.AddGamepad();
  InputDevice* stick = h.AddJoystick();
  const float d = std::sqrt(0.5f);
  struct Step {
    const char* press;  // a button pressed, or null
    const char* release;
    Vec2 leftStick;
    Vec2 dpad, leftStickRead, hat;
  };
  const Step steps[] = {
      {"dpad/up", nullptr, {0.1f, 0}, {0, 1}, {0, 0}, {0, 0}},
      {"dpad/right", nullptr, {0.525f, 0}, {d, d}, {0.5f, 0}, {0, 0}},
      {nullptr, "dpad/up", {0, -1}, {1, 0}, {0, -1}, {0, 0}},
      {"hat/left", "dpad/right", {0, 0}, {0, 0}, {0, 0}, {-1, 0}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.press ? s.press : s.release);
    if (s.press) h.PressButton(std::string_view(s.press).starts_with("hat") ? stick : pad, s.press);
    if (s.release) h.ReleaseButton(pad, s.release);
    h.SetStick(pad, "leftStick", s.leftStick);
    Frames();
    const Vec2 dpad = pad->ReadVec2("dpad"), left = pad->ReadVec2("leftStick"), hat = stick->ReadVec2("hat");
    EXPECT_NEAR(dpad.x, s.dpad.x, 1e-6f);
    EXPECT_NEAR(dpad.y, s.dpad.y, 1e-6f);
    EXPECT_NEAR(left.x, s.leftStickRead.x, 1e-6f);
    EXPECT_NEAR(left.y, s.leftStickRead.y, 1e-6f);
    EXPECT_NEAR(hat.x, s.hat.x, 1e-6f);
    EXPECT_NEAR(hat.y, s.hat.y, 1e-6f);
  }
}

// Fault guarded: menu navigation must step once on a press, then repeat only after
// the delay, and a new direction must step at once.
TEST_F(InputTest, UiNavigationRepeatsAfterTheDelay) {
  InputDevice* pad = h.AddGamepad();
  PlayerInput* p = MakeManager()->JoinPlayer(-1, {}, pad);
  ASSERT_NE(p, nullptr);
  Frames();
  std::vector<int> steps;  // frame numbers with a step
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames();
      if (p->ui().Read(input.time()).move != UiMoveDirection::None) steps.push_back(static_cast<int>(input.updateCount()));
    }
  };
  h.PressButton(pad, "dpad/down");
  const int start = static_cast<int>(input.updateCount()) + 1;
  run(43);  // first step at once, one after 0.5 s, then every 0.1 s
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0], start);
  EXPECT_EQ(steps[1], start + 30);
  EXPECT_EQ(steps[2], start + 36);
  EXPECT_EQ(steps[3], start + 42);
  h.ReleaseButton(pad, "dpad/down");
  h.SetStick(pad, "leftStick", {1, 0});
  steps.clear();
  run(1);
  EXPECT_EQ(steps.size(), 1u);
  EXPECT_EQ(p->ui().Read(input.time()).navigate, Vec2(1, 0));

  h.PressButton(pad, "buttonSouth");
  Frames();
  UiInputFrame f = p->ui().Read(input.time());
  EXPECT_TRUE(f.submit);
  EXPECT_FALSE(f.cancel);
}

// Fault guarded: a --script run must feed each player's events at their times, and
// report a broken line instead of stopping.
TEST_F(InputTest, InputScriptFeedsTimedEventsPerPlayer) {
  InputScript script;
  {
    log::Capture capture;
    EXPECT_FALSE(script.Parse("# two players\n"
                              "0 1 device keyboard\n"
                              "0 2 device gamepad Pad\n"
                              "0.5 1 key down w\n"
                              "0.2 2 stick leftStick 0 -1\n"
                              "0.4 2 stick leftStick 0 0\n"
                              "1.0 1 key up w\n"
                              "1.0 2 jump high\n",
                              "test script"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "line 8: unknown verb 'jump'"));
  }
  EXPECT_EQ(script.eventCount(), 6u);
  auto move = asset->Clone();
  move->Enable();
  std::vector<Vec2> values;
  move->FindAction("Player/Move")->performed.Add([&](const InputActionContext& c) { values.push_back(c.value); });
  for (int i = 0; i < 60 && !script.finished(); ++i) script.Frame(h, engine);
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(script.players(), (std::vector<int>{1, 2}));
  ASSERT_EQ(script.DevicesOf(2).size(), 1u);
  EXPECT_EQ(script.DevicesOf(2)[0]->name(), "Pad");
  ASSERT_GE(values.size(), 2u);
  EXPECT_EQ(values[0], Vec2(0, -1));
  EXPECT_EQ(values[1], Vec2(0, 1));
}

// Fault guarded: a script's whole numbers are read as whole numbers within range; a
// finger of 3e9 or a player past int must be refused with its line, not cast.
TEST_F(InputTest, InputScriptRefusesWholeNumbersOutOfRange) {
  struct Case {
    const char* line;
    const char* error;  // empty: the line is good
  };
  const Case cases[] = {
      {"0 1 touch began 3e9 10 20", "'3e9' is not a whole number from 0 to 2147483647"},
      {"0 1 touch began 2147483648 10 20", "'2147483648' is not a whole number"},
      {"0 1 touch began -1 10 20", "'-1' is not a whole number"},
      {"0 1 touch began 1.5 10 20", "'1.5' is not a whole number"},
      {"0 1 touch began 3 1e39 20", "expected numbers"},
      {"0 2147483648 device touchscreen", "the player '2147483648' is not a whole number from 1"},
      {"0 0 device touchscreen", "the player '0' is not a whole number from 1"},
      {"0 1 touch began 2147483647 10 20", ""},
  };
  for (const Case& c : cases) {
    InputScript script;
    log::Capture capture;
    const bool good = script.Parse(std::string("0 1 device touchscreen\n") + c.line + "\n", "s");
    EXPECT_EQ(good, !*c.error) << c.line;
    if (*c.error) {
      EXPECT_TRUE(capture.Contains(LogLevel::Error, std::string("s: line 2: ") + c.error)) << c.line;
      EXPECT_EQ(script.eventCount(), 1u) << c.line;
    }
  }

  InputScript script;
  ASSERT_TRUE(script.Parse("0 1 device touchscreen\n0.01 1 touch began 3 10 20\n"));
  for (int i = 0; i < 3; ++i) script.Frame(h, engine);
  ASSERT_EQ(input.activeTouches().size(), 1u);
  EXPECT_EQ(input.activeTouches()[0].fingerId, 3);
  EXPECT_EQ(input.activeTouches()[0].position, Vec2(10, 20));
}

// Fault guarded: '*' in a binding path matches within one segment, in either case,
// and a path of many stars resolves at once instead of backtracking for ages.
TEST(InputPathTest, StarsMatchWithinASegment) {
  auto names = [](std::string_view path, DeviceKind kind) {
    std::vector<std::string> out;
    const ResolvedPath resolved = ResolvePath(path);
    for (const ControlMatch& m : resolved.byKind[static_cast<int>(kind)])
      out.push_back(ControlLayout(kind)[m.control].name);
    return out;
  };
  using V = std::vector<std::string>;
  struct Case {
    const char* path;
    DeviceKind kind;
    V controls;
  };
  const std::string stars(40, '*');
  const Case cases[] = {
      {"<Gamepad>/buttonSouth", DeviceKind::Gamepad, V{"buttonSouth"}},
      {"<Gamepad>/BUTTONSOUTH", DeviceKind::Gamepad, V{"buttonSouth"}},
      {"<Gamepad>/button*th", DeviceKind::Gamepad, V{"buttonSouth", "buttonNorth"}},
      {"<Gamepad>/*South", DeviceKind::Gamepad, V{"buttonSouth"}},
      {"<Gamepad>/dpad*", DeviceKind::Gamepad, V{"dpad"}},  // not "dpad/up": a star stops at '/'
      {"<Gamepad>/*/up", DeviceKind::Gamepad, V{"dpad/up"}},
      {"<Keyboard>/x*y", DeviceKind::Keyboard, V{}},
  };
  for (const Case& c : cases) EXPECT_EQ(names(c.path, c.kind), c.controls) << c.path;
  EXPECT_EQ(names("<Gamepad>/" + stars + "x", DeviceKind::Gamepad), V{});
  EXPECT_EQ(names("<Gamepad>/" + stars + "b" + stars + "uttonSouth" + stars, DeviceKind::Gamepad), V{"buttonSouth"});
}

// Fault guarded: a join that would leave the player without a device is refused;
// such a player could never act yet would count and take a number.
TEST_F(InputTest, JoiningWithNoFreeDeviceIsRefused) {
  PlayerInputManager* m = MakeManager();
  {
    log::Capture capture;
    EXPECT_EQ(m->JoinPlayer(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "none is free; no player joined"));
  }
  InputDevice* pad = h.AddGamepad();
  PlayerInput* first = m->JoinPlayer();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->devices(), std::vector<InputDevice*>{pad});
  {
    log::Capture capture;
    EXPECT_EQ(m->JoinPlayer(), nullptr);
    EXPECT_EQ(m->JoinPlayer(-1, {}, std::span<InputDevice* const>()), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "none is free; no player joined"));
  }
  Frames();
  EXPECT_EQ(m->playerCount(), 1);
  EXPECT_EQ(PlayerInput::all().size(), 1u);
}

}  // namespace
}  // namespace horde
