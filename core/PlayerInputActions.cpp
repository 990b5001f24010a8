/*
 * Ties the named actions of the input asset to typed fields and to receiver interfaces. Two kinds
 * of constant table drive it: one pairs each "Map/Action" path with its field, the others pair the
 * actions of one map with the receiver methods. Construction loads or clones the asset and Bind
 * fills the fields. The map views then subscribe receivers through shared templates, which keep
 * the subscription ids in the wrapper's registration lists. Dispose empties the lists and fields
 * before the asset goes, and from then on the forwarding methods do nothing or return an empty
 * answer.
 */
#include "core/PlayerInputActions.h"

#include <algorithm>
#include <span>

#include "platform/Log.h"

namespace horde {

namespace {

using Actions = PlayerInputActions;
using Context = const InputActionContext&;

// One action of a map and the receiver's operation for it, in interface order.
template <class I>
struct CallbackSlot {
  // A pointer to member, not to an action: it is resolved against a given wrapper at each use, so
  // one constant table serves every wrapper.
  InputAction* Actions::*action;
  void (I::*operation)(Context);
};

// Row order fixes where an action's ids sit in a Registration, so subscribing and unsubscribing
// must go through the same table.
constexpr CallbackSlot<Actions::IPlayerActions> kPlayerSlots[] = {
    {&Actions::m_Player_Move, &Actions::IPlayerActions::OnMove},
    {&Actions::m_Player_Look, &Actions::IPlayerActions::OnLook},
    {&Actions::m_Player_Fire, &Actions::IPlayerActions::OnFire},
};

using UI = Actions::IUIActions;
constexpr CallbackSlot<UI> kUISlots[] = {
    {&Actions::m_UI_Navigate, &UI::OnNavigate},
    {&Actions::m_UI_Submit, &UI::OnSubmit},
    {&Actions::m_UI_Cancel, &UI::OnCancel},
    {&Actions::m_UI_Point, &UI::OnPoint},
    {&Actions::m_UI_Click, &UI::OnClick},
    {&Actions::m_UI_ScrollWheel, &UI::OnScrollWheel},
    {&Actions::m_UI_MiddleClick, &UI::OnMiddleClick},
    {&Actions::m_UI_RightClick, &UI::OnRightClick},
    {&Actions::m_UI_TrackedDevicePosition, &UI::OnTrackedDevicePosition},
    {&Actions::m_UI_TrackedDeviceOrientation, &UI::OnTrackedDeviceOrientation},
    {&Actions::m_UI_ActionMenu, &UI::OnActionMenu},
    {&Actions::m_UI_ActionA, &UI::OnActionA},
    {&Actions::m_UI_ActionB, &UI::OnActionB},
    {&Actions::m_UI_ActionX, &UI::OnActionX},
    {&Actions::m_UI_ActionY, &UI::OnActionY},
    {&Actions::m_UI_KeyboardQ, &UI::OnKeyboardQ},
    {&Actions::m_UI_KeyboardE, &UI::OnKeyboardE},
    {&Actions::m_UI_KeyboardR, &UI::OnKeyboardR},
    {&Actions::m_UI_GamepadLeftShoulder, &UI::OnGamepadLeftShoulder},
    {&Actions::m_UI_GamepadRightShoulder, &UI::OnGamepadRightShoulder},
};

// Every action the wrapper names, by its "Map/Action" path.
struct ActionField {
  const char* path;
  InputAction* Actions::*field;
};
// Bind fills the fields from this table and Dispose nulls them from it. An action field without a
// row here would stay null after construction.
constexpr ActionField kActionFields[] = {
    {"Player/Move", &Actions::m_Player_Move},
    {"Player/Look", &Actions::m_Player_Look},
    {"Player/Fire", &Actions::m_Player_Fire},
    {"UI/Navigate", &Actions::m_UI_Navigate},
    {"UI/Submit", &Actions::m_UI_Submit},
    {"UI/Cancel", &Actions::m_UI_Cancel},
    {"UI/Point", &Actions::m_UI_Point},
    {"UI/Click", &Actions::m_UI_Click},
    {"UI/ScrollWheel", &Actions::m_UI_ScrollWheel},
    {"UI/MiddleClick", &Actions::m_UI_MiddleClick},
    {"UI/RightClick", &Actions::m_UI_RightClick},
    {"UI/TrackedDevicePosition", &Actions::m_UI_TrackedDevicePosition},
    {"UI/TrackedDeviceOrientation", &Actions::m_UI_TrackedDeviceOrientation},
    {"UI/ActionMenu", &Actions::m_UI_ActionMenu},
    {"UI/ActionA", &Actions::m_UI_ActionA},
    {"UI/ActionB", &Actions::m_UI_ActionB},
    {"UI/ActionX", &Actions::m_UI_ActionX},
    {"UI/ActionY", &Actions::m_UI_ActionY},
    {"UI/KeyboardQ", &Actions::m_UI_KeyboardQ},
    {"UI/KeyboardE", &Actions::m_UI_KeyboardE},
    {"UI/KeyboardR", &Actions::m_UI_KeyboardR},
    {"UI/GamepadLeftShoulder", &Actions::m_UI_GamepadLeftShoulder},
    {"UI/GamepadRightShoulder", &Actions::m_UI_GamepadRightShoulder},
};

// Subscribes receiver to three phases of each action in slots and returns the ids needed to undo
// it. The relays hold the bare receiver pointer, so the receiver has to stay alive until it is
// removed or the asset is destroyed.
template <class I, size_t N>
Actions::Registration Register(Actions& w, I* receiver, const CallbackSlot<I> (&slots)[N]) {
  Actions::Registration reg{receiver, {}};
  reg.ids.reserve(N * 3);
  for (const CallbackSlot<I>& s : slots) {
    InputAction* a = w.*s.action;
    // The method pointer is copied into the relay, so the relay does not refer back to the loop
    // variable. The call is virtual and reaches the receiver's override.
    auto relay = [receiver, op = s.operation](Context c) { (receiver->*op)(c); };
    // A missing action still takes three places, filled with 0. Without them the ids of all later
    // actions would shift and Unregister would pair them with the wrong action.
    reg.ids.push_back(a ? a->started.Add(relay) : 0);
    reg.ids.push_back(a ? a->performed.Add(relay) : 0);
    reg.ids.push_back(a ? a->cancelled.Add(relay) : 0);
  }
  return reg;
}

// Undoes Register by position: the action in row i owns ids 3i, 3i+1 and 3i+2. For the Player
// table, Look is row 1 and owns ids 3, 4 and 5.
template <class I, size_t N>
void Unregister(Actions& w, const Actions::Registration& reg, const CallbackSlot<I> (&slots)[N]) {
  // The second condition stops at the last complete group of three, so a registration with fewer
  // ids than the table expects is never read past its end.
  for (size_t i = 0; i < N && 3 * i + 2 < reg.ids.size(); ++i) {
    InputAction* a = w.*slots[i].action;
    if (!a) continue;
    a->started.Remove(reg.ids[3 * i]);
    a->performed.Remove(reg.ids[3 * i + 1]);
    a->cancelled.Remove(reg.ids[3 * i + 2]);
  }
}

// Registers receiver unless it is null or already in the list. A second registration would deliver
// each input event to it twice.
template <class I, size_t N>
void AddTo(Actions& w, std::vector<Actions::Registration>& list, I* receiver, const CallbackSlot<I> (&slots)[N]) {
  if (!receiver) return;
  if (std::any_of(list.begin(), list.end(), [&](const Actions::Registration& r) { return r.receiver == receiver; }))
    return;
  list.push_back(Register(w, receiver, slots));
}

// Takes one receiver off; one that was never added, null included, is simply not found. The
// subscriptions are removed before the entry is erased, because the entry holds the only record of
// their ids.
template <class I, size_t N>
void RemoveFrom(Actions& w, std::vector<Actions::Registration>& list, I* receiver, const CallbackSlot<I> (&slots)[N]) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Actions::Registration& r) { return r.receiver == receiver; });
  if (it == list.end()) return;
  Unregister(w, *it, slots);
  list.erase(it);
}

