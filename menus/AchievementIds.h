// The game's 52 achievement keys, in the games service's order. Each constant is the
// key by which the game reports an achievement; the service's own identifier of each
// key is a setting in data/services.json, looked up by GamesServiceManager.
#pragma once

#include <array>
#include <string_view>

namespace horde {

#define HORDE_ACHIEVEMENT_KEYS(X) \
  X(achievement_truth_to_itself) \
  X(achievement_casino_player) \
  X(achievement_warfare) \
  X(achievement_ready_4_more) \
  X(achievement_bankster) \
  X(achievement_squeal) \
  X(achievement_colorful) \
  X(achievement_nightmare_mode) \
  X(achievement_trumpet) \
  X(achievement_piece_of_cake) \
  X(achievement_chirp) \
  X(achievement_tough_nut_to_crack) \
  X(achievement_thats_enough) \
  X(achievement_just_a_few_more) \
  X(achievement_zombie_reaper) \
  X(achievement_churr) \
  X(achievement_snort) \
  X(achievement_lucky) \
  X(achievement_grave_tickler) \
  X(achievement_quack) \
  X(achievement_im_sorry) \
  X(achievement_step_it_up) \
  X(achievement_grunty) \
  X(achievement_grunt) \
  X(achievement_undead_wrangler) \
  X(achievement_let_them_burn) \
  X(achievement_humm) \
  X(achievement_puff) \
  X(achievement_bleat) \
  X(achievement_growl) \
  X(achievement_corpse_crusher) \
  X(achievement_apocalypse_architect) \
  X(achievement_hisshiss) \
  X(achievement_adrenaline) \
  X(achievement_too_delicious) \
  X(achievement_more_loot) \
  X(achievement_junkie) \
  X(achievement_squawk) \
  X(achievement_baah) \
  X(achievement_oink_oink) \
  X(achievement_keekee) \
  X(achievement_extinction_harbinger) \
  X(achievement_meow) \
  X(achievement_hoot_hoot) \
  X(achievement_howl) \
  X(achievement_squeak_squeak) \
  X(achievement_lets_make_a_deal) \
  X(achievement_the_hell_with_trees) \
  X(achievement_glacial_chirp) \
  X(achievement_punch) \
  X(achievement_delicious) \
  X(achievement_super_magnet)

struct AchievementIds {
#define HORDE_ACHIEVEMENT_CONSTANT(key) static constexpr std::string_view key = #key;
  HORDE_ACHIEVEMENT_KEYS(HORDE_ACHIEVEMENT_CONSTANT)
#undef HORDE_ACHIEVEMENT_CONSTANT

  // Every key, in the order above.
#define HORDE_ACHIEVEMENT_ENTRY(key) #key,
  static constexpr std::array<std::string_view, 52> kAll = {HORDE_ACHIEVEMENT_KEYS(HORDE_ACHIEVEMENT_ENTRY)};
#undef HORDE_ACHIEVEMENT_ENTRY
};

}  // namespace horde
