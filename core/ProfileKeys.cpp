/*
 * Describes which GameManager fields belong to the saved profile: each row gives a key, the place
 * of its value, a first-launch value and, for numbers, often a range. The option table comes first
 * and supplies the key and field of every option row, so the options and the profile cannot drift
 * apart. The full key list is built on first use and then shared by lookup, iteration and the
 * first-launch reset. Helpers form the numbered and named keys, turn integer lists into text and
 * back, and open the settings store.
 */
#include "core/ProfileKeys.h"

#include <filesystem>
#include <limits>
#include <type_traits>
#include <utility>

#include "core/CharacterTable.h"
#include "core/GameManager.h"
#include "core/Loading.h"
#include "core/UpgradePrices.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Profile.h"

namespace horde {

namespace {

using G = GameManager;

// Entries of each per-map win-count list: one per possible character id, not 24.
constexpr int32_t kWinCountEntries = 50;
// Upper limit of a count without a ceiling of its own.
constexpr int32_t kNoMore = std::numeric_limits<int32_t>::max();

// Views a table member as a span. Each instance is an ordinary function, so a slot can store its
// address and reach one entry without knowing what container the table is.
template <auto Table>
auto Entries(G& gm) -> std::span<typename std::remove_reference_t<decltype(gm.*Table)>::value_type> {
  return gm.*Table;
}

// A slot for a whole field: the member pointer is set, and the table function and index stay
// unused.
template <class T>
ProfileSlot<T> Field(T G::*field) {
  return {field, nullptr, 0};
}
// A slot for one entry of a table: the member pointer is null, and the entry is found through the
// table function and id. The id is zero-based and must lie within the table.
template <auto Table>
auto Entry(size_t id) {
  using T = typename std::remove_reference_t<decltype(std::declval<G&>().*Table)>::value_type;
  return ProfileSlot<T>{nullptr, &Entries<Table>, id};
}

// A count the game only ever raises: never below 0.
IntKey Count(int32_t G::*field, int32_t firstLaunch) { return {Field(field), firstLaunch, 0, kNoMore}; }

// Rows stand in the order of Option, because lookups use the enum value as the index. The last
// number is how many choices the option has; 0 means that OptionKey gives its profile row no index
// range.
constexpr OptionRow kOptions[] = {
    {Option::Tooltips, "hasTutorialTooltips", &G::hasTutorialTooltips, true, false, &G::RefreshOptionsGeneral, 0},
    {Option::PlayerHighlight, "playerHighlight", &G::playerHighlight, true, false, &G::ApplyPlayerHighlight, 0},
    {Option::HitValues, "displayHitValues", &G::displayHitValues, true, false, &G::RefreshOptionsGeneral, kHitValueChoices},
    {Option::ExtraBlood, "showExtraBlood", &G::showExtraBlood, true, false, &G::RefreshOptionsGeneral, 0},
    {Option::VirtualJoystick, "displayVirtualJoystick", &G::displayVirtualJoystick, true, false,
     &G::RefreshOptionsGeneral, 0},
    {Option::MouseMovement, "mouseMovement", &G::mouseMovement, true, false, &G::ApplyMouseMovement, 0},
    {Option::FullScreen, "isFullScreen", &G::isFullScreen, true, false, &G::ApplyFullScreen, 0},
    {Option::FrameRate, "targetFramerateValue", &G::targetFramerateValue, true, false, &G::ApplyFrameRateOption,
     0},  // outside the table the cap is left as it is, at start as in the options
    {Option::Resolution, "currentResolutionIndex", &G::currentResolutionIndex, true, false, &G::RefreshOptionsVideo,
     static_cast<int32_t>(kDisplayResolutions.size())},
    {Option::Language, kLanguageKey, &G::language, true, false, &G::ReloadLanguage, kLanguageChoices},
    {Option::Grayscale, "grayScale", &G::grayScale, false, false, &G::ApplyGrayscale, 0},
    {Option::SoundVolume, "soundFxVolume", &G::soundFxVolume, false, true, &G::ApplySoundOption, 0},
    {Option::MusicVolume, "musicFxVolume", &G::musicFxVolume, false, true, &G::ApplyMusicOption, 0},
};

// Evaluated at compile time, so a row put in the wrong place stops the build instead of making one
// option read another's key and field.
constexpr bool InOptionOrder() {
  for (size_t i = 0; i < std::size(kOptions); ++i)
    if (static_cast<size_t>(kOptions[i].option) != i) return false;
  return true;
}
static_assert(InOptionOrder(), "OptionOf indexes the option table by Option");

constexpr std::string_view KeyOf(Option option) { return kOptions[static_cast<size_t>(option)].key; }

// First-launch values the start-up scene and the options share.
constexpr int32_t kFullScreenFirstLaunch = 0, kFrameRateFirstLaunch = 3, kResolutionFirstLaunch = 0;

// The profile row of an option: its key and field come from the option table.
ProfileKey OptionKey(Option option, int32_t firstLaunch) {
  // The integer overload needs a row whose field is an int32_t member; std::get throws for a float
  // one. With 4 choices, say, the accepted range below becomes 0 to 3.
  const OptionRow& row = OptionOf(option);
  const auto field = Field(std::get<int32_t G::*>(row.field));
  // An index past the table it picks from reads as the first-launch value.
  if (row.choices > 0) return {std::string(row.key), IntKey{field, firstLaunch, 0, row.choices - 1, true}};
  return {std::string(row.key), IntKey{field, firstLaunch}};
}
// Chosen by the type of the first-launch value: 0.0f selects this overload, a plain 0 the integer
// one. The literal therefore has to agree with the option's field type.
ProfileKey OptionKey(Option option, float firstLaunch) {
  const OptionRow& row = OptionOf(option);
  return {std::string(row.key), FloatKey{Field(std::get<float G::*>(row.field)), firstLaunch}};
}

// Raises only a leading ASCII letter, independent of the locale: "fox" becomes "Fox", and an empty
// name stays empty.
std::string Capitalized(std::string_view name) {
  std::string s(name);
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

// Builds the rows in a fixed order. Map numbers in keys start at 1 while the tables start at 0,
// hence the map - 1 below.
std::vector<ProfileKey> BuildKeys() {
  std::vector<ProfileKey> keys = {
      OptionKey(Option::Tooltips, 0),
      OptionKey(Option::PlayerHighlight, 1),
      OptionKey(Option::HitValues, 3),
      OptionKey(Option::ExtraBlood, 1),
      OptionKey(Option::VirtualJoystick, 1),
      OptionKey(Option::MouseMovement, 1),
      {"autoDeployAllAbilities", IntKey{Field(&G::autoDeployAllAbilities), 1}},
      OptionKey(Option::FullScreen, kFullScreenFirstLaunch),
      OptionKey(Option::FrameRate, kFrameRateFirstLaunch),
      OptionKey(Option::Resolution, kResolutionFirstLaunch),
      OptionKey(Option::Grayscale, 0.0f),
      OptionKey(Option::SoundVolume, 1.0f),
      OptionKey(Option::MusicVolume, 0.7f),
  };
  // Starts at 2, so map 1 has no unlock key. Map 2 is saved as "hasUnlockChapter2" and held in
  // entry 1.
  for (int32_t map = 2; map <= kMapCount; ++map)
    keys.push_back({ChapterKey(map), BoolKey{Entry<&G::hasUnlockChapter>(static_cast<size_t>(map - 1)), false}});
  keys.push_back({"firstTime", BoolKey{Field(&G::firstTime), false}});
  keys.push_back({"totalEssenceToSpend", Count(&G::totalEssenceToSpend, 0)});
  // Upgrade levels run from 0 to the length of their price table.
  for (const UpgradeRow& row : Upgrades())
    keys.push_back({std::string(row.key), IntKey{Field(row.level), 0, 0, static_cast<int32_t>(row.builtInPrices.size())}});
  keys.push_back({"totalGems", Count(&G::totalGems, 0)});
  // The one count here that does not start at 0: a first launch begins with one loot box.
  keys.push_back({"totalLootBox", Count(&G::totalLootBox, 1)});
  keys.push_back({"hasRatedTheGame", BoolKey{Field(&G::hasRatedTheGame), false}});
  keys.push_back({"timesEnteredTheGame", Count(&G::timesEnteredTheGame, 0)});
  for (int32_t map = 1; map <= kMapCount; ++map)
    keys.push_back({BeatMapKey(map), WinCountsKey{Entry<&G::charsBeatMap>(static_cast<size_t>(map - 1)), kWinCountEntries}});
  for (int32_t id = 0; id < kAnimalCount; ++id) {
    // Starting animals have no unlock key. AnimalUnlockKey returns an empty string for them, which
    // would otherwise become a row with an empty key.
    if (IsStartingAnimal(id)) continue;
    keys.push_back({AnimalUnlockKey(id), BoolKey{Entry<&G::hasUnlocked>(static_cast<size_t>(id)), false}});
  }
  keys.push_back({"startingBoostAdrenaline", Count(&G::startingBoostAdrenaline, 0)});
  keys.push_back({"startingBoostPills", Count(&G::startingBoostPills, 0)});
  for (int32_t id = 0; id < kAnimalCount; ++id)
    keys.push_back({TrophyKey(id), BoolKey{Entry<&G::hasTrophyChar>(static_cast<size_t>(id)), false}});
  keys.push_back({"numberOfTreesTaken", Count(&G::numberOfTreesTaken, 0)});
  keys.push_back({"numberOfEatenApples", Count(&G::numberOfEatenApples, 0)});
  keys.push_back({"numberOfZombiesKilled", Count(&G::numberOfZombiesKilled, 0)});
  keys.push_back({"firstTimeOpenALootBox", BoolKey{Field(&G::firstTimeOpenALootBox), false}});
  // The number is the length of the list, not a starting value; the first-launch reset fills it
  // with that many zeros.
  keys.push_back({"hasPurchasableAbilityToBuy", UnlockListKey{Field(&G::hasPurchasableAbilityToBuy), 5}});
  keys.push_back({"hasPurchasableBonusToBuy", UnlockListKey{Field(&G::hasPurchasableBonusToBuy), 10}});
  return keys;
}

// The list is built at the first call and never changed afterwards, so pointers and spans into it
// stay valid.
const std::vector<ProfileKey>& Keys() {
  static const std::vector<ProfileKey> keys = BuildKeys();
  return keys;
}

// The settings that Loading holds in fields of its own. Shared keys and first-launch values come
// from the same constants as the profile rows, so both sides read one saved value alike.
const DisplayKey kDisplayKeys[] = {
    {KeyOf(Option::FullScreen), &Loading::isFullScreen, kFullScreenFirstLaunch},
    {"isVSync", &Loading::isVSync, 0},
    {KeyOf(Option::Resolution), &Loading::currentResolutionIndex, kResolutionFirstLaunch},
    {KeyOf(Option::FrameRate), &Loading::targetFramerateValue, kFrameRateFirstLaunch},
};

// Lists the characters itself, because std::isspace depends on the locale and must not be given a
// negative char.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Accepts a name only if it cannot lead out of its folder: no separator, no ".." anywhere (so
// "a..b" is refused too) and not just ".".
bool IsBareFileName(std::string_view name) {
  return !name.empty() && name != "." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

}  // namespace

std::span<const ProfileKey> ProfileKeys() { return Keys(); }

// Compares exact, case-sensitive keys one after another; null when the key is not part of the
// profile.
const ProfileKey* FindProfileKey(std::string_view key) {
  for (const ProfileKey& k : Keys())
    if (k.key == key) return &k;
  return nullptr;
}

// Overwrites every profile field of gm in memory and writes nothing to the store. Saved values
// therefore have to be applied after this call, or they would be lost from gm.
void ApplyFirstLaunchDefaults(GameManager& gm) {
  for (const ProfileKey& k : Keys()) {
    std::visit(
        [&gm](const auto& f) {
          using T = std::decay_t<decltype(f)>;
          // The two list kinds carry a size instead of a first-launch value, so they become fresh
          // lists of zeros of that length.
          if constexpr (std::is_same_v<T, WinCountsKey> || std::is_same_v<T, UnlockListKey>) {
            f.at.In(gm) = std::vector<int32_t>(static_cast<size_t>(f.size), 0);
          } else {
            f.at.In(gm) = f.firstLaunch;
          }
        },
        k.field);
  }
}

std::span<const OptionRow> OptionRows() { return kOptions; }

// Indexes without a bounds check, so option must be a value that has a row.
const OptionRow& OptionOf(Option option) {
  return kOptions[static_cast<size_t>(option)];
}

std::span<const DisplayKey> DisplayKeys() { return kDisplayKeys; }

// Empty when no key exists: for an id out of range, a starting animal or an id without a table
// row. Callers have to check before using it as a key.
std::string AnimalUnlockKey(int32_t charId) {
  if (charId < 0 || charId >= kAnimalCount || IsStartingAnimal(charId)) return {};
  const AnimalRow* row = CharacterTable::FindAnimal(charId);
  return row ? "hasUnlocked" + Capitalized(row->name) : std::string();
}

// Trophy keys count from 1 while ids count from 0: id 0 gives "hasTrophyChar1".
std::string TrophyKey(int32_t charId) { return "hasTrophyChar" + std::to_string(charId + 1); }
std::string ChapterKey(int32_t mapNumber) { return "hasUnlockChapter" + std::to_string(mapNumber); }
std::string BeatMapKey(int32_t mapNumber) { return "charsBeatMap" + std::to_string(mapNumber); }

// Puts ';' between the numbers and none at the end: 1, 0, 3 becomes "1;0;3". An empty list becomes
// empty text, which DecodeIntList answers with nullopt.
std::string EncodeIntList(std::span<const int32_t> list) {
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) text += ';';
    text += std::to_string(list[i]);
  }
  return text;
}

// Strict about the count but lenient about the content. For size 3, "1;x;3" gives 1, 0, 3, while
// "1;2" and "1;2;3;4" both give nullopt.
std::optional<std::vector<int32_t>> DecodeIntList(std::string_view text, int32_t size) {
  if (text.empty() || size <= 0) return std::nullopt;
  std::vector<int32_t> out;
  out.reserve(static_cast<size_t>(size));
  size_t start = 0;
  for (;;) {
    size_t end = text.find(';', start);
    std::string_view piece = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    if (static_cast<int32_t>(out.size()) == size) return std::nullopt;  // too many pieces
    int32_t value = 0;
    // Set back to 0 on failure, so the result does not depend on what the parser left in value.
    if (!ParseInt32(Trim(piece), value)) value = 0;
    out.push_back(value);
    if (end == std::string_view::npos) break;
    // After a trailing ';' start equals the text length. substr allows that and yields one last
    // empty piece, which counts towards the size.
    start = end + 1;
  }
  if (static_cast<int32_t>(out.size()) != size) return std::nullopt;
  return out;
}

// fileName is also an output: a refused name is replaced in the caller's string, which then holds
// the name actually used. The result is null when the store cannot be opened, so callers must
// check it; owner only labels the log lines.
std::shared_ptr<Store> OpenSettingsStore(std::string& fileName, std::string_view owner) {
  if (!IsBareFileName(fileName)) {
    log::Warning("{}: settings file \"{}\" is not a bare file name; using \"{}\"", owner,
                 fileName.substr(0, fileName.find('\0')), kSettingsFile);
    fileName = std::string(kSettingsFile);
  }
  std::shared_ptr<Store> store = OpenProfileStore(fileName);
  if (!store) log::Error("{}: the profile store cannot be opened; progress will not be kept", owner);
  return store;
}

}  // namespace horde
