// Sound through SDL_mixer: every playing AudioSource gets a mixer channel that
// plays its clip at the source's volume, loops when the source loops, pauses and
// resumes with it, and falls silent under the listener's pause unless the source
// ignores it. The game sets each source's volume from its music, ambient and
// effects settings; this output only plays what the source says.
//
// Clips: data/sounds/<name>.wav, else data/sounds/<name>.ogg; without a file the
// name plays a generated placeholder tone (pitch and length from the name, so
// each sound reads by ear), until a real file of that name is added. A clip is
// loaded or made at its first play and kept; the placeholder's buffer lasts the
// clip's length (AudioClips, capped) so a looping one repeats on the source's clock.
//
// Without a sound device (none present, or the device fails to open) the output
// logs once and keeps its channel table anyway, as the headless recorder does, so
// the game runs the same and voices() still tells what would sound.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioOutput.h"

struct Mix_Chunk;

namespace horde {

// The placeholder tone of a sound name.
struct PlaceholderTone {
  float frequency = 0;  // Hz
  float seconds = 0;    // how long the tone sounds
};

// Pitch and length from a hash of the name: the same name always gives the same
// tone, different names mostly different ones. The empty name gives a tone too.
PlaceholderTone PlaceholderToneFor(std::string_view name);
// The tone as mono signed 16-bit samples at sampleRate: the tone (with short fades
// so it does not click), then silence up to totalSeconds. totalSeconds below the
// tone's length cuts the tone; non-positive rates or lengths give no samples.
std::vector<int16_t> SynthesizeTone(const PlaceholderTone& tone, int sampleRate, float totalSeconds);

class SdlAudio : public AudioOutput {
 public:
  static constexpr int kFrequency = 44100;       // device sample rate asked for, Hz
  static constexpr int kChunkSamples = 1024;     // device buffer, sample frames
  static constexpr int kChannels = 32;           // mixer channels at start
  static constexpr int kMaxChannels = 256;       // the table grows up to this, then new sounds are dropped
  static constexpr float kMaxPlaceholderSeconds = 4.0f;  // a placeholder's buffer: a looping clip repeats at most this often

  // What one mixer channel plays.
  struct Voice {
    const AudioSource* source = nullptr;  // null: free
    std::string clip;
    float volume = 0;           // 0..1
    bool loop = false;
    bool paused = false;        // by the source
    bool ignoreListenerPause = false;
  };

  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Starts SDL's audio subsystem and opens the sound device. False (logged) when
  // that fails; the output then works without sound. Calling it again does nothing.
  bool Open();
  bool deviceOpen() const { return deviceOpen_; }

  void Play(const AudioSource& source, float offsetSeconds) override;
  void Stop(const AudioSource& source) override;
  void Pause(const AudioSource& source) override;
  void Resume(const AudioSource& source) override;
  void Changed(const AudioSource& source) override;
  void SetListenerPaused(bool paused) override;

  // The mixer channels, by number (free ones have no source).
  const std::vector<Voice>& voices() const { return voices_; }
  // The source's voice, or null when it has none.
  const Voice* VoiceOf(const AudioSource& source) const;
  // Audible now: has a voice that is neither paused (by itself or the listener)
  // nor, with a device, finished.
  bool IsSounding(const AudioSource& source) const;
  // Whether the clip plays from a file of data/sounds (false: the placeholder tone,
  // or not loaded yet).
  bool PlaysFile(std::string_view clip) const;

 private:
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    bool file = false;
  };
  int ChannelOf(const AudioSource& source) const;
  int FreeChannel();
  Mix_Chunk* ChunkFor(const std::string& clip);
  bool Silenced(const Voice& v) const { return v.paused || (listenerPaused_ && !v.ignoreListenerPause); }

  bool opened_ = false;
  bool deviceOpen_ = false;
  bool listenerPaused_ = false;
  std::vector<Voice> voices_ = std::vector<Voice>(kChannels);
  std::map<std::string, Clip, std::less<>> clips_;
};

}  // namespace horde
