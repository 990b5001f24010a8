// Every screen seen: the game from its start-up screen, driven through SDL's own
// event queue (keys and touches pushed as SDL events, gamepads as SDL virtual
// joysticks whose buttons SDL turns into controller events), through the main menu,
// its screens, four players joining and choosing, the map choice, a run with its
// level-up, pause, special-tree panels, loss and win. What would take long play
// comes from the game's own operations (a level's essence, a tree's touch, the last
// death, the boss's death) and the development start. Each screen is written as a
// PNG into <build>/screens/ and must be neither blank nor the picture before it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/ui/UiFocus.h"
#include "run/PlayerUISetup.h"
#include "scenes/GameScenes.h"
#include "tests/support/ScreenCheck.h"
#include "world/MapManager.h"

namespace horde {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kHandOverSeconds = 11.7;  // the start-up screen loads the game then
constexpr SDL_TouchID kTouchId = 77;
constexpr double kLootBoxOpening = 7.3;  // the box opens and its reel stops on the reward

class EveryScreenWalkTest : public ScreenTest<> {
 protected:
  EveryScreenWalkTest() : ScreenTest("every-screen") {}
  void SetUp() override {
    if (!OpenWindow(kWidth, kHeight, "horde every screen")) return;
    std::filesystem::create_directories(folder);
    RegisterGameScenes(engine);
    engine.LoadScene(kFirstScene);
  }
  void TearDown() override {
    for (SDL_Joystick* pad : pads) SDL_JoystickClose(pad);
    for (int index = static_cast<int>(pads.size()) - 1; index >= 0; --index) SDL_JoystickDetachVirtual(index);
  }

  // Plays seconds in frames of dt, SDL's queue polled before each.
  void Play(double seconds, double dt = kScreenFrame) {
    for (double t = 0; t < seconds - 1e-9; t += dt) ASSERT_TRUE(backend->Step(dt));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(backend->Step(kScreenFrame));
  }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // A key pressed for a few frames, then let go.
  void Key(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    e.key.state = SDL_PRESSED;
    Push(e);
    Frames(3);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    Push(e);
    Frames(6);
  }
  // A new gamepad plugged in: an SDL virtual joystick of a game controller's shape.
  SDL_Joystick* PlugGamepad() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    EXPECT_NE(pad, nullptr) << SDL_GetError();
    if (pad) pads.push_back(pad);
    Frames(3);  // the controller's added event
    return pad;
  }
  // A button held for a few frames: SDL sends the controller events itself.
  void Button(SDL_Joystick* pad, SDL_GameControllerButton button) {
    ASSERT_NE(pad, nullptr);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, button, 1), 0) << SDL_GetError();
    Frames(3);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, button, 0), 0) << SDL_GetError();
    Frames(6);
  }
  // A finger down and up at a screen point (pixels, y up).
  void Tap(Vec2 at) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = kTouchId;
    e.tfinger.fingerId = 1;
    e.tfinger.x = at.x / static_cast<float>(width);
    e.tfinger.y = 1.0f - at.y / static_cast<float>(height);
    e.tfinger.pressure = 1;
    Push(e);
    Frames(3);
    e.type = SDL_FINGERUP;
    e.tfinger.pressure = 0;
    Push(e);
    Frames(6);
  }
  // The middle of where a widget of that name under a parent of that name was last
  // drawn, as a finger finds it.
  Vec2 CentreOf(const std::string& name, const std::string& parent) {
    for (const UiDrawItem& d : backend->lastUiList().items)
      if (d.object && d.object->name == name && d.object->parent() && d.object->parent()->name == parent)
        return d.screenRect.center();
    ADD_FAILURE() << parent << "/" << name << " is not drawn";
    return {};
  }
  // The screen written to <build>/screens/<n>-<name>.png and looked at.
  void See(const std::string& name) {
    ++seen;
    const std::string stem = (seen < 10 ? "0" : "") + std::to_string(seen) + "-" + name;
    const std::string file = Shoot(stem, folder);
    ExpectSeenAndNew(file, name);
  }
  Vec2 CentreOf(const Object* o) {
    const UiDrawItem* d = o ? backend->lastUiList().Find(o) : nullptr;
    EXPECT_NE(d, nullptr) << (o ? o->name : "none") << " is not drawn";
    return d ? d->screenRect.center() : Vec2{};
  }
  static Object* FindUnder(Object* root, const std::string& name) {
    if (!root) return nullptr;
    for (Object* child : root->children()) {
      if (child->name == name) return child;
      if (Object* found = FindUnder(child, name)) return found;
    }
    return nullptr;
  }
  PlayerUISetup* Player(int n) const {
    return gm->mapManager->playerObjects.at(static_cast<size_t>(n))->GetComponent<PlayerUISetup>();
  }
  // The widget a player's own focus has selected.
  static std::string SelectedBy(const PlayerUISetup& ui) {
    const UiFocus* focus = ui.GetComponent<UiFocus>();
    const Object* o = focus ? focus->selectedObject() : nullptr;
    return o ? o->name : "<none>";
  }
  // The d-pad down, then right, until the player's selection is the named widget.
  void PadTo(SDL_Joystick* pad, const PlayerUISetup& ui, const std::string& name) {
    for (int i = 0; i < 6 && SelectedBy(ui) != name; ++i)
      Button(pad, i < 3 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    ASSERT_EQ(SelectedBy(ui), name);
  }
  // The widget the menus' shared focus has selected.
  std::string Selected() const {
    const UiFocus* focus = gm && gm->globalEventSystem ? gm->globalEventSystem->GetComponent<UiFocus>() : nullptr;
    const Object* o = focus ? focus->selectedObject() : nullptr;
    return o ? o->name : "<none>";
  }
  int32_t State() const { return gm ? gm->currentMenuDisplaying : -1; }

  const std::filesystem::path folder = std::filesystem::path(HORDE_BINARY_DIR) / "screens";
  std::vector<SDL_Joystick*> pads;
  int seen = 0;
};

