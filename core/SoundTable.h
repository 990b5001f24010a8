// The named sounds of GameManager: one row per sound field (77 effects, 31 of them
// groups, and the three music fields) with the clip the scene gives it and its
// sound category, which names the volume setting that applies (SoundCategoryVolume
// in GameManager). The scene's sound objects are made from these rows.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Handle.h"

namespace horde {

class AudioSource;
class GameManager;
class Object;

// Sound categories as the fades take them: 3 music (musicFxVolume), 2 ambient
// (ambientFxVolume), any other value effects (soundFxVolume).
inline constexpr int32_t kSoundEffects = 1;
inline constexpr int32_t kSoundAmbient = 2;
inline constexpr int32_t kSoundMusic = 3;

// Interchangeable sources for one kind of event (PlayRandom picks one).
using SoundGroup = std::vector<Handle<AudioSource>>;

struct SoundRow {
  std::string_view name;  // the field's name, as PlaySound takes it
  std::variant<Handle<AudioSource> GameManager::*, SoundGroup GameManager::*> field;
  std::string_view clip;  // a group's members play clip + "_1" to clip + "_<count>"
  int count;              // sources the scene gives a group; 1 for a single source
  int32_t category;
};

// Every row: the three music fields first, then the 46 single effects and the 31 groups.
std::span<const SoundRow> SoundRows();
// The row of that field name, or null.
const SoundRow* FindSoundRow(std::string_view name);

// Scene data: makes one child of holder per source of every row, with its clip, and
// points gm's fields at them. Only the title music loops; playlist tracks end so the
// music loop can follow them.
void CreateSoundSources(GameManager& gm, Object& holder);

}  // namespace horde
