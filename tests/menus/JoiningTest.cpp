// Joining: the play button's device choice, the one registration step, the player
// slots, the join control for players 2 to 4, and leaving the lobby.
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"
#include "scenes/DevStart.h"
#include "tests/menus/LobbyTest.h"

namespace horde {
namespace {

using namespace menu_state;

struct FirstJoinCase {
  const char* name;
  bool gamepad, touch;
  DeviceKind paired;      // the first device of the first player
  const char* inputType;  // its type
  int picture;            // inputTypes_Sprites entry on its slot
};

class FirstJoinTest : public LobbyTest, public ::testing::WithParamInterface<FirstJoinCase> {};

// The play button must take the best device at hand (gamepad, else touchscreen,
// else keyboard), register exactly one player with the type of that device, refuse
// further joining and open the animal choice.
TEST_P(FirstJoinTest, PlayJoinsTheBestDeviceAtHand) {
  const FirstJoinCase c = GetParam();
  devices.AddKeyboard();
  devices.AddMouse();
  if (c.touch) devices.AddTouchscreen();
  if (c.gamepad) devices.AddGamepad("Pad One");
  if (c.gamepad) devices.AddGamepad("Pad Two");
  Load();
  gm->currentMenuDisplaying = kMainMenu;
  gm->PressPlay();

  ASSERT_EQ(map->playerObjects.size(), 1u);
  EXPECT_EQ(map->playerInputTypes, std::vector<std::string>{c.inputType});
  ASSERT_FALSE(InputOf(0)->devices().empty());
  EXPECT_EQ(InputOf(0)->devices().front()->kind(), c.paired);
  if (c.gamepad) {
    EXPECT_EQ(InputOf(0)->devices().front()->name(), "Pad One");
  }
  EXPECT_FALSE(gm->playerInputManager->joiningEnabled());
  EXPECT_TRUE(gm->NewGame_ButtonNext->activeSelf());
  EXPECT_FALSE(gm->Panel_NewGame->activeSelf());
  EXPECT_TRUE(gm->Panel_PlayerChooseChar->activeSelf());
  EXPECT_EQ(gm->currentMenuDisplaying, kChooseCharacter);
  EXPECT_EQ(Player(0)->characterPick, -1);
  EXPECT_TRUE(Player(0)->Panel_PlayerChooseCharacters->activeSelf());
  Object* joinedView = gm->NewGame_PlayersSlot[0]->GetChild(0);
  EXPECT_TRUE(joinedView->activeSelf());
  EXPECT_EQ(joinedView->GetChild(2)->GetComponent<Image>()->sprite, gm->inputTypes_Sprites[static_cast<size_t>(c.picture)]);
  EXPECT_FALSE(gm->NewGame_PlayersSlot[1]->GetChild(0)->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Devices, FirstJoinTest,
                         ::testing::Values(FirstJoinCase{"GamepadPresent", true, true, DeviceKind::Gamepad, "Gamepad", 1},
                                           FirstJoinCase{"TouchOnly", false, true, DeviceKind::Touchscreen, "Other", 2},
                                           FirstJoinCase{"KeyboardOnly", false, false, DeviceKind::Keyboard, "Keyboard", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The panels exist for four players: a fifth join is refused, and the four keep
// numbers equal to their places in both lists.
TEST_F(LobbyTest, FourJoinThenAFifthIsRefused) {
  InputDevice* keyboard = devices.AddKeyboard();
  devices.AddMouse();
  std::vector<InputDevice*> pads;
  for (int i = 0; i < 4; ++i) pads.push_back(devices.AddGamepad());
  Load();
  gm->JoinManually(keyboard);
  for (int i = 0; i < 4; ++i) gm->JoinManually(pads[static_cast<size_t>(i)]);

  ASSERT_EQ(map->playerObjects.size(), 4u);
  EXPECT_EQ(map->playerInputTypes, (std::vector<std::string>{"Keyboard", "Gamepad", "Gamepad", "Gamepad"}));
  for (size_t n = 0; n < 4; ++n) {
    EXPECT_EQ(Player(n)->myPlayerNumber, static_cast<int32_t>(n));
    EXPECT_EQ(map->playerObjects[n]->GetComponent<UiFocus>()->playerIndex, static_cast<int>(n));
    EXPECT_TRUE(gm->NewGame_PlayersSlot[n]->GetChild(0)->activeSelf());
  }
  EXPECT_EQ(PlayerInput::FindFirstPairedToDevice(pads[3]), nullptr);
  EXPECT_FALSE(gm->playerInputManager->joiningEnabled());

  // Only a free device asks to join: the held ones' presses are no refused joins.
  const auto press = [&](InputDevice* pad) {
    devices.PressButton(pad, "start");
    Run(0.1);
    devices.ReleaseButton(pad, "start");
    Run(0.1);
  };
  {
    log::Capture logs;
    for (size_t n = 0; n < 3; ++n) press(pads[n]);
    EXPECT_FALSE(logs.Contains(LogLevel::Warning, "no more can")) << "a held gamepad asked to join";
    press(pads[3]);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "GameManager: 4 players have joined; no more can"));
  }
  EXPECT_EQ(map->playerObjects.size(), 4u);

  // A fifth player object reaching the registration another way is sent away too.
  Object* stray = engine.CreateObject("Stray");
  gm->playerInputContext = stray;
  gm->SetAndroidPlayer("Other");
  Run(kFrame);
  EXPECT_EQ(map->playerObjects.size(), 4u);
  EXPECT_EQ(map->playerInputTypes.size(), 4u);
}

// A player announced by its join and again by the service's notices is one player.
TEST_F(LobbyTest, APlayerIsRegisteredOnceWhateverAnnouncesIt) {
  InputDevice* keyboard = devices.AddKeyboard();
  devices.AddMouse();
  InputDevice* pad = devices.AddGamepad();
  Load();
  gm->JoinManually(keyboard);
  PlayerInput* first = InputOf(0);
  gm->OnPlayerJoinedEvent(*first);
  gm->OnPlayerJoined(*first);
  gm->playerInputContext = &first->object();
  gm->SetAndroidPlayer();
  gm->JoinManually(pad);
  ASSERT_EQ(map->playerObjects.size(), 2u);
  EXPECT_EQ(map->playerInputTypes, (std::vector<std::string>{"Keyboard", "Gamepad"}));
  EXPECT_EQ(Player(1)->myPlayerNumber, 1);
  // A device some player holds joins nobody.
  gm->JoinManually(pad);
  EXPECT_EQ(map->playerObjects.size(), 2u);
}

// A player whose device list is empty still gets an input type, so entry i of both
// lists stays player i.
TEST_F(LobbyTest, APlayerWithoutDevicesIsOther) {
  Load();
  Object* player = engine.CreateObject("Deviceless");
  player->AddComponent<PlayerInput>();
  player->AddComponent<PlayerUISetup>();
  Run(kFrame);
  ASSERT_TRUE(player->GetComponent<PlayerInput>()->devices().empty());
  gm->playerInputContext = player;
  gm->SetAndroidPlayer();
  EXPECT_EQ(map->playerInputTypes, std::vector<std::string>{"Other"});
  EXPECT_EQ(map->playerObjects.size(), map->playerInputTypes.size());
  EXPECT_EQ(map->GetNumberOfPlayers(), gm->GetNumberOfPlayers());
}

// Leaving the lobby must remove every player: the objects destroyed, both lists
// empty, the slots empty, joining refused.
TEST_F(LobbyTest, LeavingTheLobbyDestroysThePlayers) {
  InputDevice* keyboard = devices.AddKeyboard();
  devices.AddMouse();
  InputDevice* pad = devices.AddGamepad();
  Load();
  JoinAndOpenGrids({keyboard, pad});
  ASSERT_EQ(map->playerObjects.size(), 2u);
  std::vector<Handle<Object>> objects = map->playerObjects;
  gm->OnCancel();  // the back key in the animal choice
  Run(kFrame);
  for (const Handle<Object>& o : objects) EXPECT_FALSE(o);
  EXPECT_TRUE(map->playerObjects.empty());
  EXPECT_TRUE(map->playerInputTypes.empty());
  EXPECT_FALSE(gm->playerInputManager->joiningEnabled());
  EXPECT_FALSE(gm->NewGame_ButtonNext->activeSelf());
  EXPECT_FALSE(gm->Panel_PlayerChooseChar->activeSelf());
  for (const Handle<Object>& slot : gm->NewGame_PlayersSlot) {
    EXPECT_FALSE(slot->GetChild(0)->activeSelf());
    EXPECT_TRUE(slot->GetChild(1)->activeSelf());
  }
  // Back at the main menu, its buttons showing.
  Run(0.5);
  EXPECT_EQ(gm->currentMenuDisplaying, kMainMenu);
  EXPECT_FALSE(gm->Panel_NewGame->activeSelf());
  EXPECT_TRUE(gm->Buttons_MainMenu->activeSelf());
  EXPECT_EQ(PlayerInput::FindFirstPairedToDevice(pad), nullptr);
}

// The development start joins through the same registration as the lobby: input
// types from the devices, numbers by place, joining refused, and the map choice's
// run start.
TEST_F(LobbyTest, TheDevelopmentStartRegistersLikeTheLobby) {
  Load();
  ASSERT_TRUE(StartDevelopmentRun(engine, "sheep:keyboard,wolf:gamepad,duck:joystick,pig:touch", 1));
  EXPECT_EQ(map->playerInputTypes, (std::vector<std::string>{"Keyboard", "Gamepad", "Other", "Other"}));
  for (size_t n = 0; n < 4; ++n) EXPECT_EQ(Player(n)->myPlayerNumber, static_cast<int32_t>(n));
  EXPECT_FALSE(gm->playerInputManager->joiningEnabled());
  EXPECT_FALSE(gm->Panel_NewGame->activeSelf());
  EXPECT_EQ(gm->currentMenuDisplaying, kRunStarting);
  Run(kDevRunStartSeconds);
  EXPECT_EQ(gm->currentMenuDisplaying, kGameplay);
  for (size_t n = 0; n < 4; ++n) EXPECT_NE(Player(n)->MyCharacter.get(), nullptr) << n;
}

struct JoinPressCase {
  const char* name;
  int32_t state;
  bool freePad;  // pressed on a gamepad no player holds (else the first player's)
  size_t players;
};

class JoinControlTest : public LobbyTest, public ::testing::WithParamInterface<JoinPressCase> {};

// Players 2 to 4 join by pressing submit on their own device, on the joining
// screen and in the animal choice only; a held device joins nobody.
TEST_P(JoinControlTest, SubmitOnAFreeDeviceJoins) {
  const JoinPressCase c = GetParam();
  InputDevice* first = devices.AddGamepad();
  InputDevice* second = devices.AddGamepad();
  Load();
  // The first player by its own press on the joining screen.
  devices.PressButton(first, "buttonSouth");
  Run(0.1);
  devices.ReleaseButton(first, "buttonSouth");
  Run(0.1);
  ASSERT_EQ(map->playerObjects.size(), 1u);
  if (c.state == kChooseCharacter) gm->PressNextToPlayerChooseChars();
  if (c.state == kChooseMap) {
    gm->PressNextToPlayerChooseChars();
    Player(0)->PressThisButton(0);
    gm->PressNextFromChooseCharacters();
  }
  ASSERT_EQ(gm->currentMenuDisplaying, c.state);
  InputDevice* pressed = c.freePad ? second : first;
  devices.PressButton(pressed, "start");
  Run(0.1);
  devices.ReleaseButton(pressed, "start");
  Run(0.1);
  EXPECT_EQ(map->playerObjects.size(), c.players);
  if (c.players == 2) {
    EXPECT_EQ(InputOf(1)->devices().front(), second);
    EXPECT_FALSE(gm->playerInputManager->joiningEnabled());
  }
  if (c.players == 2 && c.state == kChooseCharacter) {
    // A late joiner gets its grid, and the first player waits for its pick.
    EXPECT_TRUE(Player(1)->Panel_PlayerChooseCharacters->activeSelf());
    EXPECT_EQ(Player(1)->characterPick, -1);
  }
}

struct JoinDeviceCase {
  const char* name;
  DeviceKind kind;
  const char* inputType;
};

class JoinDeviceTest : public LobbyTest, public ::testing::WithParamInterface<JoinDeviceCase> {};

// The keyboard's Enter, a gamepad's A and a tap on the touchscreen each bring in a
// player on that device, typed by it.
TEST_P(JoinDeviceTest, EachKindOfDeviceJoinsItsOwnPlayer) {
  const JoinDeviceCase c = GetParam();
  InputDevice* device = input.AddDevice(c.kind);
  if (c.kind == DeviceKind::Keyboard) devices.AddMouse();
  Load();
  if (c.kind == DeviceKind::Keyboard) devices.PressKey(device, "enter");
  if (c.kind == DeviceKind::Gamepad) devices.PressButton(device, "buttonSouth");
  if (c.kind == DeviceKind::Touchscreen) devices.TouchBegin(device, 0, {300, 300});
  Run(0.1);
  if (c.kind == DeviceKind::Keyboard) devices.ReleaseKey(device, "enter");
  if (c.kind == DeviceKind::Gamepad) devices.ReleaseButton(device, "buttonSouth");
  if (c.kind == DeviceKind::Touchscreen) devices.TouchEnd(device, 0, {300, 300});
  Run(0.1);
  ASSERT_EQ(map->playerObjects.size(), 1u);
  EXPECT_EQ(InputOf(0)->devices().front(), device);
  EXPECT_EQ(map->playerInputTypes, std::vector<std::string>{c.inputType});
  // The joining press did not go on to press the joining screen's Next.
  EXPECT_EQ(gm->currentMenuDisplaying, kNewGame);
}

// A touch player taps its way on: join, the joining screen's Next, then an animal.
TEST_F(LobbyTest, ATouchPlayerTapsThroughTheLobby) {
  InputDevice* screen = devices.AddTouchscreen();
  Load();
  auto tap = [&](Vec2 at) {
    devices.TouchBegin(screen, 0, at);
    Run(0.1);
    devices.TouchEnd(screen, 0, at);
    Run(0.2);
  };
  auto centre = [](Object* o) { return o->GetComponent<RectTransform>()->screenRect().center(); };
  tap({300, 300});
  ASSERT_EQ(map->playerObjects.size(), 1u);
  tap(centre(gm->NewGame_ButtonNext.get()));
  ASSERT_EQ(gm->currentMenuDisplaying, kChooseCharacter);
  tap(centre(Player(0)->Panel_PlayerChooseCharactersContent->GetChild(2)));
  EXPECT_EQ(Player(0)->characterPick, GameManager::CharIdAtPosition(2));
  EXPECT_EQ(map->playerObjects.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, JoinDeviceTest,
                         ::testing::Values(JoinDeviceCase{"Keyboard", DeviceKind::Keyboard, "Keyboard"},
                                           JoinDeviceCase{"Gamepad", DeviceKind::Gamepad, "Gamepad"},
                                           JoinDeviceCase{"Touchscreen", DeviceKind::Touchscreen, "Other"}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Presses, JoinControlTest,
                         ::testing::Values(JoinPressCase{"JoiningScreen", kNewGame, true, 2},
                                           JoinPressCase{"AnimalChoice", kChooseCharacter, true, 2},
                                           JoinPressCase{"MapChoice", kChooseMap, true, 1},
                                           JoinPressCase{"HeldDevice", kNewGame, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace horde