// Replaces all receivers by one. The list is emptied before AddTo runs, so a receiver that was
// already registered is subscribed afresh instead of being skipped as a duplicate.
template <class I, size_t N>
void SetIn(Actions& w, std::vector<Actions::Registration>& list, I* receiver, const CallbackSlot<I> (&slots)[N]) {
  for (const Actions::Registration& r : list) Unregister(w, r, slots);
  list.clear();
  AddTo(w, list, receiver, slots);
}

// Tests a binding against a mask in which an empty field accepts anything, so a wholly empty mask
// matches every binding. The text fields must be equal, while groups is tested through the
// binding's own InGroup.
bool Matches(const InputBinding& b, const InputBinding& mask) {
  auto same = [](const std::string& want, const std::string& have) { return want.empty() || want == have; };
  return same(mask.id, b.id) && same(mask.name, b.name) && same(mask.path, b.path) && same(mask.action, b.action) &&
         (mask.groups.empty() || b.InGroup(mask.groups));
}

const std::optional<std::string> kNoMask;
const std::optional<std::vector<int>> kNoDevices;
const std::vector<InputControlScheme> kNoSchemes;

}  // namespace

// --- construction ------------------------------------------------------------------

PlayerInputActions::PlayerInputActions() : asset(InputActionAsset::Load(kResourceName)) { Bind(); }

