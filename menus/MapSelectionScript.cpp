#include "menus/MapSelectionScript.h"

#include "core/GameManager.h"

namespace horde {

void MapSelectionScript::OnSelect(const UiEvent&) {
  if (GameManager* gm = manager.get()) gm->SetMapSelection(mapSelection);
}

}  // namespace horde
