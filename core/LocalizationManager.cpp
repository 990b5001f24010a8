/*
 * Holds the texts of the current language in one key-to-text map and answers lookups from it.
 * LoadLocalizedText adds a table to the map, and a language change first needs
 * SetToLoadNewLanguage, because texts already present are never replaced. Translate reaches the
 * single instance and also works when there is none.
 */
#include "core/LocalizationManager.h"

#include <algorithm>
#include <cctype>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace horde {

namespace {

constexpr std::string_view kLanguageTables[kLanguageCount] = {
    "localizedUI_en", "localizedUI_es", "localizedUI_pt", "localizedUI_cz",
    "localizedUI_jp", "localizedUI_ge", "localizedUI_fr"};

struct SystemLanguage {
  std::string_view primaryTag;  // ISO 639-1, lower case
  int32_t language;
};
constexpr SystemLanguage kSystemLanguages[] = {
    {"es", 1}, {"pt", 2}, {"zh", 3}, {"ja", 4}, {"de", 5}, {"fr", 6}};

constexpr std::string_view kMissingText = "NotFoundText";

}  // namespace

std::string_view LanguageTableName(int32_t language) {
  if (language < 0 || language >= kLanguageCount) return kLanguageTables[0];
  return kLanguageTables[language];
}

int32_t LanguageFromSystem(std::string_view systemLanguage) {
  // Keeps the part before the first separator, or the whole tag without one: "pt-BR" becomes "pt"
  // and gives 2. An unlisted language gives 0.
  std::string primary(systemLanguage.substr(0, systemLanguage.find_first_of("-_")));
  std::transform(primary.begin(), primary.end(), primary.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const SystemLanguage& s : kSystemLanguages)
    if (s.primaryTag == primary) return s.language;
  return 0;
}

Handle<LocalizationManager> LocalizationManager::instance;

void LocalizationManager::Created() {
  object().keepOnSceneLoad = true;
  if (!instance) {
    instance = this;
  } else if (instance.get() != this) {
    // Another manager already holds the instance, so this newcomer removes its whole object and
    // the loaded texts stay with the first.
    engine().Destroy(&object());
  }
}

void LocalizationManager::SetToLoadNewLanguage() {
  // Both must be cleared together: with the file names left, the same tables would be skipped on
  // the next load and their texts stay missing.
  localizedText.clear();
  filesAlreadyLoaded.clear();
}

void LocalizationManager::LoadLocalizedText(std::string_view fileName) {
  std::optional<std::string> json = LoadTextResource(fileName);
  if (!json) {
    log::Error("Cannot find file!");
    return;
  }
  if (std::find(filesAlreadyLoaded.begin(), filesAlreadyLoaded.end(), fileName) != filesAlreadyLoaded.end())
    return;
  LocalizationData data;
  if (!ReadKeyValueItems(*json, "items", data.items, fileName)) {
    log::Error("LocalizationManager: text table \"{}\" is unreadable; its texts are not loaded", fileName);
    return;
  }
  if (data.items.empty()) log::Error("LocalizationManager: text table \"{}\" holds no texts", fileName);
  // Recorded only after a successful read, so an unreadable table can be tried again.
  filesAlreadyLoaded.emplace_back(fileName);
  for (LocalizationItem& item : data.items) {
    // The map is shared by all loaded tables, so a key from an earlier table wins as well.
    if (!localizedText.try_emplace(item.key, std::move(item.value)).second)
      log::Warning("LocalizationManager: \"{}\" holds the key \"{}\" twice; the first text stays", fileName, item.key);
  }
  log::Message("Data loaded, dictionary contains: {} entries", localizedText.size());
  isReady = true;
}

const std::string& LocalizationManager::GetLocalizedValue(std::string_view key) const {
  auto it = localizedText.find(key);
  return it != localizedText.end() ? it->second : missingTextString;
}

// Returns a copy, so the text outlives a later clearing of the map.
std::string Translate(std::string_view key) {
  if (LocalizationManager* lm = LocalizationManager::instance.get()) return lm->GetLocalizedValue(key);
  return std::string(kMissingText);
}

}  // namespace horde
