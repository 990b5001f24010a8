#include "core/ProfileKeys.h"

#include <filesystem>

#include "core/GameManager.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Profile.h"

namespace horde {

namespace {

using G = GameManager;

// Entries of each per-map win-count list: one per possible character id, not 24.
constexpr int32_t kWinCountEntries = 50;

const ProfileKey kKeys[] = {
    {"hasTutorialTooltips", IntKey{&G::hasTutorialTooltips, 0}},
    {"playerHighlight", IntKey{&G::playerHighlight, 1}},
    {"displayHitValues", IntKey{&G::displayHitValues, 3}},
    {"showExtraBlood", IntKey{&G::showExtraBlood, 1}},
    {"displayVirtualJoystick", IntKey{&G::displayVirtualJoystick, 1}},
    {"mouseMovement", IntKey{&G::mouseMovement, 1}},
    {"autoDeployAllAbilities", IntKey{&G::autoDeployAllAbilities, 1}},
    {"isFullScreen", IntKey{&G::isFullScreen, 0}},
    {"targetFramerateValue", IntKey{&G::targetFramerateValue, 3}},
    {"currentResolutionIndex", IntKey{&G::currentResolutionIndex, 0}},
    {"grayScale", FloatKey{&G::grayScale, 0.0f}},
    {"soundFxVolume", FloatKey{&G::soundFxVolume, 1.0f}},
    {"musicFxVolume", FloatKey{&G::musicFxVolume, 0.7f}},
    {"hasUnlockChapter2", BoolKey{&G::hasUnlockChapter2, false}},
    {"hasUnlockChapter3", BoolKey{&G::hasUnlockChapter3, false}},
    {"hasUnlockChapter4", BoolKey{&G::hasUnlockChapter4, false}},
    {"hasUnlockChapter5", BoolKey{&G::hasUnlockChapter5, false}},
    {"firstTime", BoolKey{&G::firstTime, false}},
    {"totalEssenceToSpend", IntKey{&G::totalEssenceToSpend, 0}},
    {"extraRerolls", IntKey{&G::extraRerolls, 0}},
    {"extraLootOnReroll", IntKey{&G::extraLootOnReroll, 0}},
    {"levelUpProtection", IntKey{&G::levelUpProtection, 0}},
    {"superMagnetTimer", IntKey{&G::superMagnetTimer, 0}},
    {"appplesMoreHp", IntKey{&G::appplesMoreHp, 0}},
    {"overeatingEssence", IntKey{&G::overeatingEssence, 0}},
    {"adrenalineBoostTimer", IntKey{&G::adrenalineBoostTimer, 0}},
    {"pillsBoostTimer", IntKey{&G::pillsBoostTimer, 0}},
    {"extraWeapons", IntKey{&G::extraWeapons, 0}},
    {"flamethrowerExtraTimer", IntKey{&G::flamethrowerExtraTimer, 0}},
    {"assaultRifleExtraTimer", IntKey{&G::assaultRifleExtraTimer, 0}},
    {"bankExtraInterestBonus", IntKey{&G::bankExtraInterestBonus, 0}},
    {"totalGems", IntKey{&G::totalGems, 0}},
    {"totalLootBox", IntKey{&G::totalLootBox, 1}},
    {"hasRatedTheGame", BoolKey{&G::hasRatedTheGame, false}},
    {"timesEnteredTheGame", IntKey{&G::timesEnteredTheGame, 0}},
    {"charsBeatMap1", WinCountsKey{&G::charsBeatMap1, kWinCountEntries}},
    {"charsBeatMap2", WinCountsKey{&G::charsBeatMap2, kWinCountEntries}},
    {"charsBeatMap3", WinCountsKey{&G::charsBeatMap3, kWinCountEntries}},
    {"charsBeatMap4", WinCountsKey{&G::charsBeatMap4, kWinCountEntries}},
    {"charsBeatMap5", WinCountsKey{&G::charsBeatMap5, kWinCountEntries}},
    {"hasUnlockedEagle", BoolKey{&G::hasUnlockedEagle, false}},
    {"hasUnlockedSheep", BoolKey{&G::hasUnlockedSheep, false}},
    {"hasUnlockedBear", BoolKey{&G::hasUnlockedBear, false}},
    {"hasUnlockedGiraffe", BoolKey{&G::hasUnlockedGiraffe, false}},
    {"hasUnlockedTurtle", BoolKey{&G::hasUnlockedTurtle, false}},
    {"hasUnlockedSnake", BoolKey{&G::hasUnlockedSnake, false}},
    {"hasUnlockedGorilla", BoolKey{&G::hasUnlockedGorilla, false}},
    {"hasUnlockedCat", BoolKey{&G::hasUnlockedCat, false}},
    {"hasUnlockedBeaver", BoolKey{&G::hasUnlockedBeaver, false}},
    {"hasUnlockedRhino", BoolKey{&G::hasUnlockedRhino, false}},
    {"hasUnlockedPorcupine", BoolKey{&G::hasUnlockedPorcupine, false}},
    {"hasUnlockedSkunk", BoolKey{&G::hasUnlockedSkunk, false}},
    {"hasUnlockedPelican", BoolKey{&G::hasUnlockedPelican, false}},
    {"hasUnlockedDeer", BoolKey{&G::hasUnlockedDeer, false}},
    {"hasUnlockedArmadillo", BoolKey{&G::hasUnlockedArmadillo, false}},
    {"hasUnlockedMeerkat", BoolKey{&G::hasUnlockedMeerkat, false}},
    {"hasUnlockedPenguin", BoolKey{&G::hasUnlockedPenguin, false}},
    {"hasUnlockedKanguru", BoolKey{&G::hasUnlockedKanguru, false}},
    {"hasUnlockedUnicorn", BoolKey{&G::hasUnlockedUnicorn, false}},
    {"startingBoostAdrenaline", IntKey{&G::startingBoostAdrenaline, 0}},
    {"startingBoostPills", IntKey{&G::startingBoostPills, 0}},
    {"hasTrophyChar1", BoolKey{&G::hasTrophyChar1, false}},
    {"hasTrophyChar2", BoolKey{&G::hasTrophyChar2, false}},
    {"hasTrophyChar3", BoolKey{&G::hasTrophyChar3, false}},
    {"hasTrophyChar4", BoolKey{&G::hasTrophyChar4, false}},
    {"hasTrophyChar5", BoolKey{&G::hasTrophyChar5, false}},
    {"hasTrophyChar6", BoolKey{&G::hasTrophyChar6, false}},
    {"hasTrophyChar7", BoolKey{&G::hasTrophyChar7, false}},
    {"hasTrophyChar8", BoolKey{&G::hasTrophyChar8, false}},
    {"hasTrophyChar9", BoolKey{&G::hasTrophyChar9, false}},
    {"hasTrophyChar10", BoolKey{&G::hasTrophyChar10, false}},
    {"hasTrophyChar11", BoolKey{&G::hasTrophyChar11, false}},
    {"hasTrophyChar12", BoolKey{&G::hasTrophyChar12, false}},
    {"hasTrophyChar13", BoolKey{&G::hasTrophyChar13, false}},
    {"hasTrophyChar14", BoolKey{&G::hasTrophyChar14, false}},
    {"hasTrophyChar15", BoolKey{&G::hasTrophyChar15, false}},
    {"hasTrophyChar16", BoolKey{&G::hasTrophyChar16, false}},
    {"hasTrophyChar17", BoolKey{&G::hasTrophyChar17, false}},
    {"hasTrophyChar18", BoolKey{&G::hasTrophyChar18, false}},
    {"hasTrophyChar19", BoolKey{&G::hasTrophyChar19, false}},
    {"hasTrophyChar20", BoolKey{&G::hasTrophyChar20, false}},
    {"hasTrophyChar21", BoolKey{&G::hasTrophyChar21, false}},
    {"hasTrophyChar22", BoolKey{&G::hasTrophyChar22, false}},
    {"hasTrophyChar23", BoolKey{&G::hasTrophyChar23, false}},
    {"hasTrophyChar24", BoolKey{&G::hasTrophyChar24, false}},
    {"numberOfTreesTaken", IntKey{&G::numberOfTreesTaken, 0}},
    {"numberOfEatenApples", IntKey{&G::numberOfEatenApples, 0}},
    {"numberOfZombiesKilled", IntKey{&G::numberOfZombiesKilled, 0}},
    {"firstTimeOpenALootBox", BoolKey{&G::firstTimeOpenALootBox, false}},
    {"hasPurchasableAbilityToBuy", UnlockListKey{&G::hasPurchasableAbilityToBuy, 5}},
    {"hasPurchasableBonusToBuy", UnlockListKey{&G::hasPurchasableBonusToBuy, 10}},
};

const AnimalFlag kAnimals[] = {
    {"hasUnlockedSheep", &G::hasUnlockedSheep},
    {{}, nullptr},  // wolf: always playable
    {{}, nullptr},  // rabbit: always playable
    {{}, nullptr},  // duck: always playable
    {{}, nullptr},  // elephant: always playable
    {{}, nullptr},  // pig: always playable
    {"hasUnlockedEagle", &G::hasUnlockedEagle},
    {"hasUnlockedBear", &G::hasUnlockedBear},
    {"hasUnlockedGiraffe", &G::hasUnlockedGiraffe},
    {"hasUnlockedTurtle", &G::hasUnlockedTurtle},
    {"hasUnlockedSnake", &G::hasUnlockedSnake},
    {"hasUnlockedGorilla", &G::hasUnlockedGorilla},
    {"hasUnlockedCat", &G::hasUnlockedCat},
    {"hasUnlockedBeaver", &G::hasUnlockedBeaver},
    {"hasUnlockedRhino", &G::hasUnlockedRhino},
    {"hasUnlockedPorcupine", &G::hasUnlockedPorcupine},
    {"hasUnlockedSkunk", &G::hasUnlockedSkunk},
    {"hasUnlockedPelican", &G::hasUnlockedPelican},
    {"hasUnlockedDeer", &G::hasUnlockedDeer},
    {"hasUnlockedArmadillo", &G::hasUnlockedArmadillo},
    {"hasUnlockedMeerkat", &G::hasUnlockedMeerkat},
    {"hasUnlockedPenguin", &G::hasUnlockedPenguin},
    {"hasUnlockedKanguru", &G::hasUnlockedKanguru},
    {"hasUnlockedUnicorn", &G::hasUnlockedUnicorn},
};

bool G::* const kTrophies[] = {
    &G::hasTrophyChar1,
    &G::hasTrophyChar2,
    &G::hasTrophyChar3,
    &G::hasTrophyChar4,
    &G::hasTrophyChar5,
    &G::hasTrophyChar6,
    &G::hasTrophyChar7,
    &G::hasTrophyChar8,
    &G::hasTrophyChar9,
    &G::hasTrophyChar10,
    &G::hasTrophyChar11,
    &G::hasTrophyChar12,
    &G::hasTrophyChar13,
    &G::hasTrophyChar14,
    &G::hasTrophyChar15,
    &G::hasTrophyChar16,
    &G::hasTrophyChar17,
    &G::hasTrophyChar18,
    &G::hasTrophyChar19,
    &G::hasTrophyChar20,
    &G::hasTrophyChar21,
    &G::hasTrophyChar22,
    &G::hasTrophyChar23,
    &G::hasTrophyChar24,
};

std::vector<int32_t> G::* const kWinCounts[] = {&G::charsBeatMap1, &G::charsBeatMap2, &G::charsBeatMap3,
                                                 &G::charsBeatMap4, &G::charsBeatMap5};

bool G::* const kChapters[] = {&G::hasUnlockChapter2, &G::hasUnlockChapter3, &G::hasUnlockChapter4,
                                &G::hasUnlockChapter5};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsBareFileName(std::string_view name) {
  return !name.empty() && name != "." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

}  // namespace

std::span<const ProfileKey> ProfileKeys() { return kKeys; }
std::span<const AnimalFlag> AnimalFlags() { return kAnimals; }
std::span<bool GameManager::* const> TrophyFlags() { return kTrophies; }
std::span<std::vector<int32_t> GameManager::* const> WinCountLists() { return kWinCounts; }
std::span<bool GameManager::* const> ChapterFlags() { return kChapters; }

void ApplyFirstLaunchDefaults(GameManager& gm) {
  for (const ProfileKey& k : kKeys) {
    std::visit(
        [&gm](const auto& f) {
          using T = std::decay_t<decltype(f)>;
          if constexpr (std::is_same_v<T, WinCountsKey> || std::is_same_v<T, UnlockListKey>) {
            gm.*f.field = std::vector<int32_t>(static_cast<size_t>(f.size), 0);
          } else {
            gm.*f.field = f.firstLaunch;
          }
        },
        k.field);
  }
}

std::string EncodeIntList(std::span<const int32_t> list) {
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) text += ';';
    text += std::to_string(list[i]);
  }
  return text;
}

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
    if (!ParseInt32(Trim(piece), value)) value = 0;
    out.push_back(value);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (static_cast<int32_t>(out.size()) != size) return std::nullopt;
  return out;
}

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
