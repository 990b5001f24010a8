// Sound through SDL_mixer on the dummy driver: placeholder tones, play, pause,
// the listener's pause, stop, and real files replacing placeholders.
#ifdef HORDE_HAS_SDL
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "tests/support/TempFolder.h"

namespace horde {
namespace {

// Fault guarded: a placeholder must sound the same on every run and machine, be
// audible, and differ between names so sounds can be told apart by ear.
TEST(SdlAudioToneTest, PlaceholderIsDeterministicAudibleAndNamed) {
  std::set<std::pair<float, float>> distinct;
  for (const char* name : {"hit", "coin", "levelUp", "zombieDeath", "music", ""}) {
    PlaceholderTone t = PlaceholderToneFor(name);
    EXPECT_GE(t.frequency, 220.0f) << name;
    EXPECT_LT(t.frequency, 880.0f) << name;
    EXPECT_GE(t.seconds, 0.08f) << name;
    EXPECT_LE(t.seconds, 0.4f) << name;
    distinct.insert({t.frequency, t.seconds});

    auto samples = SynthesizeTone(t, 8000, 1.0f);
    EXPECT_EQ(samples, SynthesizeTone(PlaceholderToneFor(name), 8000, 1.0f)) << name;
    ASSERT_EQ(samples.size(), 8000u);
    const size_t end = static_cast<size_t>(t.seconds * 8000);
    int peak = 0;
    for (size_t i = 0; i < end; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    EXPECT_GT(peak, 32767 / 4) << name;
    EXPECT_EQ(samples.front(), 0) << name;  // faded in: no click
    EXPECT_TRUE(std::all_of(samples.begin() + end, samples.end(), [](int16_t s) { return s == 0; })) << name;
  }
  EXPECT_GE(distinct.size(), 4u);
  // A clip shorter than its tone cuts it; nothing for nonsense lengths.
  EXPECT_EQ(SynthesizeTone(PlaceholderToneFor("hit"), 8000, 0.05f).size(), 400u);
  EXPECT_TRUE(SynthesizeTone(PlaceholderToneFor("hit"), 8000, -1.0f).empty());
  EXPECT_TRUE(SynthesizeTone(PlaceholderToneFor("hit"), 0, 1.0f).empty());
}

class SdlAudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
  void SetUp() override {
    AudioClips::SetLength("hit", 0.45f);
    AudioOutput::Install(&audio);
  }
  void TearDown() override {
    AudioListener::SetPause(false);
    AudioClips::Clear();
    SetDataDir({});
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
  SdlAudio audio;
};

// Fault guarded: each request of a source must reach its mixer channel (volume,
// pause, listener pause, stop), with a device and without one, and a source
// that ignores the listener's pause keeps sounding through it.
TEST_F(SdlAudioTest, SourcesDriveTheirChannelsWithAndWithoutADevice) {
  for (bool device : {true, false}) {
    SCOPED_TRACE(device ? "device" : "no device");
    SdlAudio local;
    if (device) {
      ASSERT_TRUE(local.Open()) << "the dummy driver should open";
    }
    AudioOutput::Install(&local);
    engine.Frame(0.1);
    AudioSource* s = Source();
    AudioSource* menu = Source("click");
    menu->ignoreListenerPause = true;
    s->loop = menu->loop = true;  // keeps the channels busy however slowly the test runs
    s->SetVolume(0.5f);
    s->Play();
    menu->Play();
    const SdlAudio::Voice* v = local.VoiceOf(*s);
    ASSERT_NE(v, nullptr);
    const int ch = static_cast<int>(v - local.voices().data());
    EXPECT_EQ(v->clip, "hit");
    EXPECT_FLOAT_EQ(v->volume, 0.5f);
    EXPECT_TRUE(local.IsSounding(*s));
    if (device) {
      EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);
      EXPECT_TRUE(Mix_Playing(ch));
    }
    s->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(local.VoiceOf(*s)->volume, 0.25f);
    if (device) { EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 4); }

    s->Pause();
    EXPECT_FALSE(local.IsSounding(*s));
    if (device) { EXPECT_TRUE(Mix_Paused(ch)); }
    AudioListener::SetPause(true);
    s->UnPause();  // still held by the listener
    EXPECT_FALSE(local.IsSounding(*s));
    EXPECT_TRUE(local.IsSounding(*menu));
    if (device) { EXPECT_TRUE(Mix_Paused(ch)); }
    AudioListener::SetPause(false);
    EXPECT_TRUE(local.IsSounding(*s));
    if (device) { EXPECT_FALSE(Mix_Paused(ch)); }

    // Started under the listener's pause: silent until it is lifted.
    AudioListener::SetPause(true);
    AudioSource* late = Source("coin");
    late->loop = true;
    late->Play();
    EXPECT_FALSE(local.IsSounding(*late));
    AudioListener::SetPause(false);
    EXPECT_TRUE(local.IsSounding(*late));

    s->Stop();
    EXPECT_EQ(local.VoiceOf(*s), nullptr);
    if (device) { EXPECT_FALSE(Mix_Playing(ch)); }
    // A clip that ends on the source's clock frees its channel.
    menu->Stop();
    late->Stop();
    s->loop = false;
    s->Play();
    Frames(5);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(local.VoiceOf(*s), nullptr);
    AudioOutput::Install(&audio);
  }
}

// Fault guarded: a crowd of sounds beyond the first channels must still play.
TEST_F(SdlAudioTest, ChannelsGrowWhenAllAreBusy) {
  ASSERT_TRUE(audio.Open());
  std::vector<AudioSource*> sources;
  for (int i = 0; i < SdlAudio::kChannels + 8; ++i) {
    sources.push_back(Source());
    sources.back()->Play();
  }
  for (AudioSource* s : sources) EXPECT_TRUE(audio.IsSounding(*s));
  EXPECT_EQ(Mix_AllocateChannels(-1), static_cast<int>(audio.voices().size()));
}

// Fault guarded: a real file in data/sounds must replace the placeholder of its
// name, and a clip name that leaves the folder must not be loaded. The folder is the
// test's own (a shared one was rewritten by a test running beside it while this one
// read it) and the clip lasts far longer than the test looks at it.
TEST_F(SdlAudioTest, SoundFileReplacesItsPlaceholder) {
  ASSERT_TRUE(audio.Open());
  namespace fs = std::filesystem;
  TempFolder folder("sdlio-data");
  const fs::path& dir = folder.path();
  fs::create_directories(dir / "sounds");
  {
    // 5 s of a quiet square wave, mono 16-bit at 22050 Hz.
    std::vector<int16_t> pcm(5 * 22050);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = (i / 50) % 2 ? 3000 : -3000;
    uint32_t data = static_cast<uint32_t>(pcm.size() * 2), rate = 22050, byteRate = rate * 2, riff = 36 + data,
             fmtLen = 16;
    uint16_t pcmTag = 1, mono = 1, align = 2, bits = 16;
    std::ofstream f(dir / "sounds" / "hit.wav", std::ios::binary);
    auto put = [&](const void* p, size_t n) { f.write(static_cast<const char*>(p), static_cast<std::streamsize>(n)); };
    put("RIFF", 4); put(&riff, 4); put("WAVEfmt ", 8); put(&fmtLen, 4); put(&pcmTag, 2); put(&mono, 2);
    put(&rate, 4); put(&byteRate, 4); put(&align, 2); put(&bits, 2); put("data", 4); put(&data, 4);
    put(pcm.data(), data);
  }
  SetDataDir(dir);
  log::Capture capture;
  AudioSource* real = Source("hit");
  AudioSource* tone = Source("coin");
  AudioSource* sneaky = Source("../sounds/hit");
  real->Play();
  tone->Play();
  sneaky->Play();
  EXPECT_TRUE(audio.PlaysFile("hit"));
  EXPECT_FALSE(audio.PlaysFile("coin"));
  EXPECT_FALSE(audio.PlaysFile("../sounds/hit"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "not a bare name"));
  EXPECT_TRUE(audio.IsSounding(*real));
  EXPECT_TRUE(audio.IsSounding(*tone));
  EXPECT_TRUE(audio.IsSounding(*sneaky));
}

}  // namespace
}  // namespace horde
#endif
