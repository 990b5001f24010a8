#include "run/PlayerUISetup.h"

#include <optional>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace horde {

void PlayerUISetup::Created() {
  if (Object* o = engine().FindWithTag("manager")) gameManager = o->GetComponent<GameManager>();
  if (!gameManager) log::Error("PlayerUISetup: Missing GameManager.");
}

void PlayerUISetup::PressBuyCharWithGems() {
  GameManager* gm = gameManager.get();
  if (!gm || tempCharSelected < 0) return;
  const std::optional<int32_t> price = gm->GetGemPriceForAnimal(tempCharSelected);
  if (!price) return;
  if (gm->totalGems < *price) {
    gm->PlaySound("rejectSound");
    return;
  }
  gm->SpendGems(*price);
  gm->UnlockCharacter(tempCharSelected, false);
}

}  // namespace horde