// Works on a clone, so the wrapper owns its asset and Dispose leaves source alone.
PlayerInputActions::PlayerInputActions(const InputActionAsset& source) : asset(source.Clone()) { Bind(); }

// Harmless after an explicit Dispose: the lists are then empty and the asset pointer is already
// null.
PlayerInputActions::~PlayerInputActions() { Dispose(); }

// Resolves the maps and actions once, so that the accessors are plain field reads. It carries on
// after a miss, so one run logs every missing name and the fields that were found stay usable.
void PlayerInputActions::Bind() {
  if (!asset) {
    log::Error("PlayerInputActions: the action map '{}' could not be loaded", kResourceName);
    return;
  }
  // Starts as true and is only lowered below. The early return above leaves it at its initial
  // false when there is no asset.
  valid_ = true;
  m_Player = asset->FindActionMap("Player");
  m_UI = asset->FindActionMap("UI");
  for (const char* map : {"Player", "UI"})
    if (!asset->FindActionMap(map)) {
      log::Error("PlayerInputActions: the action map has no map '{}'", map);
      valid_ = false;
    }
  for (const ActionField& f : kActionFields) {
    this->*f.field = asset->FindAction(f.path);
    if (!(this->*f.field)) {
      log::Error("PlayerInputActions: the action map has no action '{}'", f.path);
      valid_ = false;
    }
  }
}

// Can be called more than once. The registrations are dropped without unsubscribing one by one,
// since the actions they refer to are destroyed with the asset.
void PlayerInputActions::Dispose() {
  m_PlayerActionsCallbackInterfaces.clear();
  m_UIActionsCallbackInterfaces.clear();
  // These pointers refer into the asset, so they are cleared before it is destroyed; otherwise an
  // accessor would hand out a dangling pointer.
  for (const ActionField& f : kActionFields) this->*f.field = nullptr;
  m_Player = m_UI = nullptr;
  asset.reset();
  valid_ = false;
}

// --- the asset ------------------------------------------------------------------------

const std::optional<std::string>& PlayerInputActions::bindingMask() const {
  return asset ? asset->bindingMask() : kNoMask;
}

void PlayerInputActions::SetBindingMask(std::optional<std::string> group) {
  if (asset) asset->SetBindingMask(std::move(group));
}

const std::optional<std::vector<int>>& PlayerInputActions::devices() const {
  return asset ? asset->devices() : kNoDevices;
}

void PlayerInputActions::SetDevices(std::span<InputDevice* const> devices) {
  if (asset) asset->SetDevices(devices);
}

void PlayerInputActions::ClearDevices() {
  if (asset) asset->ClearDevices();
}

const std::vector<InputControlScheme>& PlayerInputActions::controlSchemes() const {
  return asset ? asset->controlSchemes() : kNoSchemes;
}

// Returns copies, map after map, so changing the result does not change the asset.
std::vector<InputBinding> PlayerInputActions::bindings() const {
  std::vector<InputBinding> out;
  if (!asset) return out;
  for (const auto& map : asset->actionMaps()) out.insert(out.end(), map->bindings().begin(), map->bindings().end());
  return out;
}

// Compares addresses, not names: an action of the same name from another wrapper's asset is not
// contained. Null gives false.
bool PlayerInputActions::Contains(const InputAction* action) const {
  const std::vector<InputAction*> all = actions();
  return action && std::find(all.begin(), all.end(), action) != all.end();
}

// The vector is new at each call but its pointers belong to the asset, so they must not be kept
// beyond Dispose.
std::vector<InputAction*> PlayerInputActions::actions() const {
  std::vector<InputAction*> out;
  if (!asset) return out;
  for (const auto& map : asset->actionMaps())
    for (const auto& a : map->actions()) out.push_back(a.get());
  return out;
}

// Despite its name, throwIfNotFound only adds a log line; the caller still receives null and has
// to check for it.
InputAction* PlayerInputActions::FindAction(std::string_view actionNameOrId, bool throwIfNotFound) const {
  InputAction* a = asset ? asset->FindAction(actionNameOrId) : nullptr;
  if (!a && throwIfNotFound) log::Error("PlayerInputActions: no action '{}'", actionNameOrId);
  return a;
}

