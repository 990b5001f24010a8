/*
 * Turns a list of players, as text or already parsed, into a started run. The text overload only
 * parses and hands over to the other one, which checks the map, the player count and the scene
 * before it joins anybody. It then joins and registers the players one by one, writes their picks
 * and the map where the lobby would leave them, sets up DevReady and calls StartRun last, because
 * the run start works from that state.
 */
#include "scenes/DevStart.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "core/CharacterTable.h"
#include "core/GameManager.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputSystem.h"
#include "platform/Log.h"
#include "platform/input/PlayerInput.h"
#include "platform/input/PlayerInputManager.h"
#include "run/PlayerUISetup.h"
#include "scenes/DevReady.h"
#include "scenes/PlayerTemplate.h"
#include "world/MapManager.h"

namespace horde {

namespace {

constexpr int kFirstMap = kDevFirstMap, kLastMap = kDevLastMap;

struct DeviceRow {
  const char* name;
  DevDevice device;
  DeviceKind kind;
  const char* scheme;
};
// The first row is also what RowOf falls back to, so the keyboard has to stay on top.
constexpr DeviceRow kDevices[] = {
    {"keyboard", DevDevice::Keyboard, DeviceKind::Keyboard, "Keyboard&Mouse"},
    {"gamepad", DevDevice::Gamepad, DeviceKind::Gamepad, "Gamepad"},
    {"touch", DevDevice::Touch, DeviceKind::Touchscreen, "Touch"},
    {"joystick", DevDevice::Joystick, DeviceKind::Joystick, "Joystick"},
};

bool SameText(std::string_view a, std::string_view b) {
  // The sizes are compared first because this form of std::equal reads as many characters from b
  // as a has. The casts matter: std::tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

const DeviceRow& RowOf(DevDevice d) {
  for (const DeviceRow& r : kDevices)
    if (r.device == d) return r;
  return kDevices[0];
}

// A connected device of the kind that no player has and that this start has not
// taken yet, else a new one.
InputDevice* FreeDevice(DeviceKind kind, std::vector<InputDevice*>& taken) {
  // With one keyboard connected and two keyboard players, the first takes it here and the second
  // finds it in taken, so a new one is added below.
  for (InputDevice* d : InputSystem::Current().devices())
    if (d->kind() == kind && !PlayerInput::FindFirstPairedToDevice(d) &&
        std::find(taken.begin(), taken.end(), d) == taken.end()) {
      taken.push_back(d);
      return d;
    }
  InputDevice* d = InputSystem::Current().AddDevice(kind);
  taken.push_back(d);
  return d;
}

PlayerInputManager* FindOrMakeJoinService(Engine& engine, GameManager& gm) {
  if (PlayerInputManager* m = gm.playerInputManager.get()) return m;
  for (Object* root : engine.roots())
    if (auto* m = root->GetComponentInChildren<PlayerInputManager>(true)) return m;
  std::shared_ptr<const InputActionAsset> actions = InputActionAsset::Load("input_actions");
  auto* m = engine.CreateObject("PlayerInputManager")->AddComponent<PlayerInputManager>();
  m->playerPrefab = PlayerObjectTemplate(std::move(actions));
  // Manual joining that is closed at the start leaves it to StartDevelopmentRun to open the
  // service and add players.
  m->joinBehavior = PlayerJoinBehavior::JoinPlayersManually;
  m->joiningAtStart = false;
  return m;
}

}  // namespace

std::optional<std::vector<DevPlayer>> ParseDevPlayers(std::string_view list, std::string& error) {
  std::vector<DevPlayer> out;
  while (!list.empty()) {
    const size_t comma = list.find(',');
    const std::string_view entry = Trim(list.substr(0, comma));
    // Without a comma the rest of the list is the entry and the loop ends. "sheep:keyboard,"
    // passes, as nothing is left after its comma, but a comma in front gives an empty entry and
    // the error below.
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    const size_t colon = entry.find(':');
    if (colon == std::string_view::npos) {
      error = "a player must be given as animal:device, not '" + std::string(entry) + "'";
      return std::nullopt;
    }
    const std::string_view animal = Trim(entry.substr(0, colon)), device = Trim(entry.substr(colon + 1));
    // The id starts at -1 because 0 is a real character, so a value still below 0 after the loop
    // means that no name matched.
    DevPlayer p{-1, DevDevice::Keyboard};
    for (int id = CharacterTable::kFirstAnimal; id <= CharacterTable::kLastAnimal; ++id)
      if (const AnimalRow* row = CharacterTable::FindAnimal(id); row && SameText(row->name, animal)) p.charId = id;
    if (p.charId < 0) {
      error = "unknown animal '" + std::string(animal) + "'";
      return std::nullopt;
    }
    const auto row = std::find_if(std::begin(kDevices), std::end(kDevices),
                                  [&](const DeviceRow& r) { return SameText(r.name, device); });
    if (row == std::end(kDevices)) {
      error = "unknown device '" + std::string(device) + "' (keyboard, gamepad, touch or joystick)";
      return std::nullopt;
    }
    p.device = row->device;
    out.push_back(p);
  }
  // Counted after the loop, so a misspelled entry is reported before a wrong number of players.
  if (out.empty() || out.size() > static_cast<size_t>(kDevMaxPlayers)) {
    error = "one to four players are needed";
    return std::nullopt;
  }
  return out;
}

bool StartDevelopmentRun(Engine& engine, std::string_view playersList, int map, bool autoReady) {
  std::string error;
  auto players = ParseDevPlayers(playersList, error);
  if (!players) {
    log::Error("Development start: {}", error);
    return false;
  }
  return StartDevelopmentRun(engine, *players, map, autoReady);
}

bool StartDevelopmentRun(Engine& engine, std::span<const DevPlayer> players, int map, bool autoReady) {
  if (map < kFirstMap || map > kLastMap) {
    log::Error("Development start: map {} is not one of {} to {}", map, kFirstMap, kLastMap);
    return false;
  }
  if (players.empty() || players.size() > static_cast<size_t>(kDevMaxPlayers)) {
    log::Error("Development start: one to four players are needed");
    return false;
  }
  Object* managerObject = engine.FindWithTag("manager");
  GameManager* gm = managerObject ? managerObject->GetComponent<GameManager>() : nullptr;
  MapManager* mapManager = gm ? gm->mapManager.get() : nullptr;
  if (!gm || !mapManager) {
    log::Error("Development start: the scene has no GameManager or MapManager");
    return false;
  }

  // Players registered earlier keep their entries. With one already there firstNumber is 1, and
  // the picks below go to entries 1, 2 and on; this counts on each registration adding one entry
  // at the end.
  const size_t firstNumber = mapManager->playerObjects.size();
  PlayerInputManager* joins = FindOrMakeJoinService(engine, *gm);
  std::vector<InputDevice*> taken;
  bool joinedAll = true;
  for (const DevPlayer& p : players) {
    const DeviceRow& row = RowOf(p.device);
    std::vector<InputDevice*> devices{FreeDevice(row.kind, taken)};
    // The mouse goes second, since the first device decides the input type.
    if (row.kind == DeviceKind::Keyboard) devices.push_back(FreeDevice(DeviceKind::Mouse, taken));
    // Each registration refuses joining again, as the lobby's joins do.
    joins->EnableJoining();
    PlayerInput* input = joins->JoinPlayer(-1, row.scheme, devices);
    if (!input) {
      joinedAll = false;
      break;
    }
    // The lobby's own registration: the input type comes from the first device.
    gm->playerInputContext = &input->object();
    gm->SetAndroidPlayer();
  }
  // Closes joining whether or not all the joins worked, hence before the result is looked at.
  joins->DisableJoining();
  if (!joinedAll) {
    log::Error("Development start: the join service refused a player");
    return false;
  }

  // What the lobby leaves behind: the main menu hidden, every player with its pick,
  // the map chosen; then the map choice's ready press.
  for (Handle<Object>* panel :
       {&gm->Buttons_MainMenu, &gm->Show_Gems, &gm->Show_LootBox, &gm->Panel_NewGame, &gm->Panel_PlayerChooseChar})
    if (Object* o = panel->get()) o->SetActive(false);
  for (size_t i = 0; i < players.size(); ++i) {
    Object* playerObject = mapManager->playerObjects[firstNumber + i].get();
    if (auto* ui = playerObject->GetComponent<PlayerUISetup>()) ui->characterPick = players[i].charId;
  }
  gm->currentMapChoose = map;
  gm->currentMenuDisplaying = menu_state::kChooseMap;
  // The run start is timed in game seconds, so a time scale left at 0 would hold it up.
  engine.SetTimeScale(1);
  // An existing DevReady is used again, so a second start does not add a second watcher. Its
  // fields are set after AddComponent, which is fine for the routine: it waits a frame first and
  // skips its work while it has no manager.
  DevReady* ready = managerObject->GetComponent<DevReady>();
  if (!ready) ready = managerObject->AddComponent<DevReady>();
  ready->manager = gm;
  ready->autoReadyAfter = autoReady ? DevReady::kHeadlessAutoReady : -1;
  gm->StartRun();
  return true;
}

}  // namespace horde
