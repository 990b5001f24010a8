// Keyboard, gamepad and pointer on the main menu's own screens, before anyone has
// joined: reads the menus' copy of the "UI" actions (which hears every device) and
// drives the shared focus context on the event system. The back key stays
// GameManager's own cancel. On each of its screens the focus starts on that
// screen's first button, and comes back to it when the selected widget is hidden.
// The lobby and the run have the players' own contexts, so it stays idle there.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/input/PlayerInputUi.h"

namespace horde {

class GameManager;
class InputActionAsset;
class Selectable;
class UiFocus;

class MenuFocusInput : public Component {
 public:
  struct Screen {
    int32_t menuState;
    Handle<Selectable> first;
  };

  Handle<GameManager> manager;
  Handle<UiFocus> focus;
  std::vector<Screen> screens;  // the menu states it serves

  MenuFocusInput();
  void Started() override;
  void Disabled() override;
  void FrameUpdate() override;

 private:
  const Screen* Current() const;
  void ReleasePointer();

  std::unique_ptr<InputActionAsset> actions_;  // its own copy of the menus' actions
  UiInputReader reader_;
  int32_t lastState_ = -1;
  bool pressed_ = false;
};

}  // namespace horde
