/*
 * Keeps one subscription to the input system between Enabled and Disabled, and turns each state
 * event into a device name and a pair of shown or hidden hints.
 */
#include "core/InputSourceEventDetector.h"

namespace horde {

namespace {
void Show(const Handle<Object>& o, bool on) {
  if (Object* obj = o.get()) obj->SetActive(on);
}
}  // namespace

InputSourceEventDetector::~InputSourceEventDetector() { Unsubscribe(); }

void InputSourceEventDetector::Enabled() {
  // Drops a subscription left from an earlier Enabled, so repeated calls never leave two
  // callbacks.
  Unsubscribe();
  system_ = &InputSystem::Current();
  systemLife_ = system_->lifeToken();
  notice_ = system_->onEvent.Add([this](const InputEvent& e) { OnInputEvent(e); });
}

void InputSourceEventDetector::Disabled() { Unsubscribe(); }

void InputSourceEventDetector::Unsubscribe() {
  // Once the life token has expired, system_ dangles and must not be dereferenced.
  if (notice_ && !systemLife_.expired()) system_->onEvent.Remove(notice_);
  notice_ = 0;
  system_ = nullptr;
}

void InputSourceEventDetector::OnInputEvent(const InputEvent& e) {
  if (!e.IsStateEvent()) return;
  lastUsedDevice = std::string(DeviceKindName(e.deviceKind));
  if (e.deviceKind == DeviceKind::Keyboard) {
    Show(GamepadInfo, false);
    Show(KeyboardInfo, true);
  } else if (e.deviceKind == DeviceKind::Gamepad) {
    Show(GamepadInfo, true);
    Show(KeyboardInfo, false);
  }
}

}  // namespace horde
