// The sound mixer of the shared state: fades (in real time, so they finish while the
// game stands), the music loop with its playlist and boss tracks, volumes and their
// limits, the named sounds, the frame-rate table and the shuffle. Every test plays a
// real launch of the scene "gameplay" against its own profile folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/CameraEffects.h"
#include "core/GameManager.h"
#include "core/SoundTable.h"
#include "platform/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Store.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {
namespace {

struct Launch {
  Engine engine;
  GameManager* gm = nullptr;
  Launch() {
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    engine.Advance(0.1);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
  }
  void Run(double seconds) { engine.Advance(seconds); }
};

// Every source of the table's rows of one kind (music or effects).
std::vector<AudioSource*> Sources(GameManager& gm, bool music) {
  std::vector<AudioSource*> out;
  for (const SoundRow& row : SoundRows()) {
    if ((row.category == kSoundMusic) != music) continue;
    if (auto* single = std::get_if<Handle<AudioSource> GameManager::*>(&row.field)) {
      out.push_back((gm.*(*single)).get());
    } else {
      for (const Handle<AudioSource>& h : gm.*std::get<SoundGroup GameManager::*>(row.field)) out.push_back(h.get());
    }
  }
  return out;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::SetPlatform(&app_); }
  void TearDown() override { Application::SetPlatform(nullptr); }
  void Prepare(const std::function<void(Store&)>& fill) {
    Store s = *Store::Open(profile_.path(), "settings.txt");
    fill(s);
  }
  Store Disk() const { return *Store::Open(profile_.path(), "settings.txt"); }

  TempProfileFolder profile_{"snd"};
  BasicAppPlatform app_;
};

// Fault guarded: fades in game time froze at time scale 0, so the music of a panel
// that stops the game never finished fading.
TEST_F(SoundTest, FadesFinishWhileTheGameStandsStill) {
  Launch game;
  GameManager& gm = *game.gm;
  AudioSource* title = gm.intro_music.get();
  ASSERT_TRUE(title);
  game.Run(0.5);
  EXPECT_TRUE(title->isPlaying());
  EXPECT_FLOAT_EQ(title->volume(), 0.7f);  // the title music's fade-in at creation

  game.engine.SetTimeScale(0);
  gm.FadeOutSound(title, 1.0f, kSoundMusic);
  game.Run(0.9);
  EXPECT_TRUE(title->isPlaying());
  EXPECT_GT(title->volume(), 0.0f);
  game.Run(0.2);
  EXPECT_FALSE(title->isPlaying());
  EXPECT_EQ(title->volume(), 0.0f);

  gm.FadeInSound(title, 0.5f, kSoundMusic);
  EXPECT_TRUE(title->isPlaying());
  game.Run(0.6);
  EXPECT_FLOAT_EQ(title->volume(), 0.7f);
}

// Fault guarded: with a muted category the fade-out had no pace and never ended,
// leaving its source playing; a fade-in to 0 must end at once, silent.
TEST_F(SoundTest, MutedCategoryFadesEnd) {
  Launch game;
  GameManager& gm = *game.gm;
  AudioSource* title = gm.intro_music.get();
  gm.PressMusicChangeValue(0);
  title->SetVolume(0.5f);
  gm.FadeOutSound(title, 0.5f, kSoundMusic);
  game.Run(0.6);
  EXPECT_FALSE(title->isPlaying());

  gm.FadeInSound(title, 0.5f, kSoundMusic);
  EXPECT_TRUE(title->isPlaying());
  EXPECT_EQ(title->volume(), 0.0f);
  title->SetVolume(0.3f);  // a fade still running would raise it again
  game.Run(0.2);
  EXPECT_FLOAT_EQ(title->volume(), 0.3f);
}

// The music loop checks every 1.5 s of real time (also at time scale 0), plays the
// playlist in order, wraps after its last track and ends when stopped by name.
TEST_F(SoundTest, MusicLoopFollowsThePlaylistInRealTime) {
  Launch game;
  GameManager& gm = *game.gm;
  gm.musics.resize(3);  // placeholder clips: each track lasts 1 s
  gm.currentMenuDisplaying = menu_state::kGameplay;  // in play
  game.engine.SetTimeScale(0);
  gm.StartRoutine("MusicListener");
  EXPECT_EQ(gm.CurrentMusicPlaying(), gm.musics[0].get());
  EXPECT_TRUE(gm.musics[0]->isPlaying());

  game.Run(1.2);
  EXPECT_FALSE(gm.musics[0]->isPlaying());
  EXPECT_FALSE(gm.musics[1]->isPlaying());  // waits for the next pass
  game.Run(0.4);
  EXPECT_TRUE(gm.musics[1]->isPlaying());
  game.Run(1.5);
  EXPECT_TRUE(gm.musics[2]->isPlaying());
  game.Run(1.5);
  EXPECT_TRUE(gm.musics[0]->isPlaying());
  EXPECT_EQ(gm.currentMusicIndex, 0);

  gm.StopRoutine("MusicListener");
  game.Run(3.0);
  for (const Handle<AudioSource>& track : gm.musics) EXPECT_FALSE(track->isPlaying());
}

