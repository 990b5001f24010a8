// Where sound goes: the backend's audio output (the windowed one mixes through
// the sound device, the headless one records), the clip table and the listener's
// pause. Audio sources (AudioSource.h) keep the playback state; the output is told
// of each change and plays it.
#pragma once

#include <string>
#include <string_view>

namespace horde {

class AudioSource;

// Clip lengths by name. No sound files ship yet: an unknown clip is a placeholder
// tone of kPlaceholderLength, and its name is kept so a real file can replace it.
class AudioClips {
 public:
  static constexpr float kPlaceholderLength = 1.0f;  // seconds
  // Sets a clip's length in seconds; a non-positive length is taken as the placeholder's.
  static void SetLength(std::string_view clip, float seconds);
  static float Length(std::string_view clip);
  static bool Has(std::string_view clip);
  static void Clear();
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // The source starts its clip (source.clip) offsetSeconds in, at source.volume(),
  // source.pitch() and source.loop. A source that is already playing restarts.
  virtual void Play(const AudioSource& source, float offsetSeconds) = 0;
  virtual void Stop(const AudioSource& source) = 0;
  virtual void Pause(const AudioSource& source) = 0;
  virtual void Resume(const AudioSource& source) = 0;
  // Volume 0..1 or pitch of a playing source changed.
  virtual void Changed(const AudioSource& source) = 0;
  // The listener's pause: every source not marked ignoreListenerPause is silent.
  virtual void SetListenerPaused(bool paused) = 0;
  // The source has its clip and may play it: an output that keeps something per
  // clip makes it now, before the first frame of the source's object, rather than
  // in the frame of play that first sounds it.
  virtual void Prepare(const AudioSource& /*source*/) {}

  // Sends sound to output from now on (not owned; null: nowhere).
  static void Install(AudioOutput* output);
  // The installed output, or a silent one.
  static AudioOutput& Current();
};

// The listener's pause, for the game's pause: sources stop advancing and are
// silent until it is lifted, except those marked ignoreListenerPause.
class AudioListener {
 public:
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace horde
