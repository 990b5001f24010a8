/*
 * Wakes every 0.05 s of real time and, when a level-up pause is on with no upgrade panel set,
 * resumes play and has the map check events.
 */
#include "scenes/DevLevelUpStandIn.h"

#include "core/GameManager.h"
#include "world/MapManager.h"

namespace horde {

void DevLevelUpStandIn::Enabled() { StartRoutine(ResumeAfterLevelUps(), "ResumeAfterLevelUps"); }

Routine DevLevelUpStandIn::ResumeAfterLevelUps() {
  while (true) {
    co_await WaitReal{kCheckEvery};
    GameManager* gm = manager.get();
    if (!gm || !gm->isLevelUpPause || gm->ChooseUpgradesPanel) continue;
    gm->ContinueGameAfterAllReady();
    if (MapManager* map = gm->mapManager.get()) map->CheckForEvents();
  }
}

}  // namespace horde
