// Audio sources on the headless output: play, delayed play, pause, resume, stop,
// volume, and which clock a source follows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace horde {
namespace {

using Event = HeadlessAudio::Event;

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { AudioClips::SetLength("hit", 0.45f); }
  void TearDown() override {
    AudioListener::SetPause(false);
    AudioClips::Clear();
  }
  AudioSource* Source(const std::string& clip = "hit") {
    auto* s = engine.CreateObject("sound")->AddComponent<AudioSource>();
    s->clip = clip;
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.1);
  }

  Engine engine;
  HeadlessBackend backend{engine};
  HeadlessAudio& audio = backend.audio();
};

// Fault guarded: the music loop starts the next track when one stops playing; a
// clip must end after its length, a looping one must not.
TEST_F(AudioTest, PlayRecordsTheStartAndEndsAfterTheClipLength) {
  engine.Frame(0.1);
  AudioSource* s = Source();
  s->SetVolume(0.7f);
  s->Play();
  ASSERT_EQ(audio.log().size(), 1u);
  EXPECT_EQ(audio.log()[0].event, Event::Play);
  EXPECT_EQ(audio.log()[0].clip, "hit");
  EXPECT_FLOAT_EQ(audio.log()[0].volume, 0.7f);
  EXPECT_NEAR(audio.log()[0].realTime, 0.1, 1e-9);
  EXPECT_TRUE(s->isPlaying());
  Frames(4);
  EXPECT_NEAR(s->time(), 0.4f, 1e-5f);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio.Count(Event::Stop, "hit"), 1);
  EXPECT_TRUE(audio.channels().empty());

  AudioSource* music = Source("theme");  // no length set: the placeholder's
  music->loop = true;
  music->Play();
  Frames(25);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), std::fmod(2.5f, AudioClips::kPlaceholderLength), 1e-4f);
  EXPECT_EQ(audio.Count(Event::Play, "theme"), 1);
}

// Fault guarded: a delayed play must count as playing while it waits (so it is
// not started twice) and reach the output only when the delay ends.
TEST_F(AudioTest, PlayDelayedStartsAfterTheDelay) {
  AudioSource* s = Source();
  s->PlayDelayed(0.25f);
  EXPECT_TRUE(s->isPlaying());
  Frames(2);
  EXPECT_EQ(audio.Count(Event::Play), 0);
  Frames(1);
  ASSERT_EQ(audio.Count(Event::Play), 1);
  EXPECT_NEAR(audio.log().back().realTime, 0.3, 1e-9);
  EXPECT_NEAR(s->time(), 0.05f, 1e-5f);  // started part-way through the frame
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
}

// Fault guarded: a paused source must hold its place (and its delay), resume from
// there, and stop and rewind on Stop or when switched off.
TEST_F(AudioTest, PauseHoldsResumeGoesOnStopRewinds) {
  AudioSource* s = Source();
  s->Play();
  Frames(2);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  Frames(10);
  EXPECT_NEAR(s->time(), 0.2f, 1e-5f);
  ASSERT_NE(audio.ChannelOf(*s), nullptr);
  EXPECT_TRUE(audio.ChannelOf(*s)->paused);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_NEAR(s->time(), 0.3f, 1e-5f);
  EXPECT_EQ(audio.Count(Event::Pause), 1);
  EXPECT_EQ(audio.Count(Event::Resume), 1);

  AudioSource* later = Source();
  later->PlayDelayed(0.15f);
  later->Pause();
  Frames(5);
  EXPECT_EQ(audio.Count(Event::Play), 1);  // only the first source
  later->UnPause();
  Frames(2);
  EXPECT_EQ(audio.Count(Event::Play), 2);

  s->object().SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio.ChannelOf(*s), nullptr);
  log::Capture logs;
  s->Play();
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "switched off"));
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, VolumeIsClampedAndReachesThePlayingChannel) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {{-1.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {2.5f, 1.0f}, {NAN, 0.0f}};
  AudioSource* s = Source();
  s->Play();
  for (const Case& c : cases) {
    s->SetVolume(c.in);
    EXPECT_FLOAT_EQ(s->volume(), c.out) << c.in;
    EXPECT_FLOAT_EQ(audio.ChannelOf(*s)->volume, c.out) << c.in;
  }
}

// Fault guarded: at time scale 0 (the game's pause) sounds go on in real time
// like a sound device; a source that follows the time scale, and its delay,
// must stand still.
TEST_F(AudioTest, RealTimeSourcesRunAtTimeScaleZeroGameTimeOnesStand) {
  AudioSource* real = Source();
  AudioSource* game = Source();
  game->followTimeScale = true;
  AudioSource* gameDelayed = Source();
  gameDelayed->followTimeScale = true;
  engine.SetTimeScale(0);
  real->Play();
  game->Play();
  gameDelayed->PlayDelayed(0.1f);
  Frames(6);
  EXPECT_FALSE(real->isPlaying());  // ended after 0.45 s of real time
  EXPECT_TRUE(game->isPlaying());
  EXPECT_EQ(game->time(), 0.0f);
  EXPECT_EQ(audio.Count(Event::Play), 2);  // the delayed one still waits
  engine.SetTimeScale(1);
  Frames(2);
  EXPECT_NEAR(game->time(), 0.2f, 1e-5f);
  EXPECT_EQ(audio.Count(Event::Play), 3);
}

// Fault guarded: the game's pause silences the world's sounds but not the pause
// menu's own; paused sources must keep their place and stay "playing".
TEST_F(AudioTest, ListenerPauseHoldsAllButIgnoringSources) {
  AudioSource* world = Source();
  AudioSource* menu = Source();
  menu->ignoreListenerPause = true;
  world->Play();
  menu->Play();
  AudioListener::SetPause(true);
  EXPECT_TRUE(audio.listenerPaused());
  Frames(3);
  EXPECT_TRUE(world->isPlaying());
  EXPECT_EQ(world->time(), 0.0f);
  EXPECT_NEAR(menu->time(), 0.3f, 1e-5f);
  AudioListener::SetPause(false);
  Frames(1);
  EXPECT_NEAR(world->time(), 0.1f, 1e-5f);
}

}  // namespace
}  // namespace horde
