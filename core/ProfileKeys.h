// The profile store's keys as data: every key GameManager reads or creates when it is
// created, in reading order, with the field it fills and its first-launch default;
// the tables that name keys by a number (animals, trophies, maps); and the list form
// of integer lists (decimal entries joined by ";").
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Store.h"

namespace horde {

class GameManager;

struct IntKey { int32_t GameManager::*field; int32_t firstLaunch; };
struct FloatKey { float GameManager::*field; float firstLaunch; };
struct BoolKey { bool GameManager::*field; bool firstLaunch; };
// A win-count list: a damaged text becomes zeros and every start writes it back.
struct WinCountsKey { std::vector<int32_t> GameManager::*field; int32_t size; };
// An unlock list: a damaged text gives zeros in memory and stays in the file.
struct UnlockListKey { std::vector<int32_t> GameManager::*field; int32_t size; };

struct ProfileKey {
  std::string_view key;
  std::variant<IntKey, FloatKey, BoolKey, WinCountsKey, UnlockListKey> field;
};

// Every key from "hasTutorialTooltips" to "hasPurchasableBonusToBuy", in reading order.
std::span<const ProfileKey> ProfileKeys();

// Sets every field of the table to its first-launch value (lists to zeros).
void ApplyFirstLaunchDefaults(GameManager& gm);

// One character id 0 to 23: its unlock key ("hasUnlockedSheep") and flag, both
// empty/null for the five starting animals, which are always playable.
struct AnimalFlag {
  std::string_view key;
  bool GameManager::*flag;
};
std::span<const AnimalFlag> AnimalFlags();

// hasTrophyChar1 .. hasTrophyChar24 by character id (0 to 23).
std::span<bool GameManager::* const> TrophyFlags();
// charsBeatMap1 .. charsBeatMap5 by map number - 1.
std::span<std::vector<int32_t> GameManager::* const> WinCountLists();
// hasUnlockChapter2 .. hasUnlockChapter5 by map number - 2.
std::span<bool GameManager::* const> ChapterFlags();

// The list form: "1;0;-1", an empty text for an empty list.
std::string EncodeIntList(std::span<const int32_t> list);
// Entries of a stored list of exactly `size` pieces (split at every ";", empty pieces
// kept); a piece that is not a decimal 32-bit integer (blanks around it allowed) reads
// as 0. Nothing for an empty text or another number of pieces.
std::optional<std::vector<int32_t>> DecodeIntList(std::string_view text, int32_t size);

// The profile store named `fileName` in the profile folder. A name that is not a bare
// file name would reach outside the folder: it is refused with a warning, and the
// default "settings.txt" is used and written back to fileName. Null when even that fails.
std::shared_ptr<Store> OpenSettingsStore(std::string& fileName, std::string_view owner);

inline constexpr std::string_view kSettingsFile = "settings.txt";

}  // namespace horde
