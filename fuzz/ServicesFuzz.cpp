// The outside services' settings: the input is a data/services.json. A refused file
// must leave the settings as they were; taken settings name every achievement by
// the identifier the file gave it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/services/Services.h"

namespace {

bool Same(const horde::ServiceSettings& a, const horde::ServiceSettings& b) {
  return a.storeUrl == b.storeUrl && a.advertising.gameId == b.advertising.gameId &&
         a.advertising.testMode == b.advertising.testMode &&
         a.advertising.rewardedUnitId == b.advertising.rewardedUnitId &&
         a.advertising.fullScreenUnitId == b.advertising.fullScreenUnitId && a.achievements == b.achievements;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace horde;
  fuzz::QuietLog();
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  const ServiceSettings before;
  ServiceSettings settings;
  if (!ParseServiceSettings(json, settings)) {
    fuzz::Check(Same(settings, before), "refused settings changed what was there");
    return 0;
  }
  // Each key answers with the identifier of its first entry.
  for (size_t i = 0; i < settings.achievements.size(); ++i) {
    const auto& [key, id] = settings.achievements[i];
    bool first = true;
    for (size_t j = 0; j < i; ++j) first = first && settings.achievements[j].first != key;
    if (first) fuzz::Check(settings.AchievementId(key) == id, "an achievement key answers with another identifier");
  }
  return 0;
}
