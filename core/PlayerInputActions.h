// The typed wrapper over the game's input action map (data/input_actions.json):
// its own copy of the asset, the maps "Player" and "UI" with one accessor per
// action, callback receivers per map and the five control schemes. Each player's
// controls make one and switch it on and off with their object.
//
// Construction looks up both maps and every action; a missing one is logged as an
// error and leaves the wrapper invalid (valid() false, the missing accessors null).
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputAction.h"

namespace horde {

class PlayerInputActions {
 public:
  // Text resource of the action map in data/.
  static constexpr const char* kResourceName = "input_actions";

  // What a map view subscribes for one receiver: started, performed and cancelled
  // of each action of the map, in the order of the callback interface.
  struct Registration {
    void* receiver = nullptr;
    std::vector<InputNotice<const InputActionContext&>::Id> ids;
  };

  class IPlayerActions {
   public:
    virtual ~IPlayerActions() = default;
    virtual void OnMove(const InputActionContext& context) = 0;
    virtual void OnLook(const InputActionContext& context) = 0;
    virtual void OnFire(const InputActionContext& context) = 0;
  };

  class IUIActions {
   public:
    virtual ~IUIActions() = default;
    virtual void OnNavigate(const InputActionContext& context) = 0;
    virtual void OnSubmit(const InputActionContext& context) = 0;
    virtual void OnCancel(const InputActionContext& context) = 0;
    virtual void OnPoint(const InputActionContext& context) = 0;
    virtual void OnClick(const InputActionContext& context) = 0;
    virtual void OnScrollWheel(const InputActionContext& context) = 0;
    virtual void OnMiddleClick(const InputActionContext& context) = 0;
    virtual void OnRightClick(const InputActionContext& context) = 0;
    virtual void OnTrackedDevicePosition(const InputActionContext& context) = 0;
    virtual void OnTrackedDeviceOrientation(const InputActionContext& context) = 0;
    virtual void OnActionMenu(const InputActionContext& context) = 0;
    virtual void OnActionA(const InputActionContext& context) = 0;
    virtual void OnActionB(const InputActionContext& context) = 0;
    virtual void OnActionX(const InputActionContext& context) = 0;
    virtual void OnActionY(const InputActionContext& context) = 0;
    virtual void OnKeyboardQ(const InputActionContext& context) = 0;
    virtual void OnKeyboardE(const InputActionContext& context) = 0;
    virtual void OnKeyboardR(const InputActionContext& context) = 0;
    virtual void OnGamepadLeftShoulder(const InputActionContext& context) = 0;
    virtual void OnGamepadRightShoulder(const InputActionContext& context) = 0;
  };

  // The map "Player": a small value holding only the wrapper.
  struct PlayerActions {
    PlayerInputActions* m_Wrapper;
    InputAction* Move() const { return m_Wrapper->m_Player_Move; }
    InputAction* Look() const { return m_Wrapper->m_Player_Look; }
    InputAction* Fire() const { return m_Wrapper->m_Player_Fire; }
    InputActionMap* Get() const { return m_Wrapper->m_Player; }
    void Enable() const;
    void Disable() const;
    bool enabled() const;
    operator InputActionMap*() const { return Get(); }
    // A receiver is registered once; null is ignored.
    void AddCallbacks(IPlayerActions* instance) const;
    void RemoveCallbacks(IPlayerActions* instance) const;
    // Every receiver off, then instance on (null leaves none).
    void SetCallbacks(IPlayerActions* instance) const;
  };

  // The map "UI".
  struct UIActions {
    PlayerInputActions* m_Wrapper;
    InputAction* Navigate() const { return m_Wrapper->m_UI_Navigate; }
    InputAction* Submit() const { return m_Wrapper->m_UI_Submit; }
    InputAction* Cancel() const { return m_Wrapper->m_UI_Cancel; }
    InputAction* Point() const { return m_Wrapper->m_UI_Point; }
    InputAction* Click() const { return m_Wrapper->m_UI_Click; }
    InputAction* ScrollWheel() const { return m_Wrapper->m_UI_ScrollWheel; }
    InputAction* MiddleClick() const { return m_Wrapper->m_UI_MiddleClick; }
    InputAction* RightClick() const { return m_Wrapper->m_UI_RightClick; }
    InputAction* TrackedDevicePosition() const { return m_Wrapper->m_UI_TrackedDevicePosition; }
    InputAction* TrackedDeviceOrientation() const { return m_Wrapper->m_UI_TrackedDeviceOrientation; }
    InputAction* ActionMenu() const { return m_Wrapper->m_UI_ActionMenu; }
    InputAction* ActionA() const { return m_Wrapper->m_UI_ActionA; }
    InputAction* ActionB() const { return m_Wrapper->m_UI_ActionB; }
    InputAction* ActionX() const { return m_Wrapper->m_UI_ActionX; }
    InputAction* ActionY() const { return m_Wrapper->m_UI_ActionY; }
    InputAction* KeyboardQ() const { return m_Wrapper->m_UI_KeyboardQ; }
    InputAction* KeyboardE() const { return m_Wrapper->m_UI_KeyboardE; }
    InputAction* KeyboardR() const { return m_Wrapper->m_UI_KeyboardR; }
    InputAction* GamepadLeftShoulder() const { return m_Wrapper->m_UI_GamepadLeftShoulder; }
    InputAction* GamepadRightShoulder() const { return m_Wrapper->m_UI_GamepadRightShoulder; }
    InputActionMap* Get() const { return m_Wrapper->m_UI; }
    void Enable() const;
    void Disable() const;
    bool enabled() const;
    operator InputActionMap*() const { return Get(); }
    void AddCallbacks(IUIActions* instance) const;
    void RemoveCallbacks(IUIActions* instance) const;
    void SetCallbacks(IUIActions* instance) const;
  };

