#include "scenes/GameScenes.h"

#include "menus/MainMenuStandIn.h"
#include "scenes/GameplayScene.h"
#include "scenes/LoadingScene.h"

namespace horde {

void RegisterGameScenes(Engine& engine) {
  RegisterLoadingScene(engine);
  // The game's "gameplay": until the main menu has its play button, a stand-in
  // opens the joining screen whenever the main menu would show.
  engine.RegisterScene("gameplay", [](Engine& e) {
    BuildGameplayScene(e);
    e.CreateObject("MainMenuStandIn")->AddComponent<MainMenuStandIn>();
  });
}

}  // namespace horde