// Fault guarded: a track faded out at a run's end kept volume 0 and was replayed
// silent by the next run's music loop.
TEST_F(SoundTest, ReplayedTrackPlaysAtTheMusicVolume) {
  Launch game;
  GameManager& gm = *game.gm;
  gm.musics.resize(1);
  AudioSource* track = gm.musics[0].get();
  gm.currentMenuDisplaying = menu_state::kGameplay;  // in play
  gm.StartRoutine("MusicListener");
  gm.FadeOutSound(track, 0.2f, kSoundMusic);
  game.Run(0.3);
  EXPECT_FALSE(track->isPlaying());
  EXPECT_EQ(track->volume(), 0.0f);
  game.Run(1.5);
  EXPECT_TRUE(track->isPlaying());
  EXPECT_FLOAT_EQ(track->volume(), 0.7f);
}

// Under the level-up panel a new track starts at a 6.5th; the panel's moves lower a
// track to a seventh and bring it back to the music volume, in real time.
TEST_F(SoundTest, PanelsLowerAndRestoreTheMusic) {
  Launch game;
  GameManager& gm = *game.gm;
  gm.musics.resize(1);
  AudioSource* track = gm.musics[0].get();
  gm.SetLevelUpPanel();  // time scale 0
  gm.StartRoutine("MusicListener");
  EXPECT_FLOAT_EQ(track->volume(), 0.7f / 6.5f);
  gm.ResumeMusicVolume(track, 0.5f, kSoundMusic);
  game.Run(0.6);
  EXPECT_FLOAT_EQ(track->volume(), 0.7f);
  gm.LowerMusicVolumeToHalf(track, 0.2f);
  game.Run(0.3);
  EXPECT_NEAR(track->volume(), 0.1f, 1e-6f);
}

// From team level 30 a track that ends is followed by a boss track; the playlist
// position stays where it was for the next run.
TEST_F(SoundTest, BossTracksFromLevelThirty) {
  Launch game;
  GameManager& gm = *game.gm;
  auto isBoss = [&gm](AudioSource* s) {
    for (const Handle<AudioSource>& b : gm.bossMusics)
      if (b.get() == s) return s != nullptr;
    return false;
  };
  gm.mapManager->currentLevel = 30;
  gm.currentMenuDisplaying = menu_state::kGameplay;  // in play
  gm.StartRoutine("MusicListener");
  EXPECT_TRUE(isBoss(gm.CurrentMusicPlaying()));
  EXPECT_TRUE(gm.CurrentMusicPlaying()->isPlaying());
  EXPECT_EQ(gm.currentMusicIndex, -1);

  gm.StopRoutine("MusicListener");
  AudioSource* before = gm.CurrentMusicPlaying();
  gm.SetBossMusicPlaying();
  EXPECT_TRUE(isBoss(gm.CurrentMusicPlaying()));
  EXPECT_TRUE(gm.CurrentMusicPlaying()->isPlaying());
  if (gm.CurrentMusicPlaying() != before) {
    EXPECT_FALSE(before->isPlaying());
  }
}

// A volume outside 0 to 1, from a slider or a damaged profile, is clamped: a fade
// towards 5 could never reach it and would run for ever.
TEST_F(SoundTest, VolumesAreClampedAndReachEverySource) {
  {
    Launch game;
    GameManager& gm = *game.gm;
    gm.PressSoundChangeValue(0.25f);
    for (AudioSource* s : Sources(gm, false)) ASSERT_FLOAT_EQ(s->volume(), 0.25f);
    gm.PressSoundChangeValue(1.7f);
    EXPECT_EQ(gm.soundFxVolume, 1.0f);
    for (AudioSource* s : Sources(gm, false)) ASSERT_FLOAT_EQ(s->volume(), 1.0f);
    gm.PressMusicChangeValue(-3.0f);
    EXPECT_EQ(gm.musicFxVolume, 0.0f);
    for (AudioSource* s : Sources(gm, true)) ASSERT_EQ(s->volume(), 0.0f);
    gm.PressMusicChangeValue(std::nanf(""));
    EXPECT_EQ(gm.musicFxVolume, 0.0f);
    EXPECT_EQ(Disk().GetFloat("soundFxVolume", -1), 1.0f);
    EXPECT_EQ(Disk().GetFloat("musicFxVolume", -1), 0.0f);
  }
  Prepare([](Store& s) { s.SetFloat("musicFxVolume", 5.0f); });
  Launch game;
  AudioSource* title = game.gm->intro_music.get();
  game.Run(0.6);
  EXPECT_FLOAT_EQ(title->volume(), 1.0f);
  title->SetVolume(0.3f);  // the fade-in has ended
  game.Run(0.1);
  EXPECT_FLOAT_EQ(title->volume(), 0.3f);
}

