// The profile store's keys as data: every key GameManager reads or creates when it is
// created, in reading order, with the field it fills, its first-launch default and the
// range a stored integer is bounded to; the options of the options panel (one row per
// option: key, field, what a new value applies); the start-up scene's display keys;
// the keys made from an id (animals, trophies, maps); and the list form of integer
// lists (decimal entries joined by ";").
#pragma once

#include <array>
#include <cstdint>
#include <limits>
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
class Loading;

// Where a key's value lives: a field of GameManager, or entry `id` of one of its
// per-id tables.
template <class T>
struct ProfileSlot {
  T GameManager::*field = nullptr;
  std::span<T> (*table)(GameManager&) = nullptr;
  size_t id = 0;
  T& In(GameManager& gm) const { return field ? gm.*field : table(gm)[id]; }
};

// A stored integer outside [min, max] reads as the nearest end: levels stay within
// their price tables and counts within what the game can reach, so sums over them
// cannot overflow.
struct IntKey {
  ProfileSlot<int32_t> at;
  int32_t firstLaunch;
  int32_t min = std::numeric_limits<int32_t>::min();
  int32_t max = std::numeric_limits<int32_t>::max();
  bool outsideReadsDefault = false;  // an index into a list: outside it means damaged, not "as far as it goes"
};
struct FloatKey { ProfileSlot<float> at; float firstLaunch; };
struct BoolKey { ProfileSlot<bool> at; bool firstLaunch; };
// A win-count list: a damaged text becomes zeros and every start writes it back; its
// entries are counts (a negative entry reads as 0).
struct WinCountsKey { ProfileSlot<std::vector<int32_t>> at; int32_t size; };
// An unlock list: a damaged text gives zeros in memory and stays in the file.
struct UnlockListKey { ProfileSlot<std::vector<int32_t>> at; int32_t size; };

struct ProfileKey {
  std::string key;
  std::variant<IntKey, FloatKey, BoolKey, WinCountsKey, UnlockListKey> field;
};

// Every key from "hasTutorialTooltips" to "hasPurchasableBonusToBuy", in reading order.
std::span<const ProfileKey> ProfileKeys();
// The row of key, or null.
const ProfileKey* FindProfileKey(std::string_view key);

// Sets every field of the table to its first-launch value (lists to zeros).
void ApplyFirstLaunchDefaults(GameManager& gm);

// The options of the options panel. Each handler stores the new value in the option's
// field, writes its key at once and then applies it.
enum class Option {
  Tooltips, PlayerHighlight, HitValues, ExtraBlood, VirtualJoystick, MouseMovement,
  FullScreen, FrameRate, Resolution, Language, Grayscale, SoundVolume, MusicVolume,
};
struct OptionRow {
  Option option;
  std::string_view key;
  std::variant<int32_t GameManager::*, float GameManager::*> field;
  bool clickSound;  // the drop-downs click; the sliders are silent
  bool unitRange;   // a volume: kept within 0 to 1 before it is stored
  void (GameManager::*apply)();  // what the new value changes at once; null when it is read where used
  int32_t choices;               // entries of the table its value picks from; 0: none (a flag or a slider)
};
// In Option order.
std::span<const OptionRow> OptionRows();
const OptionRow& OptionOf(Option option);

inline constexpr std::string_view kLanguageKey = "language";

// Entries of the options' drop-downs whose value picks from a table: the hit-number
// modes, the frame-rate caps, the text tables. The on/off options only test for 0; a
// frame-rate index outside its table is kept and leaves the cap alone.
// The display resolutions behind "currentResolutionIndex".
inline constexpr int32_t kHitValueChoices = 4, kFrameRateChoices = 7, kLanguageChoices = 7;
struct DisplayResolution { int32_t width, height; };
inline constexpr std::array<DisplayResolution, 4> kDisplayResolutions = {{
    {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}}};

// The start-up scene's display keys with their first-launch values. The start-up
// scene reads them; on a fresh profile GameManager creates them with everything else.
struct DisplayKey {
  std::string_view key;
  std::variant<int32_t Loading::*, bool Loading::*> field;
  int32_t firstLaunch;  // for a bool key, non-zero is true
};
std::span<const DisplayKey> DisplayKeys();

// Keys made from an id. Animals: "hasUnlocked" + the animal's name ("hasUnlockedSheep"),
// empty for the five starting animals, which store nothing. Trophies: "hasTrophyChar" +
// (character id + 1). Maps: "hasUnlockChapter" + map number (2 to 5) and "charsBeatMap"
// + map number (1 to 5).
std::string AnimalUnlockKey(int32_t charId);
std::string TrophyKey(int32_t charId);
std::string ChapterKey(int32_t mapNumber);
std::string BeatMapKey(int32_t mapNumber);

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
