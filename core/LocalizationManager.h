// The text lookup: one LocalizationManager for the whole run of the application
// (the first copy is kept across scene changes, a later copy removes itself),
// holding the texts of the loaded table by key. Also the language tables: the text
// table of each game language and the first-launch language from the system's.
//
// Text table: a JSON object whose list "items" holds {"key": ..., "value": ...}
// records (LocalizationData), one text resource per language in data/.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Json.h"

namespace horde {

using LocalizationItem = KeyValueItem;

struct LocalizationData {
  std::vector<LocalizationItem> items;
};

// Game languages 0 to 6: English, Spanish, Portuguese, Chinese, Japanese, German, French.
inline constexpr int32_t kLanguageCount = 7;

// The text table of game language `language` ("localizedUI_cz" is the Chinese one);
// English's for any index outside 1 to 6.
std::string_view LanguageTableName(int32_t language);

// The game language of a system language tag ("pt-BR", "zh-Hans", "ja"): matched on
// its primary subtag, any Chinese variant included; English (0) for anything else.
int32_t LanguageFromSystem(std::string_view systemLanguage);

class LocalizationManager : public Component {
 public:
  // The one text lookup; none before the first copy is created.
  static Handle<LocalizationManager> instance;

  std::map<std::string, std::string, std::less<>> localizedText;
  bool isReady = false;  // a table has been loaded; never cleared
  std::string missingTextString = "NotFoundText";
  std::vector<std::string> filesAlreadyLoaded;  // since the last reset

  // Becomes the instance, or removes its object when another copy is the instance.
  void Created() override;

  // Empties the texts and the loaded-table list (isReady stays as it is).
  void SetToLoadNewLanguage();
  // Adds the texts of the table `fileName` from the data folder. A missing table logs
  // "Cannot find file!", an unreadable one an error, and either leaves the lookup as
  // it was; a table loaded since the last reset is not read again. Of a key held
  // twice the first text stays (a warning names it).
  void LoadLocalizedText(std::string_view fileName);
  // The text of key, or missingTextString ("NotFoundText") when the table lacks it.
  const std::string& GetLocalizedValue(std::string_view key) const;
  bool GetIsReady() const { return isReady; }
};

// The text of key through the instance; "NotFoundText" while there is none.
std::string Translate(std::string_view key);

}  // namespace horde