// The stored frame-rate option picks the rate at start; outside the table it is left
// as it was. The options' first choice is the fixed 60, not the display's rate.
TEST_F(SoundTest, FrameRateTable) {
  app_.mutableState().display.refreshRate = 75;
  const std::pair<int32_t, int> cases[] = {{0, 75},  {1, 30},  {2, 45}, {3, 60}, {4, 120},
                                           {5, 144}, {6, 999}, {7, 50}, {-1, 50}};
  for (auto [option, rate] : cases) {
    SCOPED_TRACE(option);
    app_.SetTargetFrameRate(50);
    Prepare([option](Store& s) { s.SetInt("targetFramerateValue", option); });
    Launch game;
    EXPECT_EQ(Application::targetFrameRate(), rate);
  }
  Launch game;
  game.gm->ChangeFrameRate(0);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  game.gm->ChangeFrameRate(4);
  EXPECT_EQ(Application::targetFrameRate(), 120);
}

// The stored grey scale reaches the camera's effects, and mouse movement off locks
// and hides the cursor.
TEST_F(SoundTest, StoredDisplaySettingsApplyAtStart) {
  Prepare([](Store& s) {
    s.SetInt("mouseMovement", 0);
    s.SetFloat("grayScale", 0.5f);
  });
  {
    Launch game;
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
    auto* effects = Camera::main()->GetComponent<CameraEffects>();
    ASSERT_TRUE(effects && effects->colorAdjustments);
    EXPECT_FLOAT_EQ(effects->colorAdjustments->saturation.value, -50.0f);
  }
  Prepare([](Store& s) { s.SetInt("mouseMovement", 1); });
  Launch game;
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
  EXPECT_TRUE(Cursor::visible());
}

// The table holds the 77 effect fields (31 groups) and the three music fields, and a
// name plays its field: a single source, or one member of a group.
TEST_F(SoundTest, NamedSoundsPlayTheirField) {
  int effects = 0, groups = 0, music = 0;
  for (const SoundRow& row : SoundRows()) {
    if (row.category == kSoundMusic) {
      ++music;
      continue;
    }
    EXPECT_EQ(row.category, kSoundEffects) << row.name;
    ++effects;
    if (std::holds_alternative<SoundGroup GameManager::*>(row.field)) ++groups;
  }
  EXPECT_EQ(effects, 77);
  EXPECT_EQ(groups, 31);
  EXPECT_EQ(music, 3);

  Launch game;
  GameManager& gm = *game.gm;
  gm.PlaySound("soundClick");
  EXPECT_TRUE(gm.soundClick->isPlaying());
  gm.PlaySound("zombieHitSounds");
  int playing = 0;
  for (const Handle<AudioSource>& s : gm.zombieHitSounds) playing += s->isPlaying();
  EXPECT_EQ(playing, 1);
  log::Capture capture;
  gm.PlaySound("noSuchSound");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "noSuchSound"));
}

// A list of two is kept or swapped, each about half the time; shorter lists stay.
TEST(Shuffle, EveryOrderIsLikely) {
  SeedGameRandom(7);
  int swapped = 0;
  for (int i = 0; i < 400; ++i) {
    std::vector<int> list{1, 2};
    GameManager::Shuffle(list);
    swapped += list[0] == 2;
  }
  EXPECT_GT(swapped, 150);
  EXPECT_LT(swapped, 250);
  std::vector<int> one{5}, none;
  GameManager::Shuffle(one);
  GameManager::Shuffle(none);
  EXPECT_EQ(one, std::vector<int>{5});
  std::vector<int> many{0, 1, 2, 3, 4, 5, 6, 7};
  GameManager::Shuffle(many);
  std::sort(many.begin(), many.end());
  EXPECT_EQ(many, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
}  // namespace horde
