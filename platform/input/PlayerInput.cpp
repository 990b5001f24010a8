/*
 * Gives each player a private clone of the input actions and narrows it to the devices and control
 * scheme chosen in Pair. A successful Pair puts the player in one process-wide list, and that list
 * decides which indexes are taken and which devices are free. Actions may be set before or after
 * pairing: Pair configures the clone that exists, and SetActions carries the pairing and the
 * active state over to a new one. Teardown takes the player off the list, which frees its index
 * and devices.
 */
#include "platform/input/PlayerInput.h"

#include <algorithm>

#include "platform/input/InputPath.h"
#include "platform/Log.h"
#include "platform/input/PlayerInputManager.h"

namespace horde {
namespace {

// Holds paired players only: Pair appends, Destroyed and the destructor erase. Joining order comes
// from that appending.
std::vector<PlayerInput*>& AllPlayers() {
  static std::vector<PlayerInput*> players;
  return players;
}

bool Contains(const std::vector<InputDevice*>& v, const InputDevice* d) {
  return std::find(v.begin(), v.end(), d) != v.end();
}

// Adds free devices until every required device of the scheme is there; false
// when one cannot be found.
bool FillScheme(const InputControlScheme& scheme, std::vector<InputDevice*>& chosen) {
  bool complete = true;
  for (const InputControlScheme::Requirement& r : scheme.devices) {
    // A device already chosen can meet the requirement, so a gamepad handed in by the caller is
    // not joined by a second one for the same entry.
    if (std::any_of(chosen.begin(), chosen.end(), [&](InputDevice* d) { return LayoutAccepts(r.path, d->kind()); }))
      continue;
    InputDevice* found = nullptr;
    for (InputDevice* d : InputSystem::Current().devices())
      if (LayoutAccepts(r.path, d->kind()) && !PlayerInput::FindFirstPairedToDevice(d) && !Contains(chosen, d)) {
        found = d;
        break;
      }
    // An optional device is taken when one is free, but its absence does not fail the scheme.
    // Devices found stay in chosen even when the result is false, which is why Pair tries schemes
    // on a copy.
    if (found) chosen.push_back(found);
    else if (!r.optional) complete = false;
  }
  return complete;
}

}  // namespace

const std::vector<PlayerInput*>& PlayerInput::all() { return AllPlayers(); }

PlayerInput* PlayerInput::FindFirstPairedToDevice(const InputDevice* device) {
  if (!device) return nullptr;
  for (PlayerInput* p : AllPlayers())
    if (p->HasDevice(device)) return p;
  return nullptr;
}

// Replaces the clone, so everything tied to the old one is redone: relays, UI action pointers,
// binding mask and devices. current_ pointed into the old clone and must be cleared before
// ActivateInput looks up the default map again.
void PlayerInput::SetActions(const InputActionAsset& source) {
  if (actions_) actions_->Disable();
  actions_ = source.Clone();
  current_ = nullptr;
  SubscribeActions();
  ui_.Attach(actions_.get());
  if (paired_) {
    int scheme = actions_->FindControlSchemeIndex(scheme_);
    if (scheme >= 0) actions_->SetBindingMask(actions_->controlSchemes()[scheme].bindingGroup);
    actions_->SetDevices(devices());
  }
  if (active_) ActivateInput();
}

void PlayerInput::SubscribeActions() {
  for (const auto& map : actions_->actionMaps())
    for (const auto& action : map->actions()) {
      auto relay = [this](const InputActionContext& ctx) { onActionTriggered.Invoke(ctx); };
      action->started.Add(relay);
      action->performed.Add(relay);
      action->cancelled.Add(relay);
    }
}

const std::vector<InputDevice*>& PlayerInput::devices() const {
  // Rebuilt when the paired devices changed or one went away without its notice
  // (its input system was destroyed first); within its capacity, so steady play
  // allocates nothing here.
  bool stale = deviceList_.size() != devices_.size();
  // The handle of a destroyed device reads null and so differs from the pointer stored while it
  // lived.
  for (size_t i = 0; !stale && i < devices_.size(); ++i) stale = devices_[i].get() != deviceList_[i];
  if (stale) {
    deviceList_.clear();
    for (const Handle<InputDevice>& h : devices_)
      if (InputDevice* d = h.get()) deviceList_.push_back(d);
  }
  return deviceList_;
}

bool PlayerInput::HasDevice(const InputDevice* device) const {
  return device && std::any_of(devices_.begin(), devices_.end(), [&](const Handle<InputDevice>& h) { return h == device; });
}

bool PlayerInput::Pair(const PlayerJoinRequest& request, PlayerInputManager* manager) {
  if (paired_) return true;
  auto& all = AllPlayers();
  auto taken = [&](int index) {
    return std::any_of(all.begin(), all.end(), [&](PlayerInput* p) { return p->playerIndex_ == index; });
  };
  int index = request.playerIndex;
  if (index >= 0 && taken(index)) {
    log::Error("PlayerInput: player index {} is already in use", index);
    return false;
  }
  // Takes the lowest free index: with players 0 and 2 present the loop stops at 1.
  if (index < 0)
    for (index = 0; taken(index); ++index) {}

  std::vector<InputDevice*> chosen;
  // Nulls and repeats in the request are dropped here, so chosen[0] below can be dereferenced.
  for (InputDevice* d : request.devices)
    if (d && !Contains(chosen, d)) chosen.push_back(d);
  const InputControlScheme* scheme = nullptr;
  static const std::vector<InputControlScheme> kNoSchemes;
  const auto& schemes = actions_ ? actions_->controlSchemes() : kNoSchemes;

  if (!request.controlScheme.empty()) {
    int i = actions_ ? actions_->FindControlSchemeIndex(request.controlScheme) : -1;
    // An unknown name does not fail the pairing: the player keeps the devices it was given and
    // goes on without a scheme.
    if (i < 0) {
      log::Error("PlayerInput: no control scheme '{}'; the player has none", request.controlScheme);
    } else {
      scheme = &schemes[i];
      if (!FillScheme(*scheme, chosen))
        log::Warning("PlayerInput: not every device of the control scheme '{}' is free", scheme->name);
    }
  } else if (!chosen.empty()) {
    // Remembers the first scheme that takes the first given device. It is used only when no such
    // scheme can be completed, and then with whatever devices are free.
    const InputControlScheme* fallback = nullptr;
    for (const InputControlScheme& s : schemes) {
      if (!s.SupportsDevice(*chosen[0])) continue;
      if (!fallback) fallback = &s;
      // Works on a copy so that a scheme that fails leaves no devices behind for the next one.
      std::vector<InputDevice*> trial = chosen;
      if (FillScheme(s, trial)) {
        scheme = &s;
        chosen = std::move(trial);
        break;
      }
    }
    if (!scheme && fallback) {
      scheme = fallback;
      FillScheme(*scheme, chosen);
    }
  } else {
    for (const InputControlScheme& s : schemes) {
      std::vector<InputDevice*> trial;
      // A scheme whose devices are all optional counts as complete with none found; the empty
      // check passes over it.
      if (FillScheme(s, trial) && !trial.empty()) {
        scheme = &s;
        chosen = std::move(trial);
        break;
      }
    }
    if (!scheme) {
      // No scheme has all its devices: the first free device, in a scheme that takes it.
      for (InputDevice* d : InputSystem::Current().devices())
        if (!FindFirstPairedToDevice(d)) {
          chosen.push_back(d);
          break;
        }
      for (const InputControlScheme& s : schemes)
        if (!chosen.empty() && s.SupportsDevice(*chosen[0])) {
          scheme = &s;
          break;
        }
    }
  }

  // The player is changed only from here on, so the early return for a taken index leaves it
  // unpaired.
  playerIndex_ = index;
  scheme_ = scheme ? scheme->name : std::string();
  devices_.clear();
  for (InputDevice* d : chosen) devices_.push_back(d);
  if (actions_) {
    actions_->SetBindingMask(scheme ? std::optional<std::string>(scheme->bindingGroup) : std::nullopt);
    actions_->SetDevices(chosen);
  }
  manager_ = manager;
  paired_ = true;
  all.push_back(this);

  systemPtr_ = &InputSystem::Current();
  // The token tells later whether systemPtr_ may still be used, since the input system can be
  // destroyed before the player.
  system_ = systemPtr_->lifeToken();
  deviceNotice_ = systemPtr_->onDeviceChange.Add([this](InputDevice& d, DeviceChange c) { DeviceChanged(d, c); });
  return true;
}

// The device leaves the list before onDeviceLost is raised, so a listener that calls devices() no
// longer finds it. Index and scheme stay as they were.
void PlayerInput::DeviceChanged(InputDevice& device, DeviceChange change) {
  if (change != DeviceChange::Removed || !HasDevice(&device)) return;
  std::erase_if(devices_, [&](const Handle<InputDevice>& h) { return h == &device; });
  onDeviceLost.Invoke(*this, device);
}

void PlayerInput::SwitchCurrentActionMap(std::string_view mapName) {
  InputActionMap* map = actions_ ? actions_->FindActionMap(mapName) : nullptr;
  if (!map) {
    log::Error("PlayerInput: no action map '{}' to switch to", mapName);
    return;
  }
  if (active_) {
    // Without a current map the whole asset may be on, so all of it is switched off before the one
    // map is enabled. While input is inactive only current_ changes, and ActivateInput enables
    // that map later.
    if (current_) current_->Disable();
    else actions_->Disable();
    map->Enable();
  }
  current_ = map;
}

void PlayerInput::ActivateInput() {
  active_ = true;
  if (!actions_) return;
  // The default applies only while no map is current. DeactivateInput leaves current_ alone, so a
  // map chosen by SwitchCurrentActionMap comes back after the player is switched off and on.
  if (!current_ && !defaultActionMap.empty()) {
    current_ = actions_->FindActionMap(defaultActionMap);
    if (!current_) log::Error("PlayerInput: no default action map '{}'; every map is switched on", defaultActionMap);
  }
  if (current_) current_->Enable();
  else actions_->Enable();
}

void PlayerInput::DeactivateInput() {
  active_ = false;
  if (actions_) actions_->Disable();
}

void PlayerInput::Created() {
  if (!actions_) log::Error("PlayerInput: no action map set on '{}'", object().name);
  // A player built by the manager is already paired here; any other gets the lowest free index and
  // free devices.
  if (!paired_) Pair({}, nullptr);
}

void PlayerInput::Enabled() { ActivateInput(); }

void PlayerInput::Disabled() { DeactivateInput(); }

void PlayerInput::Destroyed() {
  // Erased before the manager is told, so playerLeft listeners already find the index and devices
  // free.
  std::erase(AllPlayers(), this);
  if (deviceNotice_ && !system_.expired()) systemPtr_->onDeviceChange.Remove(deviceNotice_);
  // Zeroed so that the destructor does not remove the same subscription again.
  deviceNotice_ = 0;
  if (PlayerInputManager* m = manager_.get()) m->NotifyPlayerLeft(*this);
}

// Repeats the cleanup for a player that was paired but never got Destroyed; after Destroyed both
// steps do nothing. The manager is not notified from here.
PlayerInput::~PlayerInput() {
  std::erase(AllPlayers(), this);
  if (deviceNotice_ && !system_.expired()) systemPtr_->onDeviceChange.Remove(deviceNotice_);
}

}  // namespace horde
