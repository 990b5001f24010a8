/*
 * Looks up a graphic's RectTransform among its object's components on each call.
 */
#include "platform/UiGraphic.h"

#include "platform/UiRectTransform.h"

namespace horde {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace horde
