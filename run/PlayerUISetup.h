// The per-player interface controller, on each joined player's object beside its
// controls: the player's number, the animal it picks and the purchases it makes in the
// character choice. Its panels (in-run, level-up, special trees) are drawn elsewhere.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace horde {

class GameManager;

class PlayerUISetup : public Component {
 public:
  void Created() override;

  int32_t myPlayerNumber = 0;     // 0 to 3, the index in MapManager::playerObjects
  int32_t characterPick = -1;     // the character id chosen in the lobby, -1 none
  int32_t tempCharSelected = -1;  // the locked animal shown on the unlock panel, -1 none
  Handle<Object> MyCharacter;     // the character made at run start
  Handle<GameManager> gameManager;
  Handle<Object> Show_SettingsOnGame;  // the in-run settings button (opens the pause)

  // Buys tempCharSelected with gems; refused (reject sound) when the gems fall short.
  void PressBuyCharWithGems();
  // Character-choice hold gestures: nothing on a tap.
  void Press_TapActionX(int32_t playerIndex) {}
  // Weapons report a finished deploy cooldown; nothing to show for it.
  void SetWeaponReady() {}
  void SelectReadyOnSlotMachineByButton() {}
  void SelectReadyOnBeaverShopByButton() {}
};

}  // namespace horde
