/*
 * Does for a world-space label what TranslateObject does for a screen label: it registers through
 * the shared RegisterTextElement, then sets the text, and logs a warning when the object has no
 * WorldText component.
 */
#include "core/TranslateObjectRichText.h"

#include "core/LocalizationManager.h"
#include "core/TranslateObject.h"
#include "platform/Log.h"
#include "platform/ui/UiWorldText.h"

namespace horde {

void TranslateObjectRichText::Started() {
  manager = RegisterTextElement(*this, "TranslateObjectRichText");
  if (std::string failure = RefreshValue(); !failure.empty()) log::Warning("{}", failure);
}

std::string TranslateObjectRichText::RefreshValue() {
  WorldText* label = GetComponent<WorldText>();
  if (!label) return "TranslateObjectRichText: '" + object().name + "' has no world text";
  label->SetText(Translate(valueTranslation));
  return {};
}

}  // namespace horde