// Searches the maps in order and stops at the first match. The index returned counts only bindings
// of the same action within that map, not all bindings.
int PlayerInputActions::FindBinding(const InputBinding& mask, InputAction*& action) const {
  action = nullptr;
  if (!asset) return -1;
  for (const auto& map : asset->actionMaps()) {
    const auto& bindings = map->bindings();
    for (size_t i = 0; i < bindings.size(); ++i) {
      if (!Matches(bindings[i], mask)) continue;
      action = map->FindAction(bindings[i].action);
      int index = 0;
      // Adds 1 for each earlier binding of the same action. With bindings for Move, Look, Move,
      // Move, a match on the last one gives index 2, though its place in the map is 3.
      for (size_t k = 0; k < i; ++k) index += bindings[k].action == bindings[i].action;
      return index;
    }
  }
  return -1;
}

void PlayerInputActions::Enable() {
  if (asset) asset->Enable();
}

void PlayerInputActions::Disable() {
  if (asset) asset->Disable();
}

// index is one of the cached members: a value of 0 or more skips the search, while a negative one
// makes every request search again. The result points into the asset's own list, so it ends with
// the asset.
const InputControlScheme* PlayerInputActions::Scheme(int& index, std::string_view name) {
  if (!asset) return nullptr;
  if (index < 0) index = asset->FindControlSchemeIndex(name);
  return index >= 0 ? &asset->controlSchemes()[static_cast<size_t>(index)] : nullptr;
}

const InputControlScheme* PlayerInputActions::KeyboardMouseScheme() { return Scheme(m_KeyboardMouseSchemeIndex, "Keyboard&Mouse"); }
const InputControlScheme* PlayerInputActions::GamepadScheme() { return Scheme(m_GamepadSchemeIndex, "Gamepad"); }
const InputControlScheme* PlayerInputActions::TouchScheme() { return Scheme(m_TouchSchemeIndex, "Touch"); }
const InputControlScheme* PlayerInputActions::JoystickScheme() { return Scheme(m_JoystickSchemeIndex, "Joystick"); }
const InputControlScheme* PlayerInputActions::XRScheme() { return Scheme(m_XRSchemeIndex, "XR"); }

// --- map views ----------------------------------------------------------------------------

void PlayerInputActions::PlayerActions::Enable() const {
  if (Get()) Get()->Enable();
}
void PlayerInputActions::PlayerActions::Disable() const {
  if (Get()) Get()->Disable();
}
bool PlayerInputActions::PlayerActions::enabled() const { return Get() && Get()->enabled(); }
// The view itself holds no receivers. They are kept in the wrapper, so views made by separate
// Player() calls act on the same list.
void PlayerInputActions::PlayerActions::AddCallbacks(IPlayerActions* instance) const {
  AddTo(*m_Wrapper, m_Wrapper->m_PlayerActionsCallbackInterfaces, instance, kPlayerSlots);
}
void PlayerInputActions::PlayerActions::RemoveCallbacks(IPlayerActions* instance) const {
  RemoveFrom(*m_Wrapper, m_Wrapper->m_PlayerActionsCallbackInterfaces, instance, kPlayerSlots);
}
void PlayerInputActions::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
  SetIn(*m_Wrapper, m_Wrapper->m_PlayerActionsCallbackInterfaces, instance, kPlayerSlots);
}

// Get() is null when the map was not found or the wrapper is disposed; switching the map is then a
// no-op and enabled() reads false.
void PlayerInputActions::UIActions::Enable() const {
  if (Get()) Get()->Enable();
}
void PlayerInputActions::UIActions::Disable() const {
  if (Get()) Get()->Disable();
}
bool PlayerInputActions::UIActions::enabled() const { return Get() && Get()->enabled(); }
// Uses the UI list and the UI table, so a receiver's UI registration is independent of any Player
// registration.
void PlayerInputActions::UIActions::AddCallbacks(IUIActions* instance) const {
  AddTo(*m_Wrapper, m_Wrapper->m_UIActionsCallbackInterfaces, instance, kUISlots);
}
void PlayerInputActions::UIActions::RemoveCallbacks(IUIActions* instance) const {
  RemoveFrom(*m_Wrapper, m_Wrapper->m_UIActionsCallbackInterfaces, instance, kUISlots);
}
void PlayerInputActions::UIActions::SetCallbacks(IUIActions* instance) const {
  SetIn(*m_Wrapper, m_Wrapper->m_UIActionsCallbackInterfaces, instance, kUISlots);
}

}  // namespace horde
