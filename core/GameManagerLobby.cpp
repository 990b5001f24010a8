// GameManager: the lobby. Joining with the player slots, the animal choice's shared
// roster and markers, the map choice, and the way back out of each screen.
#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/TextKeys.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PlayerInput.h"
#include "platform/input/PlayerInputManager.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiText.h"
#include "run/PlayerUISetup.h"
#include "world/MapManager.h"

namespace horde {

namespace {

using namespace menu_state;

// Children of a joining slot, and the input-type picture inside its joined view.
constexpr int kSlotJoinedChild = 0, kSlotEmptyChild = 1, kSlotInputPictureChild = 2, kSlotInputCaptionChild = 3;
// inputTypes_Sprites entries.
constexpr int kKeyboardPicture = 0, kGamepadPicture = 1, kOtherPicture = 2;
// The roster on Panel_PlayerChooseChar, and a tile's children.
constexpr int kRosterChild = 2, kTileAnimalChild = 1, kTileLockChild = 2;
// Positions run from 0 to 23. Positions 0 to 4 are open to everyone and 5 to 23 can be locked, so
// the lock checks and the roster's repainting both start at 5.
constexpr int32_t kGridPositions = 24, kFirstLockablePosition = 5, kLastPosition = kGridPositions - 1;
// Grid positions 0 to 6 hold these character ids; later positions their own.
constexpr int32_t kLeadingIds[] = {1, 2, 3, 4, 5, 6, 0};
// Must equal the number of entries in kLeadingIds, because both id conversions use it as the bound
// when they index that table.
constexpr int32_t kLeadingPositions = 7;
// Map buttons' children, and the entries of difficultySprites.
constexpr int kMapPictureChild = 0, kMapEyesChild = 1, kMapWonChild = 2, kLockedMapPicture = 5;
// The map information and winners panels.
constexpr int kMapNameChild = 0, kMapDescChild = 2, kMapEndChild = 4;
constexpr int kBeatTotalChild = 0, kBeatSlotsChild = 1, kBeatPictureChild = 0, kBeatMarkChild = 1;

// An empty handle is skipped quietly, so the screens can switch optional panels without testing
// each one first.
void Show(const Handle<Object>& h, bool on) {
  if (Object* o = h.get()) o->SetActive(on);
}

void Show(Object* o, bool on) {
  if (o) o->SetActive(on);
}

// Passes null through, so lookups can be nested, as in Child(Child(list, i), k), and a missing
// parent simply ends in a null that Show and SetText ignore.
Object* Child(Object* o, int i) { return o ? o->GetChild(i) : nullptr; }

void SetText(Object* o, const std::string& text) {
  if (Text* t = o ? o->GetComponent<Text>() : nullptr) t->SetText(text);
}

// Null means either that the player object is gone or that it carries no PlayerUISetup. Callers
// treat both cases alike and must test the result.
PlayerUISetup* ControllerOf(const Handle<Object>& player) {
  return player ? player->GetComponent<PlayerUISetup>() : nullptr;
}

PlayerInput* InputOf(Object* player) { return player ? player->GetComponentInChildren<PlayerInput>(true) : nullptr; }

UiFocus* FocusOf(const Handle<Object>& player) { return player ? player->GetComponent<UiFocus>() : nullptr; }

Selectable* SelectableOf(Object* o) { return o ? o->GetComponent<Selectable>() : nullptr; }

}  // namespace

// --- joining ------------------------------------------------------------------------

void GameManager::PressPlay() {
  PlaySound("soundClick");
  Show(Buttons_MainMenu, false);
  Show(Show_LootBox, false);
  // The play button brings in the first player only; a lobby that has one goes on with it.
  if (GetNumberOfPlayers() == 0) {
    if (PlayerInputManager* joins = playerInputManager.get()) joins->EnableJoining();
    // The one who pressed Play comes first, on what it pressed with: a gamepad lying
    // by must not take that player's place, and it joins by its own press later.
    if (InputDevice* presser = MenuPressDevice()) JoinPaired(presser);
    else if (FindConnectedGamepad()) JoinManually_Gamepad();
    else JoinManually_TouchOrKeyboard();
    // A join that gave no player must not leave joining allowed.
    if (PlayerInputManager* joins = playerInputManager.get()) joins->DisableJoining();
  }
  // Reached with or without a player in the lobby. A failed join still opens this screen, with no
  // grid on it until someone joins.
  Show(Panel_PlayerChooseChar, true);
  Show(Panel_NewGame, false);
  // Has to be set before the next call, which ends in ScopeLobbyFocus, and that chooses each
  // player's focus root from this state.
  currentMenuDisplaying = kChooseCharacter;
  DisplayPlayersChooseCharacters();
}

// Takes the first gamepad in the input system's device order, or null if there is none. The loop
// runs on past the first match only to count the others for the log.
InputDevice* GameManager::FindConnectedGamepad() {
  InputDevice* first = nullptr;
  int count = 0;
  for (InputDevice* d : InputSystem::Current().devices())
    if (d->kind() == DeviceKind::Gamepad) {
      if (!first) first = d;
      ++count;
    }
  if (first) log::Message("Found {0} gamepad(s). Using: {1}", count, first->name());
  return first;
}

// Looks the gamepad up again instead of relying on the caller's check, so it also works when
// called directly, and falls back to touch or keyboard when none is found.
void GameManager::JoinManually_Gamepad() {
  InputDevice* gamepad = FindConnectedGamepad();
  if (!gamepad) {
    log::Message("No Gamepad connected. Falling back to Touch/Keyboard.");
    JoinManually_TouchOrKeyboard();
    return;
  }
  log::Message("Joining player with Gamepad: {}", gamepad->name());
  JoinPaired(gamepad);
}

// A touchscreen wins over a keyboard when both exist. With neither, the device stays null and the
// join is still asked for without a particular device.
void GameManager::JoinManually_TouchOrKeyboard() {
  InputSystem& input = InputSystem::Current();
  InputDevice* device = input.current(DeviceKind::Touchscreen);
  if (!device) device = input.current(DeviceKind::Keyboard);
  JoinPaired(device);
}

// Joins a player on the given device and registers it through playerInputContext, which
// SetAndroidPlayer reads, so it has to be assigned first. If the service is absent or gives no
// player, nothing changes and the caller has to close joining.
void GameManager::JoinPaired(InputDevice* device) {
  PlayerInputManager* joins = playerInputManager.get();
  if (PlayerInput* player = joins ? joins->JoinPlayer(-1, {}, device) : nullptr) {
    playerInputContext = &player->object();
    SetAndroidPlayer();
  }
}

// Finds the device behind the latest menu press through the global event system's focus. Null
// means that there is no such focus or that it knows no device; PressPlay then picks a device by
// itself.
InputDevice* GameManager::MenuPressDevice() const {
  const Object* events = globalEventSystem.get();
  const UiFocus* focus = events ? events->GetComponent<UiFocus>() : nullptr;
  InputDevice* device = focus ? focus->pressDevice() : nullptr;
  // A mouse is the keyboard player's pointer: that player plays on its keyboard.
  if (device && device->kind() == DeviceKind::Mouse)
    if (InputDevice* keyboard = InputSystem::Current().current(DeviceKind::Keyboard)) return keyboard;
  // A mouse is returned as it is when no keyboard is present; InputTypeOfDevices counts both as
  // "Keyboard".
  return device;
}

// The join for a later player, asked for by a device. Unlike JoinPaired it checks for a device
// already in use and for a full lobby, opens joining when needed and closes it again if the join
// fails. After a successful join, RegisterPlayer closes it.
void GameManager::JoinManually(InputDevice* device) {
  PlayerInputManager* joins = playerInputManager.get();
  if (!joins) {
    log::Error("GameManager: the scene has no player-join service; no player joined");
    return;
  }
  // A device that has its player is already in: only a free one asks to join.
  if (device && PlayerInput::FindFirstPairedToDevice(device)) return;
  if (GetNumberOfPlayers() >= kMaxLobbyPlayers) {
    log::Warning("GameManager: {} players have joined; no more can", kMaxLobbyPlayers);
    return;
  }
  if (!joins->joiningEnabled()) joins->EnableJoining();
  PlayerInput* player = joins->JoinPlayer(-1, {}, device);
  if (!player) {
    log::Error("GameManager: the join gave no player");
    joins->DisableJoining();
    return;
  }
  log::Message("Player joined manually: {}", player->object().name);
  playerInputContext = &player->object();
  SetAndroidPlayer();
}

// Only the first device decides, so a player paired with a mouse and a keyboard, in either order,
// is "Keyboard". RefreshPlayersJoinedPanel compares these exact words to choose the picture, so
// change them in both places.
std::string GameManager::InputTypeOfDevices(const std::vector<InputDevice*>& devices) {
  if (devices.empty() || !devices.front()) return "Other";
  switch (devices.front()->kind()) {
    case DeviceKind::Keyboard:
    case DeviceKind::Mouse: return "Keyboard";
    case DeviceKind::Gamepad: return "Gamepad";
    default: return "Other";
  }
}

// Registers whatever playerInputContext holds and reads the input type from its devices. A player
// without a PlayerInput passes an empty list and is registered as "Other".
void GameManager::SetAndroidPlayer() {
  Object* player = playerInputContext.get();
  PlayerInput* input = InputOf(player);
  RegisterPlayer(player, InputTypeOfDevices(input ? input->devices() : std::vector<InputDevice*>{}));
}

// Same registration, but the caller names the input type instead of having it read from the
// devices.
void GameManager::SetAndroidPlayer(std::string inputType) { RegisterPlayer(playerInputContext.get(), std::move(inputType)); }

// Registers the announced player directly and leaves playerInputContext alone, whereas
// OnPlayerJoined stores the player there first.
void GameManager::OnPlayerJoinedEvent(PlayerInput& player) {
  RegisterPlayer(&player.object(), InputTypeOfDevices(player.devices()));
}

void GameManager::OnPlayerJoined(PlayerInput& player) {
  playerInputContext = &player.object();
  SetAndroidPlayer();
}

// The one place where players enter the lobby lists; all the join paths end here. Returns true
// only if the player was added. A repeated notice, a missing run director or a full lobby gives
// false, and in the full case the new object is destroyed as well.
bool GameManager::RegisterPlayer(Object* player, std::string inputType) {
  MapManager* map = mapManager.get();
  if (!map || !player) {
    log::Warning("GameManager: a player joined without a run director or a player object");
    return false;
  }
  // A join announced twice (by its join call and by the service's notice) counts once.
  const bool known = std::any_of(map->playerObjects.begin(), map->playerObjects.end(),
                                 [&](const Handle<Object>& h) { return h.get() == player; });
  if (known) {
    log::Warning("GameManager: '{}' is registered already", player->name);
    return false;
  }
  // The limit is checked after the duplicate test, so a second notice for the fourth player is
  // ignored instead of destroying a player who is already in.
  if (GetNumberOfPlayers() >= kMaxLobbyPlayers) {
    log::Warning("GameManager: {} players have joined; '{}' is sent away", kMaxLobbyPlayers, player->name);
    engine().Destroy(player);
    if (PlayerInputManager* joins = playerInputManager.get()) joins->DisableJoining();
    return false;
  }
  log::Message("Player Joined: {}", player->name);
  // Read before the push, so it is the zero-based number of the newcomer: with two players already
  // in, the third gets 2. The loop further down also uses it to visit only the earlier players.
  const int32_t number = GetNumberOfPlayers();
  map->playerObjects.push_back(player);
  // Entry i of both lists is player number i, always.
  map->playerInputTypes.push_back(std::move(inputType));
  if (auto* ui = player->GetComponent<PlayerUISetup>()) ui->myPlayerNumber = number;
  if (auto* focus = player->GetComponent<UiFocus>()) focus->playerIndex = number;
  // The routine is given a handle and looks the player up again after its wait, since the player
  // may be destroyed within that frame.
  StartRoutine(EnablePlayerMenuInput(player));
  log::Message("Total Players: {}", map->playerObjects.size());
  RefreshPlayersJoinedPanel();
  Show(NewGame_ButtonNext, true);
  if (PlayerInputManager* joins = playerInputManager.get()) joins->DisableJoining();

  // A player joining while the grids are open gets a grid of its own; the others'
  // marks and sheets follow the new number of players.
  if (currentMenuDisplaying == kChooseCharacter) {
    // Pick -1 means nothing chosen yet. While any player has it, CheckForNextGameAfterCharPick and
    // PressNextFromChooseCharacters both refuse to go on.
    if (auto* ui = player->GetComponent<PlayerUISetup>()) {
      ui->EnablePlayerChooseCharacters();
      ui->characterPick = -1;
    }
    for (int32_t n = 0; n < number; ++n)
      if (PlayerUISetup* other = ControllerOf(map->playerObjects[static_cast<size_t>(n)])) {
        // Panels are placed again first, then the existing pick is pressed again on the new
        // layout. The pick is a character id while the button wants a grid position, hence the
        // conversion: id 0 is pressed at position 6.
        other->PlaceLobbyPanels();
        if (other->characterPick >= 0) other->PressThisButton(PositionOfCharId(other->characterPick));
        // Comes after the repeated press, so the first player's next button ends up hidden
        // whatever that press did. The newcomer has not chosen yet, so the lobby may not go on.
        if (n == 0) Show(other->CharacterChoosen_ButtonNext, false);
      }
  }
  ScopeLobbyFocus();
  return true;
}

// Turns on the player's "UI" action map one frame after registration. Each lookup is checked, so a
// player destroyed meanwhile or without that map is left alone.
Routine GameManager::EnablePlayerMenuInput(Handle<Object> player) {
  // A frame later: the press that made the player must not also press its first button.
  co_await NextFrame();
  if (PlayerInput* input = InputOf(player.get()))
    if (InputActionAsset* actions = input->actions())
      if (InputActionMap* ui = actions->FindActionMap("UI")) ui->Enable();
}

// Fills one slot per joined player, from slot 0 up. It never empties a slot, so
// ResetPlayersJoinedPanel has to run when players leave. The smaller of the two sizes is the
// bound, in case the scene has fewer slots than players.
void GameManager::RefreshPlayersJoinedPanel() {
  MapManager* map = mapManager.get();
  if (!map) return;
  const size_t joined = std::min(map->playerObjects.size(), NewGame_PlayersSlot.size());
  for (size_t i = 0; i < joined; ++i) {
    Object* slot = NewGame_PlayersSlot[i].get();
    Object* view = Child(slot, kSlotJoinedChild);
    Show(view, true);
    Show(Child(slot, kSlotEmptyChild), false);
    const std::string& type = i < map->playerInputTypes.size() ? map->playerInputTypes[i] : std::string{};
    const int picture = type == "Keyboard" ? kKeyboardPicture : type == "Gamepad" ? kGamepadPicture : kOtherPicture;
    if (Image* image = Child(view, kSlotInputPictureChild) ? Child(view, kSlotInputPictureChild)->GetComponent<Image>() : nullptr)
      if (picture < static_cast<int>(inputTypes_Sprites.size())) image->sprite = inputTypes_Sprites[static_cast<size_t>(picture)];
    // The picture's caption says the same in words.
    constexpr TextKey kCaptions[] = {TextKey::kDeviceKeyboard, TextKey::kDeviceGamepad, TextKey::kDeviceOther};
    // The captions are indexed by the same number as the picture, so their order must follow
    // kKeyboardPicture, kGamepadPicture and kOtherPicture.
    SetText(Child(view, kSlotInputCaptionChild), Translate(kCaptions[picture]));
  }
}

void GameManager::ResetPlayersJoinedPanel() {
  for (const Handle<Object>& slot : NewGame_PlayersSlot) {
    Show(Child(slot.get(), kSlotJoinedChild), false);
    Show(Child(slot.get(), kSlotEmptyChild), true);
  }
}

// Destroys all joined players and empties both lists together, which keeps their entries matched
// for the next lobby. The slots on the joining panel are not touched; PressBackOnPlay resets them
// right after.
void GameManager::ResetPlayers() {
  log::Message("Resetting all players...");
  if (MapManager* map = mapManager.get()) {
    for (const Handle<Object>& player : map->playerObjects) {
      Object* o = player.get();
      if (!o) continue;
      // Input is switched off before the object is handed over for destruction, so the player
      // stops acting on presses from here on.
      if (PlayerInput* input = InputOf(o)) input->DeactivateInput();
      engine().Destroy(o);
    }
    map->playerObjects.clear();
    map->playerInputTypes.clear();
  }
  if (PlayerInputManager* joins = playerInputManager.get()) joins->DisableJoining();
  Show(NewGame_ButtonNext, false);
  log::Message("All players have been reset.");
}

// Does nothing unless the joining screen is open and has at least one player, so a repeated press
// cannot open the animal choice twice.
void GameManager::PressNextToPlayerChooseChars() {
  if (currentMenuDisplaying != kNewGame || GetNumberOfPlayers() == 0) return;
  PlaySound("soundClick");
  Show(Panel_PlayerChooseChar, true);
  Show(Panel_NewGame, false);
  if (PlayerInputManager* joins = playerInputManager.get()) joins->DisableJoining();
  currentMenuDisplaying = kChooseCharacter;
  DisplayPlayersChooseCharacters();
}

// Opens every player's grid and clears every pick. Coming back from the map choice passes through
// here too, so all players have to choose again before the lobby can go on.
void GameManager::DisplayPlayersChooseCharacters() {
  RefreshCharacterToBeUsed();
  if (MapManager* map = mapManager.get())
    for (const Handle<Object>& player : map->playerObjects)
      if (PlayerUISetup* ui = ControllerOf(player)) {
        ui->EnablePlayerChooseCharacters();
        ui->characterPick = -1;
      }
  ScopeLobbyFocus();
}

// Counts list entries, not living objects: an entry whose object is gone still counts until
// ResetPlayers clears the list. Without a run director the answer is 0.
int32_t GameManager::GetNumberOfPlayers() const {
  const MapManager* map = mapManager.get();
  return map ? static_cast<int32_t>(map->playerObjects.size()) : 0;
}

// Works from the main menu only. The slots are emptied before the panel is shown, so nothing from
// an earlier lobby appears on it.
void GameManager::OpenJoiningScreen() {
  if (currentMenuDisplaying != kMainMenu) return;
  Show(IntroPanel, false);
  Show(Buttons_MainMenu, false);
  Show(Show_Gems, false);
  Show(Show_LootBox, false);
  ResetPlayersJoinedPanel();
  Show(Panel_NewGame, true);
  currentMenuDisplaying = kNewGame;
}

// Points each player's focus at the part of the interface it may use on the current screen. It
// reads currentMenuDisplaying, so call it after that has been changed, and again whenever a player
// joins, because a newcomer has no scope yet.
void GameManager::ScopeLobbyFocus() {
  MapManager* map = mapManager.get();
  if (!map) return;
  for (size_t i = 0; i < map->playerObjects.size(); ++i) {
    UiFocus* focus = FocusOf(map->playerObjects[i]);
    PlayerUISetup* ui = ControllerOf(map->playerObjects[i]);
    if (!focus) continue;
    switch (currentMenuDisplaying) {
      case kNewGame:
        focus->root = Panel_NewGame;
        focus->firstSelected = SelectableOf(NewGame_ButtonNext.get());
        focus->SetSelected(SelectableOf(NewGame_ButtonNext.get()));
        break;
      case kChooseCharacter:
        // Each player reaches its own grid only: the grids lie over one another.
        focus->root = ui ? ui->Panel_PlayerChooseCharacters : Handle<Object>{};
        break;
      case kChooseMap:
        // Player 0 alone chooses the map and starts on the first map button. The others are kept
        // on their own grid panel with nothing selected, so their presses do not reach the map
        // buttons.
        if (i == 0) {
          focus->root = Panel_ChooseMap;
          Selectable* first = SelectableOf(Child(Panel_MapsToChooseList.get(), 0));
          focus->firstSelected = first;
          focus->SetSelected(first);
        } else {
          focus->root = ui ? ui->Panel_PlayerChooseCharacters : Handle<Object>{};
          focus->SetSelected(nullptr);
        }
        break;
      default:
        // On every other screen the scope is lifted: no root, no first choice and no selection.
        focus->root = Handle<Object>{};
        focus->firstSelected = Handle<Selectable>{};
        focus->SetSelected(nullptr);
        break;
    }
  }
}

// --- animal choice ---------------------------------------------------------------------

int32_t GameManager::CharIdAtPosition(int32_t position) {
  // Only the first seven positions are reordered: position 0 gives id 1, position 6 gives id 0 and
  // position 7 gives 7. The range test also keeps a negative position out of the table, returning
  // it unchanged.
  return position >= 0 && position < kLeadingPositions ? kLeadingIds[position] : position;
}

// The reverse of CharIdAtPosition: id 6 is found at position 5 and id 0 at position 6. Ids from 7
// up are not in the table and are their own position.
int32_t GameManager::PositionOfCharId(int32_t charId) {
  for (int32_t p = 0; p < kLeadingPositions; ++p)
    if (kLeadingIds[p] == charId) return p;
  return charId;
}

// Takes a grid position, not a character id. Positions 0 to 4 are playable without a lookup; from
// 5 to 23 the unlock is asked by id, so position 6 asks about character 0.
bool GameManager::IsPositionPlayable(int32_t position) const {
  if (position < kFirstLockablePosition || position > kLastPosition) return true;
  return IsCharacterUnlocked(CharIdAtPosition(position));
}

// Repaints the shared roster from the unlock state: tile colour, animal colour and lock mark.
// Tiles before position 5 are never locked and keep their look from the scene. A tile lacking a
// picture is logged and skipped, and the rest are still done.
void GameManager::RefreshCharacterToBeUsed() {
  Object* roster = Child(Panel_PlayerChooseChar.get(), kRosterChild);
  for (int32_t p = kFirstLockablePosition; p <= kLastPosition; ++p) {
    Object* tile = Child(roster, p);
    Image* tileImage = tile ? tile->GetComponent<Image>() : nullptr;
    Object* animal = Child(tile, kTileAnimalChild);
    Image* animalImage = animal ? animal->GetComponent<Image>() : nullptr;
    if (!tileImage || !animalImage) {
      log::Warning("GameManager: the roster tile at position {} has no pictures", p);
      continue;
    }
    const bool playable = IsPositionPlayable(p);
    tileImage->color = playable ? unlockedColor : lockedColor;
    animalImage->color = playable ? CharUnlockedColor : CharLockedColor;
    Show(Child(tile, kTileLockChild), !playable);
  }
}

// Gives each player the marker frame that lets players on the same entry be told apart. With four
// players on 7, 7, 2, 7 the result is 3, 4, 0, 5: the three on entry 7 take the group frames in
// player order and the lone one takes 0. Entries past the number of players stay 0.
std::array<int32_t, GameManager::kMaxLobbyPlayers> GameManager::SharedPickFrames(
    const std::array<int32_t, kMaxLobbyPlayers>& cursors, int32_t players) {
  // k players on one entry show frame 0 alone, 1-2 as a pair, 3-5 or 3-6 as a group.
  constexpr int32_t kFirstFrameOfGroup[kMaxLobbyPlayers + 1] = {0, 0, 1, 3, 3};
  std::array<int32_t, kMaxLobbyPlayers> frames{};
  // Keeps the loops inside the four-entry array, and with that "same" between 1 and 4, which is
  // all kFirstFrameOfGroup covers.
  const int32_t n = std::clamp(players, 0, kMaxLobbyPlayers);
  for (int32_t i = 0; i < n; ++i) {
    int32_t same = 0, before = 0;
    for (int32_t j = 0; j < n; ++j)
      if (cursors[static_cast<size_t>(j)] == cursors[static_cast<size_t>(i)]) {
        ++same;
        if (j < i) ++before;
      }
    frames[static_cast<size_t>(i)] = same == 1 ? 0 : kFirstFrameOfGroup[same] + before;
  }
  return frames;
}

// Redraws every player's marker, not just that of the one who moved, because one move can turn a
// lone marker into a pair or a pair into a group. A frame without a sprite leaves that marker as
// it was.
void GameManager::RefreshAnimalSelections() {
  MapManager* map = mapManager.get();
  const int32_t n = std::min(GetNumberOfPlayers(), kMaxLobbyPlayers);
  if (!map || n == 0) return;
  const std::array<int32_t, kMaxLobbyPlayers> cursors{P1_charSel, P2_charSel, P3_charSel, P4_charSel};
  const auto frames = SharedPickFrames(cursors, n);
  for (int32_t i = 0; i < n; ++i) {
    PlayerUISetup* ui = ControllerOf(map->playerObjects[static_cast<size_t>(i)]);
    const auto frame = static_cast<size_t>(frames[static_cast<size_t>(i)]);
    if (ui && frame < selectionOfStuffSprites.size()) ui->SetSelectedAnimalButton(selectionOfStuffSprites[frame]);
  }
}

// Shows the first player's next button once every player has a pick. One missing pick, or a player
// without its controller, ends the check without hiding a button that is already visible.
void GameManager::CheckForNextGameAfterCharPick() {
  MapManager* map = mapManager.get();
  if (!map || map->playerObjects.empty()) return;
  for (const Handle<Object>& player : map->playerObjects) {
    PlayerUISetup* ui = ControllerOf(player);
    if (!ui || ui->characterPick == -1) return;
  }
  // Cannot be null here: the loop above has already returned if any player, the first included,
  // had no controller.
  PlayerUISetup* first = ControllerOf(map->playerObjects.front());
  Show(first->CharacterChoosen_ButtonNext, true);
  // The first player goes on with one more press.
  if (UiFocus* focus = FocusOf(map->playerObjects.front()))
    focus->SetSelected(SelectableOf(first->CharacterChoosen_ButtonNext.get()));
}

// Checks the screen and all the picks again rather than trusting that the button was visible,
// since a player may have joined or changed its pick after it was shown.
void GameManager::PressNextFromChooseCharacters() {
  MapManager* map = mapManager.get();
  if (currentMenuDisplaying != kChooseCharacter || !map || map->playerObjects.empty()) return;
  for (const Handle<Object>& player : map->playerObjects)
    if (PlayerUISetup* ui = ControllerOf(player); !ui || ui->characterPick == -1) return;
  PlaySound("soundClick");
  Show(Panel_PlayerChooseChar, false);
  Show(Panel_ChooseMap, true);
  // No map is chosen yet on arrival: RefreshChooseMaps sets currentMapChoose to 0 below, and the
  // ready button has to agree with that.
  Show(Panel_ChooseMapReadyButton, false);
  if (PlayerInputManager* joins = playerInputManager.get()) joins->DisableJoining();
  currentMenuDisplaying = kChooseMap;
  for (const Handle<Object>& player : map->playerObjects)
    if (PlayerUISetup* ui = ControllerOf(player)) ui->DisablePlayerChooseCharacters();
  RefreshChooseMaps();
  ScopeLobbyFocus();
}

void GameManager::RefreshGemsAndLoot() {
  if (Object* gems = Show_Gems.get())
    if (Text* t = gems->GetComponentInChildren<Text>(true)) t->SetText(std::to_string(totalGems));
  if (Object* boxes = Show_LootBox.get())
    if (Text* t = boxes->GetComponentInChildren<Text>(true)) t->SetText(std::to_string(totalLootBox));
}

// --- map choice ------------------------------------------------------------------------

bool GameManager::IsMapPlayable(int32_t map) const {
  // Maps are numbered from 1 while the unlock flags start at 0, so map 3 reads entry 2. Map 0,
  // which stands for no choice, fails the range test before the array is touched.
  return map >= 1 && map <= kMapCount && hasUnlockChapter[static_cast<size_t>(map - 1)];
}

// Prepares the whole map screen and drops any earlier choice. Map 1 has its won mark refreshed,
// but its picture and eyes are left as the scene has them, because the first loop starts at map 2.
void GameManager::RefreshChooseMaps() {
  Show(Show_Gems, false);
  currentMapChoose = 0;
  Object* list = Panel_MapsToChooseList.get();
  for (int32_t map = 2; map <= kMapCount; ++map) {
    Object* button = Child(list, map - 1);
    const bool playable = IsMapPlayable(map);
    // An unlocked map 3 uses sprite 2, and any locked map uses the shared entry 5.
    const size_t picture = playable ? static_cast<size_t>(map - 1) : static_cast<size_t>(kLockedMapPicture);
    if (Image* image = Child(button, kMapPictureChild) ? Child(button, kMapPictureChild)->GetComponent<Image>() : nullptr)
      if (picture < difficultySprites.size()) image->sprite = difficultySprites[picture];
    Show(Child(button, kMapEyesChild), playable);
  }
  for (int32_t map = 1; map <= kMapCount; ++map) {
    const std::vector<int32_t>& wins = charsBeatMap[static_cast<size_t>(map - 1)];
    const bool won = std::any_of(wins.begin(), wins.end(), [](int32_t c) { return c > 0; });
    Show(Child(Child(list, map - 1), kMapWonChild), won);
  }
  // Only the information shown starts at map 1. The choice itself stays 0 until PressThisMap
  // accepts a map.
  SetMapSelection(1);
}

// Shows a map's texts and winners without choosing it, so locked maps can be looked at too; these
// get the second description instead of the first. A number out of range leaves the panel as it
// was.
void GameManager::SetMapSelection(int32_t map) {
  if (map < 1 || map > kMapCount) return;
  Object* info = Panel_MapInfo.get();
  SetText(Child(info, kMapNameChild), Translate(MapTextKey(map, MapText::Name)));
  SetText(Child(info, kMapDescChild), Translate(MapTextKey(map, IsMapPlayable(map) ? MapText::Desc1 : MapText::Desc2)));
  SetText(Child(info, kMapEndChild), Translate(MapTextKey(map, MapText::End)));
  currentDisplayingMapInfo = map;
  RefreshCharacterThatCompleted(map);
  if (info) {
    // The panel fits its new texts at once.
    Engine& e = engine();
    // Switching the panel off and on, with a forced canvas update after each step, makes the
    // layout be worked out anew with the texts just set.
    info->SetActive(false);
    Canvas::ForceUpdateCanvases(e);
    info->SetActive(true);
    Canvas::ForceUpdateCanvases(e);
  }
}

// Slot i shows the wins of entry i, and a slot past the end of the list counts as 0. Wins of 2, 0,
// 3 show the first and third slots and a total of 5. Only entries that have a slot go into the
// total.
void GameManager::RefreshCharacterThatCompleted(int32_t map) {
  if (map < 1 || map > kMapCount) return;
  const std::vector<int32_t>& wins = charsBeatMap[static_cast<size_t>(map - 1)];
  Object* panel = Panel_MapBeatInfo.get();
  Object* slots = Child(panel, kBeatSlotsChild);
  // Wider than the single counts, so that adding many of them cannot overflow.
  int64_t total = 0;
  const int count = slots ? slots->childCount() : 0;
  for (int i = 0; i < count; ++i) {
    Object* slot = slots->GetChild(i);
    const int32_t won = i < static_cast<int>(wins.size()) ? wins[static_cast<size_t>(i)] : 0;
    if (won > 0) {
      slot->SetActive(true);
      if (Object* picture = Child(slot, kBeatPictureChild))
        if (Image* image = picture->GetComponent<Image>()) image->color = Color::White();
      Show(Child(slot, kBeatMarkChild), true);
      total += won;
    } else {
      slot->SetActive(false);
    }
  }
  SetText(Child(panel, kBeatTotalChild), Translate(TextKey::kTimesBeaten) + ": " + std::to_string(total));
}

// Makes the choice that PressReadyOnMapChoice will start. The choice and the ready button change
// together on both paths, and an accepted map moves the first player's focus to that button.
void GameManager::PressThisMap(int32_t map) {
  if (!IsMapPlayable(map)) {
    // A refused map is never left chosen, so no run can start on it.
    currentMapChoose = 0;
    Show(Panel_ChooseMapReadyButton, false);
    PlaySound("rejectSound");
    return;
  }
  currentMapChoose = map;
  Show(Panel_ChooseMapReadyButton, true);
  if (MapManager* m = mapManager.get(); m && !m->playerObjects.empty())
    if (UiFocus* focus = FocusOf(m->playerObjects.front()))
      focus->SetSelected(SelectableOf(Panel_ChooseMapReadyButton.get()));
}

// Tests the choice again before starting. With nothing chosen, currentMapChoose is 0 and
// IsMapPlayable refuses it, so the press does nothing.
void GameManager::PressReadyOnMapChoice() {
  if (currentMenuDisplaying != kChooseMap || !IsMapPlayable(currentMapChoose)) return;
  StartRun();
  // The players' own focus reaches the whole interface again for the run's panels.
  ScopeLobbyFocus();
}

// --- back out of the lobby -------------------------------------------------------------

void GameManager::PressBackOnPlay() {
  // Leaves the lobby for the main menu. All joined players are destroyed, so the next Play starts
  // with an empty lobby and joins its first player anew.
  PlaySound("soundClick");
  Show(Buttons_MainMenu, true);
  Show(Panel_NewGame, false);
  Show(Show_Gems, true);
  Show(Show_LootBox, true);
  ResetPlayers();
  ResetPlayersJoinedPanel();
  currentMenuDisplaying = kMainMenu;
}

// Closes the animal choice, then hands over to PressBackOnPlay for the sound, the player reset and
// the menu state. The players' grids have to be closed before that call, because it empties the
// list this loop walks.
void GameManager::PressBackFromPlayerChooseChar() {
  Show(Panel_PlayerChooseChar, false);
  Show(Buttons_MainMenu, true);
  Show(Show_Gems, true);
  Show(Show_LootBox, true);
  if (MapManager* map = mapManager.get())
    for (const Handle<Object>& player : map->playerObjects)
      if (PlayerUISetup* ui = ControllerOf(player)) {
        ui->DisablePlayerChooseCharacters();
        ui->characterPick = -1;
      }
  PressBackOnPlay();
}

// Goes back one screen only: the players stay joined, but their picks are cleared. An earlier map
// choice cannot start a run from here, since PressReadyOnMapChoice also requires the map screen,
// and RefreshChooseMaps clears it on the next visit.
void GameManager::PressBackFromMapChoose() {
  PlaySound("soundClick");
  Show(Panel_PlayerChooseChar, true);
  Show(Panel_ChooseMap, false);
  if (PlayerInputManager* joins = playerInputManager.get()) joins->DisableJoining();
  currentMenuDisplaying = kChooseCharacter;
  DisplayPlayersChooseCharacters();
}

}  // namespace horde
