/*
 * Turns button presses, a join action or direct calls into new player objects built from a
 * template. Both automatic ways go through TryJoinFrom, which drops devices that already have a
 * player, and end in JoinPlayer, which checks the limits, builds the object and pairs it during
 * the build. The raw event subscription lasts from Enabled to Disabled, and its id also serves as
 * the sign that the service is on. Players are held by handle, so one that has died stops
 * counting.
 */
#include "platform/input/PlayerInputManager.h"

#include <algorithm>

#include "platform/Log.h"

namespace horde {

// joinAction_ points into the joinActions_ clone, so the two are replaced or cleared together. The
// action starts listening at once if the service is on and joining is allowed.
void PlayerInputManager::SetJoinAction(const InputActionAsset& source, std::string_view action) {
  joinActions_ = source.Clone();
  joinAction_ = joinActions_->FindAction(action);
  if (!joinAction_) {
    log::Error("PlayerInputManager: no join action '{}'", action);
    joinActions_.reset();
    return;
  }
  joinAction_->performed.Add([this](const InputActionContext& ctx) { TryJoinFrom(ctx.device()); });
  UpdateJoinAction();
}

void PlayerInputManager::EnableJoining() {
  joining_ = true;
  UpdateJoinAction();
}

void PlayerInputManager::DisableJoining() {
  joining_ = false;
  UpdateJoinAction();
}

int PlayerInputManager::playerCount() const {
  return static_cast<int>(std::count_if(players_.begin(), players_.end(), [](const Handle<PlayerInput>& h) { return h.get(); }));
}

PlayerInput* PlayerInputManager::JoinPlayer(int playerIndex, std::string_view controlScheme, InputDevice* pairWithDevice) {
  InputDevice* devices[] = {pairWithDevice};
  return JoinPlayer(playerIndex, controlScheme,
                    pairWithDevice ? std::span<InputDevice* const>(devices) : std::span<InputDevice* const>());
}

PlayerInput* PlayerInputManager::JoinPlayer(int playerIndex, std::string_view controlScheme,
                                            std::span<InputDevice* const> devices) {
  if (!joining_) {
    log::Warning("PlayerInputManager: joining is refused; no player joined");
    return nullptr;
  }
  if (!playerPrefab) {
    log::Error("PlayerInputManager: a player template must be set to join players");
    return nullptr;
  }
  // A negative limit skips this test, while 0 refuses every join.
  if (maxPlayerCount >= 0 && playerCount() >= maxPlayerCount) {
    log::Error("PlayerInputManager: the limit of {} players is reached", maxPlayerCount);
    return nullptr;
  }
  // Checked before anything is built, although Pair tests the index again, so a taken number costs
  // no object.
  if (playerIndex >= 0) {
    const auto& all = PlayerInput::all();
    if (std::any_of(all.begin(), all.end(), [&](PlayerInput* p) { return p->playerIndex() == playerIndex; })) {
      log::Error("PlayerInputManager: player index {} is already in use", playerIndex);
      return nullptr;
    }
  }
  // A player with no device could never act, yet would count and take a number.
  const bool anyGiven = std::any_of(devices.begin(), devices.end(), [](InputDevice* d) { return d; });
  const auto& connected = InputSystem::Current().devices();
  // With no devices connected at all this is also true, so the join is refused. A span holding
  // only nulls counts as nothing given.
  if (!anyGiven && std::all_of(connected.begin(), connected.end(),
                               [](InputDevice* d) { return PlayerInput::FindFirstPairedToDevice(d); })) {
    log::Error("PlayerInputManager: no device was given and none is free; no player joined");
    return nullptr;
  }
  PlayerJoinRequest request{playerIndex, std::string(controlScheme), {devices.begin(), devices.end()}};
  bool paired = false;
  // Wraps the template's build so that pairing happens inside Instantiate. The lambda writes to
  // paired and reads request by reference, and the result is checked right after the call.
  Template wrapped{playerPrefab.name, [&](Object& root) {
                     playerPrefab.build(root);
                     // Pair before any component of the tree is created, so they all see the devices.
                     if (auto* pi = root.GetComponentInChildren<PlayerInput>(true)) paired = pi->Pair(request, this);
                   }};
  Object* o = engine().Instantiate(wrapped);
  if (!o) return nullptr;
  PlayerInput* player = o->GetComponentInChildren<PlayerInput>(true);
  // Pairing can succeed and still find no device, for example when a named scheme has none of its
  // devices free. Such a player is destroyed instead of being reported as joined.
  if (player && paired && player->devices().empty()) {
    log::Error("PlayerInputManager: the template '{}' was paired with no device; no player joined", playerPrefab.name);
    engine().Destroy(o);
    return nullptr;
  }
  if (!player || !paired) {
    log::Error("PlayerInputManager: the template '{}' {}", playerPrefab.name,
               player ? "could not be paired" : "has no PlayerInput");
    engine().Destroy(o);
    return nullptr;
  }
  // Recorded before playerJoined is raised, so playerCount() already includes the new player in
  // its listeners.
  players_.push_back(player);
  playerJoined.Invoke(*player);
  return player;
}

void PlayerInputManager::NotifyPlayerLeft(PlayerInput& player) {
  // Drops dead handles along with this player, and does so before playerLeft, so listeners see the
  // reduced count.
  std::erase_if(players_, [&](const Handle<PlayerInput>& h) { return !h || h == &player; });
  playerLeft.Invoke(player);
}

void PlayerInputManager::Enabled() {
  // joiningAtStart is read only the first time. Switching the service off and on later keeps the
  // state left by EnableJoining or DisableJoining.
  if (!everEnabled_) {
    everEnabled_ = true;
    joining_ = joiningAtStart;
  }
  systemPtr_ = &InputSystem::Current();
  system_ = systemPtr_->lifeToken();
  eventNotice_ = systemPtr_->onEvent.Add([this](const InputEvent& e) { OnRawEvent(e); });
  // Must follow the subscription, because UpdateJoinAction takes a zero eventNotice_ to mean the
  // service is off.
  UpdateJoinAction();
}

void PlayerInputManager::Disabled() {
  // The input system may be gone already, and systemPtr_ is used only while its token is alive.
  if (eventNotice_ && !system_.expired()) systemPtr_->onEvent.Remove(eventNotice_);
  eventNotice_ = 0;
  if (joinAction_) joinAction_->Disable();
}

// Brings the action in line with joining, the service being on and the join behavior. A change to
// joinBehavior alone takes effect for the action at the next call.
void PlayerInputManager::UpdateJoinAction() {
  if (!joinAction_) return;
  bool listen = joining_ && eventNotice_ != 0 && joinBehavior == PlayerJoinBehavior::JoinPlayersWhenJoinActionIsTriggered;
  if (listen) joinAction_->Enable();
  else joinAction_->Disable();
}

void PlayerInputManager::OnRawEvent(const InputEvent& e) {
  if (!joining_ || joinBehavior != PlayerJoinBehavior::JoinPlayersWhenButtonIsPressed || !e.IsStateEvent()) return;
  InputDevice* d = systemPtr_->FindDevice(e.deviceId);
  if (!d) return;
  // A touch has no button value to compare, so a finger that has just come down counts as the
  // press.
  bool press = e.hasTouch && e.touch.phase == TouchPhase::Began;
  const auto& layout = ControlLayout(d->kind());
  for (const ControlChange& c : e.changes) {
    if (c.control < 0 || c.control >= static_cast<int>(layout.size())) continue;
    if (layout[c.control].type != ControlType::Button) continue;
    // The listener runs before the event is applied: the device still holds the old value.
    if (c.value.x >= InputSystem::kDefaultPressPoint && d->values()[c.control].x < InputSystem::kDefaultPressPoint)
      press = true;
  }
  // Joining waits until all changes are looked at, so one event with several pressed buttons makes
  // one attempt.
  if (press) TryJoinFrom(d);
}

void PlayerInputManager::TryJoinFrom(InputDevice* device) {
  // These cases return silently, so presses on a device in play do not fill the log with
  // JoinPlayer's messages.
  if (!device || !joining_ || PlayerInput::FindFirstPairedToDevice(device)) return;
  JoinPlayer(-1, {}, device);
}

}  // namespace horde
