// The interface controller's calls into the modules around it, each kept in one place.
// Where the module does not offer the operation yet, the link says what it waits for.
#include "core/GameManager.h"
#include "player/CharacterObject.h"
#include "run/PlayerUISetup.h"

namespace horde {

// The pause menu, with its click.
void PlayerUISetup::OpenPause() {
  if (GameManager* gm = manager.get()) gm->PressPauseGame();
}

void PlayerUISetup::UseAdrenalineOf(Object* character) {
  if (CharacterObject* c = character ? character->GetComponent<CharacterObject>() : nullptr) c->UseAdrenaline();
}

void PlayerUISetup::UsePillsOf(Object* character) {
  if (CharacterObject* c = character ? character->GetComponent<CharacterObject>() : nullptr) c->UsePills();
}

}  // namespace horde
