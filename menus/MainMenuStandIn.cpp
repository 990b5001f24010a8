#include "menus/MainMenuStandIn.h"

#include "core/GameManager.h"
#include "platform/Engine.h"

namespace horde {

void MainMenuStandIn::Started() {
  if (!manager)
    if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  StartRoutine(Watch());
}

Routine MainMenuStandIn::Watch() {
  // From the first frame on: GameManager's own start shows the main menu first.
  co_await NextFrame();
  for (;;) {
    if (GameManager* gm = manager.get(); gm && gm->currentMenuDisplaying == menu_state::kMainMenu)
      gm->OpenJoiningScreen();
    co_await WaitReal{kCheckSeconds};
  }
}

}  // namespace horde
