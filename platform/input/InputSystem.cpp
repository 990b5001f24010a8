/*
 * Queues input events as they arrive and applies them once per frame in Update: per-frame controls
 * go back to zero, pending enabled checks run, queued events change device values in order, timers
 * run, and the touch list is rebuilt. Value changes go through SetControl, which notes the
 * control's index in changed_; DriveActions then hands that shared list to the actions of the
 * registered maps, so changed_ must be cleared before each new batch. Receivers and actions can
 * add or remove things midway, so the walks go by index and look again at what they point to.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/input/InputAction.h"
#include "platform/input/InputActionDef.h"
#include "platform/Log.h"

namespace horde {
namespace {

InputSystem* g_current = nullptr;
uint64_t g_deviceEpochs = 0;  // shared, so no two systems hand out the same epoch

// A touchscreen's controls: the primary touch, then touch0 .. touch9, five each.
constexpr int kTouchFields = 5;
// Offsets within a touch's five controls. TouchBase(-1) would be 0, the primary touch's block, so
// touch3's press is control 5 * 4 + 3 = 23.
constexpr int kPosition = 0, kDelta = 1, kStart = 2, kPress = 3, kTap = 4;
int TouchBase(int slot) { return kTouchFields * (slot + 1); }

bool Down(TouchPhase p) { return p == TouchPhase::Began || p == TouchPhase::Moved || p == TouchPhase::Stationary; }

}  // namespace

// The newest system becomes the current one and remembers the one before it, which the destructor
// puts back.
InputSystem::InputSystem() : deviceEpoch_(++g_deviceEpochs), previous_(g_current) {
  g_current = this;
  queue_.reserve(64);
  processing_.reserve(64);
  changes_.reserve(256);
  processingChanges_.reserve(256);
  changed_.reserve(64);
  maps_.reserve(32);
  activeTouches_.reserve(kMaxTouches);
}

InputSystem::~InputSystem() {
  // Maps can outlive the system, so their back pointer is cleared here. An entry is null if its
  // map was removed during an update.
  for (InputActionMap* m : maps_)
    if (m) m->system_ = nullptr;
  if (g_current == this) g_current = previous_;
}

InputSystem& InputSystem::Current() {
  if (g_current) return *g_current;
  // Constructing the fallback sets g_current, so later calls return from the line above.
  static InputSystem fallback;
  return fallback;
}

// --- devices ------------------------------------------------------------------------

InputDevice* InputSystem::AddDevice(DeviceKind kind, std::string name) {
  if (name.empty()) name = std::string(DeviceKindName(kind));
  // Uses new because the constructor is private and open to InputSystem as a friend, which
  // make_unique is not.
  owned_.push_back(std::unique_ptr<InputDevice>(new InputDevice(nextDeviceId_++, kind, std::move(name))));
  InputDevice* d = owned_.back().get();
  devices_.push_back(d);
  deviceEpoch_ = ++g_deviceEpochs;
  current_[static_cast<int>(kind)] = d;
  if (kind == DeviceKind::Mouse || kind == DeviceKind::Touchscreen) currentPointer_ = d;
  onDeviceChange.Invoke(*d, DeviceChange::Added);
  return d;
}

// The device stays connected until Update reaches this event, so input queued before it is still
// applied.
void InputSystem::RemoveDevice(int deviceId) { QueueEvent(InputEventType::DeviceRemoved, deviceId); }

InputDevice* InputSystem::FindDevice(int deviceId) const {
  for (InputDevice* d : devices_)
    if (d->id() == deviceId) return d;
  return nullptr;
}

InputDevice* InputSystem::current(DeviceKind kind) const { return current_[static_cast<int>(kind)]; }

InputDevice* InputSystem::currentPointer() const { return currentPointer_; }

// --- queue ----------------------------------------------------------------------------

void InputSystem::QueueEvent(InputEventType type, int deviceId, std::span<const ControlChange> changes) {
  // Stores an offset into changes_ rather than a pointer, because the vector may reallocate as
  // more events are queued.
  queue_.push_back({type, deviceId, changes_.size(), changes.size(), false, {}});
  changes_.insert(changes_.end(), changes.begin(), changes.end());
}

void InputSystem::QueueControl(int deviceId, std::string_view control, Vec2 value) {
  InputDevice* d = FindDevice(deviceId);
  if (!d) {
    log::Warning("Input: no device {} for control '{}'", deviceId, control);
    return;
  }
  int index = FindControlIndex(d->kind(), control);
  if (index < 0) {
    log::Warning("Input: a {} has no control '{}'", d->kindName(), control);
    return;
  }
  // Queued as a delta, so a per-frame control adds the value to what it holds while others are
  // overwritten.
  ControlChange c{index, value};
  QueueEvent(InputEventType::DeltaState, deviceId, std::span<const ControlChange>(&c, 1));
}

void InputSystem::QueueTouch(int deviceId, int fingerId, TouchPhase phase, Vec2 position) {
  queue_.push_back({InputEventType::DeltaState, deviceId, changes_.size(), 0, true, {fingerId, phase, position}});
}

// --- maps -------------------------------------------------------------------------------

void InputSystem::AddMap(InputActionMap* map) { maps_.push_back(map); }

void InputSystem::RemoveMap(InputActionMap* map) {
  auto it = std::find(maps_.begin(), maps_.end(), map);
  if (it == maps_.end()) return;
  if (updating_) *it = nullptr;  // compacted when the update ends, so walks stay valid
  else maps_.erase(it);
}

// --- the frame step -----------------------------------------------------------------------

void InputSystem::Update(float realSeconds) {
  if (updating_) {
    log::Warning("Input: Update called from inside an input notice; ignored");
    return;
  }
  updating_ = true;
  // A negative or NaN step counts as zero, so the input clock never runs backwards.
  time_ += realSeconds > 0 ? realSeconds : 0;
  ++updateCount_;
  // Events queued by receivers from here on land in the emptied queue_ and wait for the next
  // Update. That also keeps the spans into processingChanges_ valid while events are processed.
  processing_.swap(queue_);
  processingChanges_.swap(changes_);
  queue_.clear();
  changes_.clear();

  for (size_t i = 0; i < devices_.size(); ++i) ResetPerFrame(*devices_[i]);

  detail::EvalInput in{this, nullptr, {}, time_, updateCount_};
  for (size_t m = 0; m < maps_.size(); ++m) {
    InputActionMap* map = maps_[m];
    if (!map) continue;
    for (size_t k = 0; k < map->actions_.size(); ++k) {
      InputAction* a = map->actions_[k].get();
      if (!a->enabled() || !a->pendingCheck_) continue;
      a->pendingCheck_ = false;
      // Comparing the slot with the map tells whether the action's callback removed it; RemoveMap
      // nulls the slot during an update. The map itself must not be touched after that.
      if (!a->OnEnabledCheck(in) || maps_[m] != map) break;
    }
  }

  for (const Queued& q : processing_)
    ProcessEvent(q, std::span<const ControlChange>(processingChanges_.data() + q.first, q.count));

  for (size_t m = 0; m < maps_.size(); ++m) {
    InputActionMap* map = maps_[m];
    if (!map) continue;
    for (size_t k = 0; k < map->actions_.size(); ++k) {
      InputAction* a = map->actions_[k].get();
      if (!a->enabled()) continue;
      if (!a->OnTimer(in) || maps_[m] != map) break;
    }
  }

  RebuildTouches();
  // Erasing nulled slots has to wait until no walk over maps_ is running.
  std::erase(maps_, nullptr);
  processing_.clear();
  processingChanges_.clear();
  updating_ = false;
}

void InputSystem::ProcessEvent(const Queued& q, std::span<const ControlChange> changes) {
  InputDevice* d = FindDevice(q.deviceId);
  if (!d) {
    log::Warning("Input: an event for device {}, which is not connected, was dropped", q.deviceId);
    return;
  }
  InputEvent e;
  e.type = q.type;
  e.deviceId = q.deviceId;
  e.deviceKind = d->kind();
  e.time = time_;
  e.changes = changes;
  e.hasTouch = q.hasTouch;
  e.touch = q.touch;
  // Receivers see the event before it is applied, so the device still holds its old values.
  onEvent.Invoke(e);
  d = FindDevice(q.deviceId);
  if (!d) return;

  changed_.clear();
  const int count = static_cast<int>(d->values_.size());
  switch (q.type) {
    case InputEventType::DeviceRemoved:
      Unplug(*d);
      return;
    case InputEventType::State:
      // A full state covers the whole device: a control the event leaves out is reset, and if one
      // is listed twice the last value wins.
      for (int i = 0; i < count; ++i) {
        Vec2 v;
        for (const ControlChange& c : changes)
          if (c.control == i) v = c.value;
        SetControl(*d, i, v);
      }
      break;
    case InputEventType::DeltaState:
      if (q.hasTouch) {
        ApplyTouch(*d, q.touch);
        break;
      }
      for (const ControlChange& c : changes) {
        if (c.control < 0 || c.control >= count) {
          log::Warning("Input: a {} has no control {}; change ignored", d->kindName(), c.control);
          continue;
        }
        SetControl(*d, c.control, c.value, true);
      }
      break;
  }
  // An event that repeats the stored values changes nothing, so it neither makes the device
  // current nor updates its time.
  if (changed_.empty()) return;
  d->lastUpdate_ = time_;
  current_[static_cast<int>(d->kind())] = d;
  if (d->kind() == DeviceKind::Mouse || d->kind() == DeviceKind::Touchscreen) currentPointer_ = d;
  DriveActions(*d);
}

void InputSystem::SetControl(InputDevice& d, int control, Vec2 value, bool add) {
  Vec2& slot = d.values_[control];
  // Two deltas of (3, 0) and (2, 0) in one frame store (5, 0).
  if (add && ControlLayout(d.kind())[control].perFrame) value += slot;
  if (value == slot) return;
  slot = value;
  d.ValueChanged(control);
  // Listed once however often it changes. A control that goes up and back down within one batch
  // stays listed.
  if (std::find(changed_.begin(), changed_.end(), control) == changed_.end()) changed_.push_back(control);
}

void InputSystem::ApplyTouch(InputDevice& d, const TouchInput& t) {
  if (d.kind() != DeviceKind::Touchscreen) {
    log::Warning("Input: a touch for a {}, which is no touchscreen, was dropped", d.kindName());
    return;
  }
  // Only a finger that is still down matches. One that lifts and lands again in the same frame
  // gets a new slot, since the old slot keeps its Ended touch until the next reset.
  int slot = -1;
  for (int i = 0; i < kMaxTouches; ++i)
    if (d.touches_[i].fingerId == t.fingerId && Down(d.touches_[i].phase)) slot = i;
  TouchPhase phase = t.phase;
  if (phase == TouchPhase::Began && slot >= 0) phase = TouchPhase::Moved;  // a repeated began moves it
  if (phase == TouchPhase::Began) {
    for (int i = 0; i < kMaxTouches && slot < 0; ++i)
      if (d.touches_[i].phase == TouchPhase::None) slot = i;
    if (slot < 0) {
      log::Warning("Input: more than {} fingers on the touchscreen; finger {} ignored", kMaxTouches, t.fingerId);
      return;
    }
    // Checked before the slot is filled, or the new finger would count itself. A finger becomes
    // primary only when it lands with no other down; the rest are not promoted when the primary
    // lifts.
    bool anyDown = false;
    for (const Touch& o : d.touches_) anyDown = anyDown || Down(o.phase);
    Touch& n = d.touches_[slot];
    n = Touch{d.id(), t.fingerId, slot, TouchPhase::Began, t.position, {}, t.position, time_, false, false};
    if (!anyDown) {
      for (Touch& o : d.touches_) o.isPrimary = false;
      n.isPrimary = true;
      d.primarySlot_ = slot;
    }
    const int base = TouchBase(slot);
    SetControl(d, base + kPosition, t.position);
    SetControl(d, base + kStart, t.position);
    SetControl(d, base + kDelta, {});
    SetControl(d, base + kPress, {1, 0});
  } else {
    if (slot < 0) {
      log::Warning("Input: finger {} is not on the touchscreen; event dropped", t.fingerId);
      return;
    }
    Touch& n = d.touches_[slot];
    const int base = TouchBase(slot);
    Vec2 moved = t.position - n.position;
    n.delta += moved;
    n.position = t.position;
    SetControl(d, base + kPosition, t.position);
    SetControl(d, base + kDelta, moved, true);
    if (phase == TouchPhase::Moved) {
      // Began is kept for the rest of the frame even if the finger moves, so the start of the
      // touch is not lost.
      if (n.phase != TouchPhase::Began) n.phase = TouchPhase::Moved;
    } else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
      n.phase = phase;
      // A touch that begins and ends within one Update has a duration of 0. The distance is
      // measured straight from start to end, whatever path the finger took.
      n.tapped = phase == TouchPhase::Ended && time_ - n.startTime <= kTapTime &&
                 Vec2::Distance(n.position, n.startPosition) <= kTapRadius;
      SetControl(d, base + kPress, {});
      if (n.tapped) SetControl(d, base + kTap, {1, 0});
    }
  }
  // Copies the slot's five controls to the primary block at 0 to 4. The deltas are already summed,
  // so they are set here, not added.
  if (slot == d.primarySlot_) {
    const int base = TouchBase(slot);
    for (int k = 0; k < kTouchFields; ++k) SetControl(d, k, d.values_[base + k]);
  }
}

void InputSystem::ResetPerFrame(InputDevice& d) {
  changed_.clear();
  if (d.kind() == DeviceKind::Touchscreen) {
    for (Touch& t : d.touches_) {
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) {
        // Must come before the touch is cleared, which also resets its slot number.
        if (t.slot == d.primarySlot_) d.primarySlot_ = -1;
        t = Touch{};
      } else if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) {
        t.phase = TouchPhase::Stationary;
      }
      t.delta = {};
      t.tapped = false;
    }
  }
  const auto& layout = ControlLayout(d.kind());
  for (size_t i = 0; i < layout.size(); ++i)
    if (layout[i].perFrame) SetControl(d, static_cast<int>(i), {});
  // Actions bound to a delta, scroll or tap learn here that it went back to zero.
  if (!changed_.empty()) DriveActions(d);
}

void InputSystem::DriveActions(InputDevice& d) {
  detail::EvalInput in{this, &d, changed_, time_, updateCount_};
  for (size_t m = 0; m < maps_.size(); ++m) {
    InputActionMap* map = maps_[m];
    if (!map || !map->asset().AllowsDevice(d.id())) continue;
    // A primary finger's move changes position and delta in both its own block and the primary
    // one, four controls, so it takes the general loop below.
    if (changed_.size() == 1) {
      // One control changed (a stick moved, a button went down): only the actions
      // that listen to it, without asking each action of the map.
      for (uint16_t k : map->def_->listeners[static_cast<int>(d.kind())][changed_[0]]) {
        InputAction* a = map->actions_[k].get();
        if (!a->enabled()) continue;
        if (!a->OnDeviceChanged(in) || maps_[m] != map) break;
      }
      continue;
    }
    for (size_t k = 0; k < map->actions_.size(); ++k) {
      InputAction* a = map->actions_[k].get();
      if (!a->enabled() || !a->Relevant(d.kind(), changed_)) continue;
      if (!a->OnDeviceChanged(in) || maps_[m] != map) break;
    }
  }
}

void InputSystem::Unplug(InputDevice& d) {
  changed_.clear();
  // Zeroing the controls while the device is still listed lets actions that it was holding see the
  // release.
  for (int i = 0; i < static_cast<int>(d.values_.size()); ++i) SetControl(d, i, {});
  d.touches_ = {};
  d.primarySlot_ = -1;
  if (!changed_.empty()) DriveActions(d);
  std::erase(devices_, &d);
  deviceEpoch_ = ++g_deviceEpochs;
  const int kind = static_cast<int>(d.kind());
  if (current_[kind] == &d) {
    current_[kind] = nullptr;
    // No break, so the last added device of the kind takes over, not the last used.
    for (InputDevice* o : devices_)
      if (o->kind() == d.kind()) current_[kind] = o;
  }
  if (currentPointer_ == &d) {
    currentPointer_ = nullptr;
    for (InputDevice* o : devices_)
      if (o->kind() == DeviceKind::Mouse || o->kind() == DeviceKind::Touchscreen) currentPointer_ = o;
  }
  // Receivers get a device that is already off the list but still alive; the next line destroys
  // it, so d must not be used afterwards.
  onDeviceChange.Invoke(d, DeviceChange::Removed);
  std::erase_if(owned_, [&](const std::unique_ptr<InputDevice>& p) { return p.get() == &d; });
}

void InputSystem::RebuildTouches() {
  activeTouches_.clear();
  for (InputDevice* d : devices_) {
    if (d->kind() != DeviceKind::Touchscreen) continue;
    for (const Touch& t : d->touches_)
      if (t.phase != TouchPhase::None) activeTouches_.push_back(t);
  }
  // Touches that began in the same Update share a start time; the stable sort keeps them in device
  // and slot order.
  std::stable_sort(activeTouches_.begin(), activeTouches_.end(),
                   [](const Touch& a, const Touch& b) { return a.startTime < b.startTime; });
}

}  // namespace horde
