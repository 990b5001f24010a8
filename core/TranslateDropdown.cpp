/*
 * Fills a drop-down's options with translated texts, once at start and again on each RefreshValue
 * call.
 */
#include "core/TranslateDropdown.h"

#include <algorithm>

#include "core/LocalizationManager.h"
#include "core/TranslateObject.h"
#include "platform/Log.h"
#include "platform/ui/UiDropdown.h"

namespace horde {

void TranslateDropdown::Started() {
  manager = RegisterTextElement(*this, "TranslateDropdown");
  if (std::string failure = RefreshValue(); !failure.empty()) log::Warning("{}", failure);
}

std::string TranslateDropdown::RefreshValue() {
  Dropdown* dropdown = GetComponent<Dropdown>();
  if (!dropdown) return "TranslateDropdown: '" + object().name + "' has no drop-down";
  // The smaller count keeps both indexes in range: with 5 options and 3 keys, options 0 to 2
  // change.
  const size_t n = std::min(dropdown->options.size(), valuesTranslationOrder.size());
  for (size_t i = 0; i < n; ++i)
    dropdown->SetOptionText(static_cast<int>(i), Translate(valuesTranslationOrder[i]));
  dropdown->RefreshShownValue();
  return {};
}

}  // namespace horde
