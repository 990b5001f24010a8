#include "run/ItemSelectionScript.h"

#include "run/PlayerUISetup.h"

namespace horde {

PlayerUISetup* ItemSelectionScript::Controller() const { return object().GetComponentInParent<PlayerUISetup>(); }

void ItemSelectionScript::Pick() {
  if (PlayerUISetup* ui = Controller()) ui->SelectItemToBuy(*this);
}

}  // namespace horde
