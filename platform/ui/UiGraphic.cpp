/*
 * Looks up the RectTransform beside the graphic on each call.
 */
#include "platform/ui/UiGraphic.h"

#include "platform/ui/UiRectTransform.h"

namespace horde {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace horde
