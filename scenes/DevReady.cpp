/*
 * Runs a routine that watches for an open level-up and, on a fresh key press or once a real-time
 * limit passes, marks the players ready.
 */
#include "scenes/DevReady.h"

#include "core/GameManager.h"
#include "platform/Time.h"
#include "platform/input/InputDevice.h"
#include "platform/input/InputSystem.h"
#include "run/PlayerUISetup.h"
#include "world/MapManager.h"

namespace horde {

namespace {

bool ReadyKeyDown() {
  for (const InputDevice* d : InputSystem::Current().devices())
    if (d->kind() == DeviceKind::Keyboard && d->IsPressed(DevReady::kReadyKey)) return true;
  return false;
}

}  // namespace

void DevReady::Enabled() { StartRoutine(WatchLevelUps(), "WatchLevelUps"); }

void DevReady::MarkAllReady(GameManager& gm) {
  MapManager* map = gm.mapManager.get();
  if (!map) return;
  for (const Handle<Object>& player : map->playerObjects) {
    PlayerUISetup* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr;
    if (!ui) continue;
    ui->isReadyToPlay = true;
    // Tested after each mark, so play resumes on the mark that completes the set.
    if (gm.GetAllAvailablePlayersAreReady()) gm.ContinueGameAfterAllReady();
  }
}

// Every frame, in real time: a fresh press of the key, or the pause open long enough.
Routine DevReady::WatchLevelUps() {
  bool wasDown = false;
  float paused = 0;
  while (true) {
    co_await NextFrame();
    GameManager* gm = manager.get();
    const bool down = ReadyKeyDown();
    const bool pressed = down && !wasDown;
    // Kept up to date outside level-ups too, so a key already held when the pause opens does not
    // count as a press.
    wasDown = down;
    if (!gm || !gm->isLevelUpPause || gm->currentMenuDisplaying != menu_state::kLevelUp) {
      // Each level-up counts from zero; time from an earlier one never carries over.
      paused = 0;
      continue;
    }
    paused += Time::unscaledDeltaTime();
    if (pressed || (autoReadyAfter >= 0 && paused >= autoReadyAfter)) {
      MarkAllReady(*gm);
      paused = 0;
    }
  }
}

}  // namespace horde
