// A screen label that shows the text of its key in the current language. Before its
// first frame it registers its object with GameManager (objectsTextToTranslate), so
// a language change refreshes it, and sets its text.
#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace horde {

class GameManager;

class TranslateObject : public Component {
 public:
  std::string valueTranslation;  // the text key (scene data)
  Handle<GameManager> manager;

  void Started() override;

  const std::string& GetValueTranslation() const { return valueTranslation; }
  // Sets the label's text from its key. Returns what went wrong, or empty when done.
  std::string RefreshValue();
};

// What every translated element does before its first frame: finds GameManager by
// the tag "manager" and appends its object to objectsTextToTranslate. Logs an error
// naming className when there is none (the element then still shows its text).
Handle<GameManager> RegisterTextElement(Component& element, std::string_view className);

}  // namespace horde