TEST_F(EveryScreenWalkTest, FromStartUpToWinAndLoss) {
  using namespace menu_state;
  // The start-up screen with its logo and name, then the game it hands over to.
  Play(4.0);
  See("start-up");
  Play(kHandOverSeconds - 4.0 + 1.0);
  ASSERT_NO_FATAL_FAILURE(FindManager());
  ASSERT_EQ(State(), kMainMenu);
  See("main-menu");

  // Options with each of its tabs, the library, the loot box screen with its reward,
  // the advertisement offer and the unlock shop, all from the keyboard, each left with
  // its own button or the back key.
  ASSERT_EQ(Selected(), "Button_Play");
  Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_RETURN);
  ASSERT_EQ(State(), kOptions);
  Play(0.3);
  See("options-general");
  for (const char* tab : {"video", "audio"}) {
    Key(SDL_SCANCODE_RIGHT);
    Key(SDL_SCANCODE_RETURN);
    Play(0.3);
    See(std::string("options-") + tab);
  }
  Key(SDL_SCANCODE_ESCAPE);
  ASSERT_EQ(State(), kMainMenu);
  ASSERT_EQ(Selected(), "Button_Play");
  Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_RETURN);
  ASSERT_EQ(State(), kLibrary);
  Play(0.3);
  See("library");
  Key(SDL_SCANCODE_ESCAPE);
  ASSERT_EQ(State(), kMainMenu);
  Play(0.3);
  ASSERT_EQ(Selected(), "Button_Play");
  Key(SDL_SCANCODE_RIGHT);
  ASSERT_EQ(Selected(), "Button_LootBox");
  Key(SDL_SCANCODE_RETURN);
  ASSERT_EQ(State(), kLootBoxScreen);
  Play(0.3);
  See("loot-box");
  Key(SDL_SCANCODE_RETURN);  // the first launch's box opened
  Play(kLootBoxOpening);
  See("loot-box-reward");
  Key(SDL_SCANCODE_RETURN);
  Play(0.3);
  See("loot-box-notice");
  Key(SDL_SCANCODE_RETURN);
  ASSERT_EQ(State(), kMainMenu);
  ASSERT_EQ(Selected(), "Button_Play");
  Key(SDL_SCANCODE_RIGHT);
  Key(SDL_SCANCODE_DOWN);
  ASSERT_EQ(Selected(), "Button_FreeLootBox");
  Key(SDL_SCANCODE_RETURN);
  Play(0.3);
  See("advertisement-offer");
  Key(SDL_SCANCODE_ESCAPE);
  Play(0.3);
  ASSERT_EQ(Selected(), "Button_Play");
  Key(SDL_SCANCODE_RIGHT);
  Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_DOWN);
  ASSERT_EQ(Selected(), "Button_UnlockShop");
  Key(SDL_SCANCODE_RETURN);
  Play(0.3);
  See("unlock-shop");
  Key(SDL_SCANCODE_ESCAPE);
  Play(0.3);
  ASSERT_EQ(State(), kMainMenu);
  ASSERT_EQ(Selected(), "Button_Play");

  // Play with Enter brings in the keyboard player; two gamepads join with A and
  // Start, a touchscreen with a tap.
  Key(SDL_SCANCODE_RETURN);
  ASSERT_EQ(State(), kChooseCharacter);
  Play(0.5);
  See("animal-choice-one");
  SDL_Joystick* second = PlugGamepad();
  Button(second, SDL_CONTROLLER_BUTTON_A);
  SDL_Joystick* third = PlugGamepad();
  Button(third, SDL_CONTROLLER_BUTTON_START);
  Tap({kWidth * 0.5f, kHeight * 0.5f});
  Play(0.5);
  ASSERT_EQ(gm->GetNumberOfPlayers(), 4);
  See("joined-four");

  // Each picks an animal with its own controls: the keyboard's Enter, a gamepad's A
  // after the d-pad, a tap on a tile.
  Key(SDL_SCANCODE_RETURN);
  Button(second, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  Button(second, SDL_CONTROLLER_BUTTON_A);
  Button(third, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  Button(third, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  Button(third, SDL_CONTROLLER_BUTTON_A);
  Tap(CentreOf("Tile3", "Roster"));
  Play(0.5);
  See("animal-choice-four");

  // The first player's Next, map 1 and Ready start the run.
  Key(SDL_SCANCODE_RETURN);
  ASSERT_EQ(State(), kChooseMap);
  Play(0.3);
  See("map-choice");
  Key(SDL_SCANCODE_RETURN);
  Play(0.3);
  See("map-chosen");
  Key(SDL_SCANCODE_RETURN);
  ASSERT_EQ(State(), kRunStarting);
  Play(4.0, 0.05);
  ASSERT_EQ(State(), kGameplay);
  See("run-four");

  // A while of play, then the essence of a whole level at once, as the orbs bring it
  // after a minute or more: the level-up with a part for each player.
  Play(5.0, 0.05);
  MapManager* map = gm->mapManager.get();
  ASSERT_NE(map, nullptr);
  map->AddXP(map->RequiredXP(map->currentLevel));
  ASSERT_EQ(State(), kLevelUp);
  Play(2.5);
  See("level-up-four");
  // Ready: R then Enter on the keyboard, B then A on a gamepad, a tap on the button.
  Key(SDL_SCANCODE_R);
  Key(SDL_SCANCODE_RETURN);
  for (SDL_Joystick* pad : {second, third}) {
    Button(pad, SDL_CONTROLLER_BUTTON_B);
    Button(pad, SDL_CONTROLLER_BUTTON_A);
  }
  Play(0.3);
  See("level-up-three-ready");
  Tap(CentreOf(Player(3)->MyLevelUpPart()->FindChild("Ready")));
  Play(1.0);
  ASSERT_EQ(State(), kGameplay);

  // Pause with the back key, resume with a gamepad's Start.
  Key(SDL_SCANCODE_ESCAPE);
  ASSERT_EQ(State(), kPause);
  Play(0.3);
  See("pause");
  Button(second, SDL_CONTROLLER_BUTTON_START);
  ASSERT_EQ(State(), kGameplay);
  Play(0.5);

  // The special trees' panels, opened as a character's touch of the tree opens them,
  // one for each player, each left through its back button with that player's own
  // device: the keyboard's arrow and Enter, a gamepad's d-pad and A, a tap.
  PlayerUISetup& p1 = *Player(0);
  PlayerUISetup& p2 = *Player(1);
  PlayerUISetup& p3 = *Player(2);
  PlayerUISetup& p4 = *Player(3);
  gm->SetSlotMachinePanel(0);
  Play(0.8);
  See("slot-machine");
  Key(SDL_SCANCODE_RIGHT);
  Key(SDL_SCANCODE_RETURN);
  Play(0.5);
  EXPECT_FALSE(p1.Panel_SlotMachineButtons->activeInHierarchy());
  ASSERT_EQ(State(), kGameplay);

  gm->SetShopTreePanel(1);
  Play(0.8);
  See("tree-shop");
  PadTo(second, p2, "Back");
  Button(second, SDL_CONTROLLER_BUTTON_A);
  Play(0.5);
  EXPECT_FALSE(p2.Panel_ShopPanel->activeInHierarchy());
  ASSERT_EQ(State(), kGameplay);

  gm->SetBankPanel(2);
  Play(0.8);
  See("bank");
  PadTo(third, p3, "Exit");
  Button(third, SDL_CONTROLLER_BUTTON_A);
  Play(0.5);
  EXPECT_FALSE(p3.Panel_BankPanel->activeInHierarchy());
  ASSERT_EQ(State(), kGameplay);

  p4.OpenShopOwnerOnTreeChat();
  Play(0.8);
  See("chat");
  Tap(CentreOf(p4.Panel_BusinessBeaverChatButtons->FindChild("Reject")));
  Play(0.5);
  EXPECT_FALSE(p4.Panel_BusinessBeaverChatButtons->activeInHierarchy());
  ASSERT_EQ(State(), kGameplay);

  // The loss, as the last player's death brings it.
  gm->SetLosePanel();
  Play(4.0);
  See("lose");

  // A tap on Continue leads back to the main menu. A development run (the --players
  // start) then ends in a win, as the boss's death brings it.
  Tap(CentreOf("ContinueButton", "EndFrame"));
  Play(3.0);
  ASSERT_EQ(State(), kMainMenu);
  ASSERT_TRUE(StartDevelopmentRun(engine, "sheep:keyboard,wolf:gamepad,duck:gamepad,rabbit:touch", 2));
  Play(kDevRunStartSeconds + 1.0, 0.05);
  ASSERT_EQ(State(), kGameplay);
  See("run-map-two");
  gm->SetWinPanel();
  Play(4.0);
  See("win");
}

}  // namespace
}  // namespace horde
