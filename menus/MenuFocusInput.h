// Keyboard, gamepad and pointer on the main menu's own screens, before anyone has
// joined: reads the menus' copy of the "UI" actions (which hears every device) and
// drives the shared focus context on the event system. The back key stays
// GameManager's own cancel. A screen is a menu state, and a panel that must be
// shown too (a prompt over the main menu); the first that matches is current, and
// its panel bounds where the focus can go. On each of its screens the focus starts
// on that screen's first widget (unless the code that opened it selected one of its
// panel's own), and comes back to it when the selected widget is hidden. The lobby
// and the run have the players' own contexts, so it stays idle there; for a screen
// over a run (the pause, and the options opened from it) it scopes the players'
// contexts to that screen instead, and lets them go when the screen closes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/input/PlayerInputUi.h"
#include "platform/ui/UiPlayerInput.h"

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
    Handle<Object> panel;  // none: the state alone; else shown too, and the focus stays in it
    bool players = false;  // over a run: the players' own contexts take it, each on first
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
  const Screen* PlayersScreen() const;
  void ScopePlayers(const Screen* screen);

  std::unique_ptr<InputActionAsset> actions_;  // its own copy of the menus' actions
  UiInputReader reader_;
  int last_ = -1;  // the index of the current screen, -1 for none
  Handle<Object> rootSet_;  // the limit this set on the focus
  bool playersScoped_ = false;
  UiFocusDriver driver_;
};

}  // namespace horde
