// A world-space text label that shows the text of its key in the current language.
// Registers with GameManager before its first frame, as TranslateObject does.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace horde {

class GameManager;

class TranslateObjectRichText : public Component {
 public:
  std::string valueTranslation;  // the text key (scene data)
  Handle<GameManager> manager;

  void Started() override;

  const std::string& GetValueTranslation() const { return valueTranslation; }
  // Sets the label's text from its key. Returns what went wrong, or empty when done.
  std::string RefreshValue();
};

}  // namespace horde
