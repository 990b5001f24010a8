/*
 * Registers translated elements with the manager and sets a label's text from its key. A failed
 * registration is logged but does not keep the text from being set.
 */
#include "core/TranslateObject.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/UiText.h"

namespace horde {

Handle<GameManager> RegisterTextElement(Component& element, std::string_view className) {
  Object* o = element.engine().FindWithTag("manager");
  GameManager* gm = o ? o->GetComponent<GameManager>() : nullptr;
  if (!gm) {
    log::Error("{}: Missing GameManager; '{}' is not refreshed on a language change.", className,
               element.object().name);
    return nullptr;
  }
  // Appends without looking for an earlier entry, so an element that registered twice would be
  // listed twice.
  gm->objectsTextToTranslate.emplace_back(&element.object());
  return gm;
}

void TranslateObject::Started() {
  manager = RegisterTextElement(*this, "TranslateObject");
  if (std::string failure = RefreshValue(); !failure.empty()) log::Warning("{}", failure);
}

std::string TranslateObject::RefreshValue() {
  Text* label = GetComponent<Text>();
  if (!label) return "TranslateObject: '" + object().name + "' has no text";
  label->SetText(Translate(valueTranslation));
  return {};
}

}  // namespace horde
