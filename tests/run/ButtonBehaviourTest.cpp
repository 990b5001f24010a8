// The feel of the menus' buttons on the gameplay canvas: growing with the selection
// sound on focus and pointer, explicit navigation neighbours beside automatic ones,
// and the press feedback's bursts in real time from a pool.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"
#include "run/CustomSelectable.h"
#include "run/OnlyButton.h"
#include "run/OnlyButtonExtra.h"
#include "run/TouchPunchHandler.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempProfileFolder.h"

namespace horde {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class ButtonBehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUiScreenSize({1920, 1080});
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    engine.Advance(1.0);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
    canvas = gm->canvas.get();
    // The test's widgets alone on the canvas: the main menu's buttons out of reach.
    gm->Buttons_MainMenu->SetActive(false);
    focus = engine.CreateObject("player0")->AddComponent<UiFocus>();
  }
  // A widget centred at center, in canvas units from the canvas centre.
  Object* Widget(const char* name, Vec2 center, Vec2 size = {200, 80}) {
    Object* o = engine.CreateObject(name, canvas);
    o->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, center, size);
    o->AddComponent<Image>();
    return o;
  }
  // The screen point of a canvas point from the centre (the canvas is 1920 x 1080 here).
  static Vec2 Screen(Vec2 fromCentre) { return Vec2{960, 540} + fromCentre; }

  TempProfileFolder profile{"buttons"};
  InputSystem input;  // before the engine
  Engine engine;
  GameManager* gm = nullptr;
  Object* canvas = nullptr;
  UiFocus* focus = nullptr;
};

// Fault guarded: a button that grows again on every hover (creeping bigger), that
// stays grown when the pointer leaves while it keeps the focus, or plays the
// selection sound only once.
TEST_F(ButtonBehaviourTest, OnlyButtonGrowsOnceAndSoundsEveryTime) {
  Object* o = Widget("Play", {0, 0});
  o->SetLocalScale({2, 2, 1});
  auto* button = o->AddComponent<Button>();
  auto* feel = o->AddComponent<OnlyButton>();
  engine.Advance(kFrame);
  AudioSource* sound = gm->cute_selection_sound.get();
  ASSERT_NE(sound, nullptr);
  const Vec3 grown{2 * 1.03f, 2 * 1.03f, 1.03f};

  struct Step {
    const char* what;
    std::function<void()> act;
    bool sounds, pressed;
    Vec3 scale;
  };
  const Step steps[] = {
      {"focus", [&] { focus->SetSelected(button); }, true, true, grown},
      {"hover while focused", [&] { focus->PointerMove(Screen({0, 0})); }, true, true, grown},
      {"pointer leaves", [&] { focus->PointerMove(Screen({600, 300})); }, false, false, {2, 2, 1}},
      {"hover again", [&] { focus->PointerMove(Screen({10, 5})); }, true, true, grown},
      {"focus lost", [&] { focus->SetSelected(nullptr); }, false, false, {2, 2, 1}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    sound->Stop();
    s.act();
    EXPECT_EQ(sound->isPlaying(), s.sounds);
    EXPECT_EQ(feel->isPressed, s.pressed);
    EXPECT_FLOAT_EQ(o->localScale().x, s.scale.x);
    EXPECT_FLOAT_EQ(o->localScale().y, s.scale.y);
    EXPECT_FLOAT_EQ(o->localScale().z, s.scale.z);
  }
}

// Fault guarded: the extra picture left on after the press ends or the focus moves on.
TEST_F(ButtonBehaviourTest, OnlyButtonExtraShowsItsPictureWhilePressedOrFocused) {
  Object* o = Widget("Upgrade", {0, 0});
  auto* button = o->AddComponent<Button>();
  auto* extra = o->AddComponent<OnlyButtonExtra>();
  Object* glow = engine.CreateObject("Glow", o);
  glow->SetActive(false);
  extra->effectOnSelect = glow;
  focus->PointerDown(Screen({0, 0}));
  EXPECT_TRUE(glow->activeSelf());
  focus->PointerUp(Screen({0, 0}));
  EXPECT_FALSE(glow->activeSelf());  // the release hides it, though the press left the focus there
  focus->SetSelected(nullptr);
  focus->SetSelected(button);
  EXPECT_TRUE(glow->activeSelf() && extra->isPressed);
  focus->SetSelected(nullptr);
  EXPECT_FALSE(glow->activeSelf() || extra->isPressed);
}

// Fault guarded: a hand-set neighbour ignored, or the directions without one left
// with no navigation at all.
TEST_F(ButtonBehaviourTest, CustomSelectableTakesItsNeighbourAndNavigatesTheRestItself) {
  Object* centre = Widget("Centre", {0, 0});
  auto* custom = centre->AddComponent<CustomSelectable>();
  Widget("Right", {300, 0})->AddComponent<Button>();  // what automatic navigation would pick
  auto* left = Widget("Left", {-300, 0})->AddComponent<Button>();
  auto* up = Widget("Up", {0, 250})->AddComponent<Button>();
  auto* below = Widget("FarBelow", {0, -350})->AddComponent<Button>();
  custom->rightSelectable = below;
  const struct {
    MoveDirection dir;
    Selectable* lands;
  } cases[] = {{MoveDirection::Right, below}, {MoveDirection::Left, left}, {MoveDirection::Up, up},
               {MoveDirection::Down, below}};
  for (const auto& c : cases) {
    focus->SetSelected(custom);
    EXPECT_EQ(custom->Move(c.dir, *focus), true);
    EXPECT_EQ(focus->selected(), c.lands) << static_cast<int>(c.dir);
  }
}

// Fault guarded: bursts that stand still while the game does, outlive their 0.15 s,
// take copies past the pool, or show during a run.
TEST_F(ButtonBehaviourTest, PunchBurstsComeFromThePoolInRealTime) {
  auto* punch = canvas->GetComponent<TouchPunchHandler>();
  ASSERT_NE(punch, nullptr);
  ASSERT_EQ(punch->punchPool.size(), 10u);
  Time::SetTimeScale(0);
  for (int i = 0; i < 11; ++i) punch->CreatePunchAt(Screen({static_cast<float>(20 * i), 0}));
  EXPECT_EQ(punch->activeRoutines.size(), 10u);  // the eleventh found the pool empty
  EXPECT_TRUE(punch->punchPool.empty());
  engine.Advance(0.1, kFrame);
  EXPECT_EQ(punch->activeRoutines.size(), 10u);
  engine.Advance(0.1, kFrame);
  EXPECT_TRUE(punch->activeRoutines.empty());
  ASSERT_EQ(punch->punchPool.size(), 10u);
  for (const Handle<Object>& copy : punch->punchPool) {
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_FLOAT_EQ(copy->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(copy->GetComponent<Image>()->color.a, 0.0f);
  }

  // A click where the mouse is; none while a run is played; none without a pointer.
  {
    log::Capture capture;
    punch->OnPunchPerformed();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "No active pointer found"));
    EXPECT_TRUE(punch->activeRoutines.empty());
  }
  input.AddDevice(DeviceKind::Mouse);
  punch->isEnabled = false;
  punch->OnPunchPerformed();
  EXPECT_TRUE(punch->activeRoutines.empty());
  punch->isEnabled = true;
  punch->OnPunchPerformed();
  EXPECT_EQ(punch->activeRoutines.size(), 1u);
}

}  // namespace
}  // namespace horde
