// Placeholder looks of the world: what must read apart at a glance does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlPlaceholder.h"

namespace horde {
namespace {

float Distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

// Fault guarded: a tree, a bush, a rock, an orb and the pickup kinds drawn alike, so
// a player cannot tell what lies on the ground.
TEST(PlaceholderFamilies, WorldThingsDifferInShapeOrColour) {
  const std::vector<std::string> things = {
      "tree_0",           "bush_0",         "grass_0",         "decor_0",        "rugged_0",
      "fx_essence_orb",   "fx_coins",       "fx_apple",        "fx_medkit",      "fx_coupon",
      "fx_magnet",        "fx_pills",       "fx_adrenaline",   "fx_flamethrower_pickup",
      "fx_rifle_pickup",  "fx_slot_tree",   "fx_bank_tree",    "fx_tree_shop",   "fx_butterfly",
      "flower_0"};
  for (size_t i = 0; i < things.size(); ++i)
    for (size_t j = i + 1; j < things.size(); ++j) {
      const sdl::PlaceholderStyle a = sdl::PlaceholderStyleFor(things[i]), b = sdl::PlaceholderStyleFor(things[j]);
      const bool apart = a.shape != b.shape || Distance(a.fill, b.fill) > 0.3f || a.letters != b.letters;
      EXPECT_TRUE(apart) << things[i] << " and " << things[j];
    }
  // Each map has a ground of its own colour.
  for (int m = 1; m <= 5; ++m)
    for (int n = m + 1; n <= 5; ++n)
      EXPECT_GT(Distance(sdl::PlaceholderStyleFor("ground_map" + std::to_string(m)).fill,
                         sdl::PlaceholderStyleFor("ground_map" + std::to_string(n)).fill),
                0.15f)
          << m << " and " << n;
}

// Fault guarded: players lost among the zombies: every animal part is brighter and
// more saturated than any zombie part.
TEST(PlaceholderFamilies, AnimalsStandOutFromZombies) {
  auto saturation = [](Color c) {
    const float hi = std::fmax(c.r, std::fmax(c.g, c.b)), lo = std::fmin(c.r, std::fmin(c.g, c.b));
    return hi > 0 ? (hi - lo) / hi : 0.0f;
  };
  float zombieMost = 0;
  for (const char* z : {"zombie_torso_0", "zombie_head_1", "fatZombie_torso", "zombieBrute_arm_near",
                        "elite_zombie_head_2", "zombieCop_leg_far", "angryZombie_foot_near"})
    zombieMost = std::fmax(zombieMost, saturation(sdl::PlaceholderStyleFor(z).fill));
  for (const char* a : {"sheep_body", "wolf_head", "elephant_leg_far_back", "rhino_tail", "giraffe_body",
                        "unicorn_head", "penguin_foot_near", "beaver_tail"})
    EXPECT_GT(saturation(sdl::PlaceholderStyleFor(a).fill), zombieMost + 0.2f) << a;
}

}  // namespace
}  // namespace horde