  // Loads the game's action map from data/ (an error is logged when it is missing).
  PlayerInputActions();
  // A copy of source (tests and scene data that already hold the asset).
  explicit PlayerInputActions(const InputActionAsset& source);
  ~PlayerInputActions();
  PlayerInputActions(const PlayerInputActions&) = delete;
  PlayerInputActions& operator=(const PlayerInputActions&) = delete;

  // Both maps and every action were found.
  bool valid() const { return valid_; }
  // Destroys the asset; every accessor reads null afterwards.
  void Dispose();

  // --- forwarded to the asset ---------------------------------------------------------
  const std::optional<std::string>& bindingMask() const;
  void SetBindingMask(std::optional<std::string> group);
  const std::optional<std::vector<int>>& devices() const;
  void SetDevices(std::span<InputDevice* const> devices);
  void ClearDevices();
  const std::vector<InputControlScheme>& controlSchemes() const;
  // Every binding of both maps, in file order.
  std::vector<InputBinding> bindings() const;
  bool Contains(const InputAction* action) const;
  // Every action of both maps, in file order.
  std::vector<InputAction*> actions() const;
  // "Map/Action", a name or an id; null when absent (an error is logged when
  // throwIfNotFound, as the game treats a miss as broken set-up).
  InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const;
  // The first binding matching every non-empty field of mask (id, name, path,
  // groups, action): its index among its action's bindings, and the action; -1
  // and null when none matches.
  int FindBinding(const InputBinding& mask, InputAction*& action) const;
  void Enable();
  void Disable();

  PlayerActions Player() { return {this}; }
  UIActions UI() { return {this}; }

  // The control schemes by name, looked up on the first request; null when absent.
  const InputControlScheme* KeyboardMouseScheme();
  const InputControlScheme* GamepadScheme();
  const InputControlScheme* TouchScheme();
  const InputControlScheme* JoystickScheme();
  const InputControlScheme* XRScheme();

  // --- fields -------------------------------------------------------------------------
  std::unique_ptr<InputActionAsset> asset;
  InputActionMap* m_Player = nullptr;
  std::vector<Registration> m_PlayerActionsCallbackInterfaces;
  InputAction* m_Player_Move = nullptr;
  InputAction* m_Player_Look = nullptr;
  InputAction* m_Player_Fire = nullptr;
  InputActionMap* m_UI = nullptr;
  std::vector<Registration> m_UIActionsCallbackInterfaces;
  InputAction* m_UI_Navigate = nullptr;
  InputAction* m_UI_Submit = nullptr;
  InputAction* m_UI_Cancel = nullptr;
  InputAction* m_UI_Point = nullptr;
  InputAction* m_UI_Click = nullptr;
  InputAction* m_UI_ScrollWheel = nullptr;
  InputAction* m_UI_MiddleClick = nullptr;
  InputAction* m_UI_RightClick = nullptr;
  InputAction* m_UI_TrackedDevicePosition = nullptr;
  InputAction* m_UI_TrackedDeviceOrientation = nullptr;
  InputAction* m_UI_ActionMenu = nullptr;
  InputAction* m_UI_ActionA = nullptr;
  InputAction* m_UI_ActionB = nullptr;
  InputAction* m_UI_ActionX = nullptr;
  InputAction* m_UI_ActionY = nullptr;
  InputAction* m_UI_KeyboardQ = nullptr;
  InputAction* m_UI_KeyboardE = nullptr;
  InputAction* m_UI_KeyboardR = nullptr;
  InputAction* m_UI_GamepadLeftShoulder = nullptr;
  InputAction* m_UI_GamepadRightShoulder = nullptr;
  int m_KeyboardMouseSchemeIndex = -1;
  int m_GamepadSchemeIndex = -1;
  int m_TouchSchemeIndex = -1;
  int m_JoystickSchemeIndex = -1;
  int m_XRSchemeIndex = -1;

 private:
  void Bind();
  const InputControlScheme* Scheme(int& index, std::string_view name);
  bool valid_ = false;
};

}  // namespace horde
