// The input action map: the input is an action map file as data/input_actions.json
// holds one. The parsed asset and a copy of it are switched on over one device of
// every kind, every control is pressed, held and let go, and a touch taps, so the
// bindings, composites, interactions and processors the file named all run.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputDevice.h"
#include "platform/input/InputSystem.h"

namespace {

using namespace horde;

struct Rig {
  InputSystem input;
  std::vector<InputDevice*> devices;
  std::vector<std::vector<ControlChange>> allOn;  // per device: every control actuated

  Rig() {
    for (int k = 0; k < kDeviceKindCount; ++k) {
      const auto kind = static_cast<DeviceKind>(k);
      devices.push_back(input.AddDevice(kind));
      std::vector<ControlChange> on;
      const std::vector<ControlDef>& layout = ControlLayout(kind);
      for (size_t c = 0; c < layout.size(); ++c)
        on.push_back({static_cast<int>(c), layout[c].type == ControlType::Button ? Vec2{1, 0} : Vec2{0.8f, -0.6f}});
      allOn.push_back(std::move(on));
    }
  }

  void Play() {
    for (size_t d = 0; d < devices.size(); ++d) input.QueueEvent(InputEventType::DeltaState, devices[d]->id(), allOn[d]);
    input.QueueTouch(devices[3]->id(), 1, TouchPhase::Began, {100, 100});
    input.Update(0.05f);
    input.QueueTouch(devices[3]->id(), 1, TouchPhase::Ended, {101, 100});
    input.Update(0.6f);  // past a hold
    for (InputDevice* d : devices) input.QueueEvent(InputEventType::State, d->id());
    input.Update(0.05f);
  }
};

void ReadAll(const InputActionAsset& asset) {
  for (const auto& map : asset.actionMaps()) {
    fuzz::Check(asset.FindActionMap(map->name()) != nullptr, "a map is not found by its name");
    for (const auto& action : map->actions()) {
      (void)action->ReadValue<Vec2>();
      (void)action->ReadValue<float>();
      (void)action->WasPressedThisFrame();
    }
  }
  for (const InputControlScheme& scheme : asset.controlSchemes())
    fuzz::Check(asset.FindControlSchemeIndex(scheme.name) >= 0, "a scheme is not found by its name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Rig* rig = new Rig;  // kept: devices and clock go on from input to input
  fuzz::QuietLog();
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  std::unique_ptr<InputActionAsset> asset = InputActionAsset::FromJson(input, "fuzz");
  if (!asset) return 0;
  std::unique_ptr<InputActionAsset> copy = asset->Clone();
  asset->Enable();
  rig->Play();
  ReadAll(*asset);
  // The copy with a device restriction and a group mask, as a player's own copy has.
  InputDevice* const gamepad[] = {rig->devices[2]};
  copy->SetDevices(gamepad);
  if (!asset->controlSchemes().empty()) copy->SetBindingMask(asset->controlSchemes()[0].bindingGroup);
  copy->Enable();
  rig->Play();
  ReadAll(*copy);
  asset->Disable();
  copy.reset();  // enabled when it goes
  rig->input.Update(0.05f);
  return 0;
}
