// The shared menu focus over the panels that open on top of a menu screen without a
// menu state of their own (the unlock shop, the advertisement offer, the notices) or
// that change what can be pressed inside one (the loot box screen: open, then collect).
// While such a panel is shown it holds the focus: the focus is limited to it, so keys,
// gamepad, mouse and touch reach nothing behind it, and when nothing inside it is
// selected its first pressable button of the list is. The menu screens' own driver
// (MenuFocusInput) reads the devices; this only keeps the selection and its limit.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace horde {

class Selectable;
class UiFocus;

class OverlayFocus : public Component {
 public:
  struct Overlay {
    Handle<Object> panel;
    std::vector<Handle<Selectable>> first;  // tried in order: the first shown and pressable is selected
  };

  Handle<UiFocus> focus;
  std::vector<Overlay> overlays;  // later ones lie over earlier ones

  OverlayFocus();
  void FrameUpdate() override;
  void Disabled() override;

 private:
  void Limit(Object* root);

  Handle<Object> limitedTo_;  // the root this set on the focus, none when it set none
  Handle<Object> before_;     // the focus's root before this limited it
};

}  // namespace horde
