// One local player's input handle, on the player object: its own copy of the
// action map, bound only to the devices paired with it (device restriction) and
// to the bindings of its control scheme (binding mask), its player index and
// current control scheme, and the UI input its interface reads.
//
// Pairing happens once, before any component of the player object is created:
// PlayerInputManager::JoinPlayer hands the request over while the template is
// built. A PlayerInput copied without the manager pairs itself when created
// (first free index, first control scheme whose devices are free).
//
// The player leaves when its object is destroyed (not when it is switched off:
// that only stops its actions). An unplugged device leaves its device list and
// raises onDeviceLost.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PlayerInputUi.h"

namespace horde {

class PlayerInputManager;

// What a join asks for: -1 / empty / none leave the choice to the pairing.
struct PlayerJoinRequest {
  int playerIndex = -1;
  std::string controlScheme;
  std::vector<InputDevice*> devices;
};

class PlayerInput : public Component {
 public:
  ~PlayerInput() override;
  // Scene data: the action map each player copies (copied at once), and the map
  // switched on while input is active ("" switches on every map).
  void SetActions(const InputActionAsset& source);
  std::string defaultActionMap;

  // Its own copy of the action map, or null before SetActions.
  InputActionAsset* actions() const { return actions_.get(); }
  // 0-based, unique among the players alive; -1 before pairing.
  int playerIndex() const { return playerIndex_; }
  // The control scheme's name, or empty when it has none.
  const std::string& currentControlScheme() const { return scheme_; }
  // The paired devices still connected, in pairing order. A view kept by the
  // player: valid until its devices change (a join, an unplugged device).
  const std::vector<InputDevice*>& devices() const;
  bool HasDevice(const InputDevice* device) const;
  // The map switched on by SwitchCurrentActionMap or defaultActionMap, or null.
  InputActionMap* currentActionMap() const { return current_; }
  // Switches the current map off and the named one on (when input is active).
  // An unknown name logs an error and changes nothing.
  void SwitchCurrentActionMap(std::string_view mapName);
  // Starts or stops the player's actions (Enabled/Disabled call these).
  void ActivateInput();
  void DeactivateInput();
  bool inputIsActive() const { return active_; }

  // The UI map's navigation, submit, cancel and pointer, for the interface.
  UiInputReader& ui() { return ui_; }

  // Every started, performed and cancelled notice of the player's actions.
  InputNotice<const InputActionContext&> onActionTriggered;
  // A paired device was unplugged.
  InputNotice<PlayerInput&, InputDevice&> onDeviceLost;

  // Every player alive, in joining order.
  static const std::vector<PlayerInput*>& all();
  // The player paired with the device, or null.
  static PlayerInput* FindFirstPairedToDevice(const InputDevice* device);

  // Pairs the player (engine and PlayerInputManager use; once, before creation).
  // Returns false when the requested index is taken.
  bool Pair(const PlayerJoinRequest& request, PlayerInputManager* manager);

  void Created() override;
  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;

 private:
  void SubscribeActions();
  void DeviceChanged(InputDevice& device, DeviceChange change);

  std::unique_ptr<InputActionAsset> actions_;
  int playerIndex_ = -1;
  bool paired_ = false;
  std::string scheme_;
  std::vector<Handle<InputDevice>> devices_;
  mutable std::vector<InputDevice*> deviceList_;  // devices_ that are still alive
  InputActionMap* current_ = nullptr;
  bool active_ = false;
  UiInputReader ui_;
  Handle<PlayerInputManager> manager_;
  std::weak_ptr<void> system_;  // the system whose device notices it listens to
  InputSystem* systemPtr_ = nullptr;
  InputNotice<InputDevice&, DeviceChange>::Id deviceNotice_ = 0;
};

}  // namespace horde
