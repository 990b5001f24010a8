// The player-join service: makes one player object per device from a template
// (which must carry a PlayerInput), allows or refuses joining, and tells who
// joined and who left. While joining is refused every join attempt does nothing:
// the automatic ones (a button press or the join action on a free device) and
// JoinPlayer by hand, which logs a warning and returns null.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PlayerInput.h"

namespace horde {

enum class PlayerJoinBehavior : uint8_t {
  JoinPlayersWhenButtonIsPressed,       // any button of a device no player has
  JoinPlayersWhenJoinActionIsTriggered, // the join action, on a device no player has
  JoinPlayersManually,                  // only JoinPlayer
};

class PlayerInputManager : public Component {
 public:
  // --- scene data ---------------------------------------------------------------
  Template playerPrefab;
  PlayerJoinBehavior joinBehavior = PlayerJoinBehavior::JoinPlayersWhenButtonIsPressed;
  int maxPlayerCount = -1;   // -1: no limit
  bool joiningAtStart = true; // joining is allowed when the service is first switched on
  // The join action: copied from source, found by "Map/Action" or name. An
  // unknown action logs an error and leaves none.
  void SetJoinAction(const InputActionAsset& source, std::string_view action);

  bool joiningEnabled() const { return joining_; }
  void EnableJoining();
  void DisableJoining();
  // Players alive that this service joined.
  int playerCount() const;

  // Makes a player from the template, paired with the device (null: the pairing
  // picks free devices) in the control scheme (empty: the first that fits).
  // Null, with a log line, when joining is refused, the template is empty or has
  // no PlayerInput, the limit is reached, the index is taken, or the player would
  // have no device (none given and none free).
  PlayerInput* JoinPlayer(int playerIndex = -1, std::string_view controlScheme = {},
                          InputDevice* pairWithDevice = nullptr);
  PlayerInput* JoinPlayer(int playerIndex, std::string_view controlScheme, std::span<InputDevice* const> devices);

  InputNotice<PlayerInput&> playerJoined;
  InputNotice<PlayerInput&> playerLeft;

  // The PlayerInput calls this when its object is destroyed.
  void NotifyPlayerLeft(PlayerInput& player);

  void Enabled() override;
  void Disabled() override;

 private:
  void OnRawEvent(const InputEvent& e);
  void TryJoinFrom(InputDevice* device);
  void UpdateJoinAction();

  bool joining_ = false;
  bool everEnabled_ = false;
  std::vector<Handle<PlayerInput>> players_;
  std::unique_ptr<InputActionAsset> joinActions_;
  InputAction* joinAction_ = nullptr;
  std::weak_ptr<void> system_;
  InputSystem* systemPtr_ = nullptr;
  InputNotice<const InputEvent&>::Id eventNotice_ = 0;
};

}  // namespace horde
