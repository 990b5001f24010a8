// A drop-down whose option i shows the text of key i of valuesTranslationOrder in
// the current language; options beyond the end of the key list keep their own
// text. Registers with GameManager before its first frame, as TranslateObject does.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace horde {

class GameManager;

class TranslateDropdown : public Component {
 public:
  std::vector<std::string> valuesTranslationOrder;  // text keys by option (scene data)
  Handle<GameManager> manager;

  void Started() override;

  // Sets the options' texts from their keys. Returns what went wrong, or empty when done.
  std::string RefreshValue();
};

}  // namespace horde
