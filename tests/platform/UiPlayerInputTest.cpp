// Each player's own devices drive that player's focus context, and only that one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PlayerInput.h"
#include "platform/input/PlayerInputManager.h"
#include "platform/Resources.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputModule.h"
#include "platform/ui/UiPlayerInput.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/backend/headless/HeadlessInput.h"

namespace horde {
namespace {

// Runs two players on one canvas and checks that input from one player's devices moves and clicks
// only in that player's panel. The constructor sets up the canvas, the input module and a manager
// whose player recipe adds input, focus and the link between them. Joining a player ties a device
// to a focus context, whose root is then limited to one panel. The test feeds fake device events,
// runs frames so they are processed, then compares each context's selection and the shared click
// log.
class UiPlayerInputTest : public ::testing::Test {
 protected:
  UiPlayerInputTest() {
    SetUiScreenSize({1920, 1080});
    // The action asset is found in the data folder beside this source file; the directory is set
    // back right after loading.
    SetDataDir(std::filesystem::path(__FILE__).parent_path() / "data");
    actions = InputActionAsset::Load("input_test_actions");
    SetDataDir({});
    canvasObject->AddComponent<Canvas>();
    engine.CreateObject("globalEventSystem")->AddComponent<UiInputModule>();
    auto* m = engine.CreateObject("PlayerInputManager")->AddComponent<PlayerInputManager>();
    // The recipe captures this raw pointer, so the asset must stay loaded for as long as players
    // can join.
    const InputActionAsset* source = actions.get();
    m->playerPrefab = {"Player", [source](Object& root) {
                         root.AddComponent<PlayerInput>()->SetActions(*source);
                         root.AddComponent<UiFocus>();
                         root.AddComponent<UiPlayerInput>();
                       }};
    manager = m;
  }
  // The screen size outlives the fixture, so it is put back for the tests that follow.
  ~UiPlayerInputTest() override { SetUiScreenSize(kDefaultScreenSize); }

  Object* Panel(const char* name, Vec2 center) {
    Object* o = engine.CreateObject(name, canvasObject);
    // Anchored to the canvas's bottom-left corner with a central pivot: centre x 480 and width 960
    // cover x 0 to 960, the left half.
    o->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, center, {960, 1080});
    return o;
  }
  Button* MakeButton(Object* panel, const char* name, Vec2 center) {
    Object* o = engine.CreateObject(name, panel);
    o->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, center, {100, 50});
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    // Keeps the name pointer rather than a copy, so pass string literals.
    b->onClick = [this, name] { clicks.push_back(name); };
    return b;
  }
  UiFocus* Join(InputDevice* device, Object* root) {
    PlayerInput* p = manager->JoinPlayer(-1, {}, device);
    EXPECT_NE(p, nullptr);
    auto* f = p->GetComponent<UiFocus>();
    f->playerIndex = p->playerIndex();
    f->root = root;
    return f;
  }
  void Frames(int n = 1) { h.Frames(engine, n); }

  InputSystem input;
  Engine engine;
  HeadlessInput h{input};
  std::unique_ptr<InputActionAsset> actions;
  // Needs the engine already built, so it must stay declared after it.
  Object* canvasObject = engine.CreateObject("canvas");
  PlayerInputManager* manager = nullptr;
  std::vector<std::string> clicks;
};

// Guards: a gamepad's navigation or submit reaching the keyboard player's panel,
// and a mouse click not reaching the button under it.
TEST_F(UiPlayerInputTest, EachPlayersDevicesDriveOnlyTheirOwnFocus) {
  Object* left = Panel("left", {480, 540});
  Object* right = Panel("right", {1440, 540});
  Button* l0 = MakeButton(left, "l0", {300, 500});
  MakeButton(left, "l1", {700, 500});
  Button* r0 = MakeButton(right, "r0", {300, 500});
  Button* r1 = MakeButton(right, "r1", {700, 500});
  InputDevice* keyboard = h.AddKeyboard();
  InputDevice* mouse = h.AddMouse();
  InputDevice* pad = h.AddGamepad();
  UiFocus* p0 = Join(keyboard, left);
  UiFocus* p1 = Join(pad, right);
  ASSERT_TRUE(p0->SetSelected(l0));
  ASSERT_TRUE(p1->SetSelected(r0));
  Frames();

  // Press and release get separate frames, so that each state is seen by an update.
  h.PressButton(pad, "dpad/right");
  Frames();
  h.ReleaseButton(pad, "dpad/right");
  Frames();
  EXPECT_EQ(p1->selected(), r1);
  EXPECT_EQ(p0->selected(), l0);

  h.PressButton(pad, "buttonSouth");
  Frames();
  h.ReleaseButton(pad, "buttonSouth");
  Frames();
  // A single entry shows that the release added no second click and that l0 was not submitted.
  EXPECT_EQ(clicks, std::vector<std::string>{"r1"});

  // The keyboard player's mouse: a press and release over l0 clicks it once.
  h.MoveMouse(mouse, {300, 500});
  Frames();
  // The left panel starts at x 0, so l0 covers x 250 to 350 and y 475 to 525 on screen, around the
  // pointer.
  h.MouseButton(mouse, "leftButton", true);
  Frames();
  h.MouseButton(mouse, "leftButton", false);
  Frames();
  EXPECT_EQ(clicks, (std::vector<std::string>{"r1", "l0"}));
  EXPECT_EQ(p1->selected(), r1) << "the mouse is not the gamepad player's";
}

}  // namespace
}  // namespace horde
