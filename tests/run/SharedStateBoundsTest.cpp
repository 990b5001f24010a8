// What the run's panels and the menus ask of the shared state, at its edges: gems
// that cannot go below 0, table lookups by animal, ability, bonus, picture and player
// colour with an index outside the table, and sound fades of no length while the game
// stands still.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/SoundTable.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempProfileFolder.h"

namespace horde {
namespace {

class SharedStateBoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    engine.Advance(0.1);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
  }
  TempProfileFolder profile{"bounds"};
  Engine engine;
  GameManager* gm = nullptr;
};

// Fault guarded: spending more gems than owned left a negative balance in the
// profile, and a negative amount quietly added gems.
TEST_F(SharedStateBoundsTest, SpendingNeverTakesGemsBelowZero) {
  const struct {
    int32_t owned, spent, left;
  } cases[] = {{1000, 300, 700}, {300, 300, 0}, {100, 250, 0}, {0, 1, 0}, {500, -200, 500}, {INT32_MAX, INT32_MAX, 0}};
  for (const auto& c : cases) {
    gm->totalGems = c.owned;
    gm->SpendGems(c.spent);
    EXPECT_EQ(gm->totalGems, c.left) << c.owned << " - " << c.spent;
    if (c.spent >= 0) {
      EXPECT_EQ(gm->profile()->GetInt("totalGems", -1), c.left);
    }
  }
}

// Fault guarded: a price, picture or colour asked for with an id outside its table
// read past the end of the table; now it gives nothing and says so in the log.
TEST_F(SharedStateBoundsTest, LookupsOutsideTheirTablesGiveNothingAndLog) {
  gm->playerColors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
  EXPECT_EQ(gm->GetGemPriceForAnimal(0), 2750);
  EXPECT_EQ(gm->GetGemPriceForAnimal(23), 3000);
  EXPECT_EQ(gm->GetGemPriceAbilitiesToBuy(4), 1250);
  EXPECT_EQ(gm->GetGemPriceBonusToBuy(9), 260);
  EXPECT_EQ(gm->GetCharDisplayUISprites(0), "ui_sheep");
  EXPECT_EQ(gm->GetPlayerColor(1)->g, 1.0f);
  EXPECT_EQ(gm->GetItemWeaponAccordingToItem(142), "weapon142");
  EXPECT_EQ(gm->GetItemImageAccordingToItem(335), "item335");

  const std::vector<std::function<bool()>> outside = {
      [&] { return !gm->GetGemPriceForAnimal(-1); },      [&] { return !gm->GetGemPriceForAnimal(24); },
      [&] { return !gm->GetGemPriceAbilitiesToBuy(5); },  [&] { return !gm->GetGemPriceBonusToBuy(-3); },
      [&] { return gm->GetCharDisplayUISprites(24).empty(); },
      [&] { return !gm->GetPlayerColor(2); },             [&] { return !gm->GetPlayerColor(-1); },
      // Ids the picture lists accept but the scene's lists do not reach.
      [&] { return gm->GetItemWeaponAccordingToItem(150).empty(); },
      [&] { return gm->GetItemImageAccordingToItem(399).empty(); },
  };
  for (size_t i = 0; i < outside.size(); ++i) {
    log::Capture capture;
    EXPECT_TRUE(outside[i]()) << "case " << i;
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1) << "case " << i;
  }
  // Ids outside the accepted ranges are no picture, without a word.
  log::Capture capture;
  for (int32_t id : {99, 200}) EXPECT_EQ(gm->GetItemWeaponAccordingToItem(id), "") << id;
  for (int32_t id : {199, 400}) EXPECT_EQ(gm->GetItemImageAccordingToItem(id), "") << id;
  EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}

// Fault guarded: a fade of 0 s or less dividing by its length, leaving a NaN volume
// or a fade that never ends while the game stands still.
TEST_F(SharedStateBoundsTest, FadesOfNoLengthSetTheirTargetAtOnce) {
  AudioSource* track = gm->intro_music.get();
  ASSERT_NE(track, nullptr);
  const float music = gm->SoundCategoryVolume(kSoundMusic);
  struct Case {
    const char* name;
    std::function<void(float)> fade;
    float before, after;
    bool playing;
  };
  const Case cases[] = {
      {"fade in", [&](float s) { gm->FadeInSound(track, s, kSoundMusic); }, 0.3f, music, true},
      {"fade out", [&](float s) { gm->FadeOutSound(track, s, kSoundMusic); }, 0.3f, 0.0f, false},
      {"resume", [&](float s) { gm->ResumeMusicVolume(track, s, kSoundMusic); }, 0.3f, music, true},
      {"lower", [&](float s) { gm->LowerMusicVolumeToHalf(track, s); }, 0.7f, 0.1f, true},
  };
  Time::SetTimeScale(0);
  for (const Case& c : cases)
    for (float seconds : {0.0f, -1.0f}) {
      SCOPED_TRACE(std::string(c.name) + " over " + std::to_string(seconds));
      track->Play();
      track->SetVolume(c.before);
      c.fade(seconds);
      EXPECT_FALSE(std::isnan(track->volume()));
      EXPECT_FLOAT_EQ(track->volume(), c.after);
      engine.Advance(0.1);
      EXPECT_FLOAT_EQ(track->volume(), c.after);
      EXPECT_EQ(track->isPlaying(), c.playing);
    }
}

}  // namespace
}  // namespace horde
