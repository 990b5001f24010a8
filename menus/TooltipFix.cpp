/*
 * Switches only the child, never the panel itself, so a refresh raises no second Enabled here;
 * without child 0 it returns.
 */
#include "menus/TooltipFix.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/UiCanvas.h"

namespace horde {

void TooltipFix::Refresh() {
  Object* text = object().GetChild(0);
  if (!text) return;
  text->SetActive(true);
  text->SetActive(false);
  text->SetActive(true);
  Canvas::ForceUpdateCanvases(engine());
  text->SetActive(false);
  text->SetActive(true);
}

}  // namespace horde
