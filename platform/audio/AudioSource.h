// An audio source: one clip by name with volume, pitch and loop, played, played
// after a delay, stopped, paused and resumed. The source keeps its own playback
// time so game code (and tests) can read isPlaying and time on any backend; the
// installed AudioOutput makes the sound.
//
// Clock: a source plays in real time, as a sound device does, so time scale 0.1
// or 0 does not slow it; with followTimeScale it advances on game time instead
// (and stands still at time scale 0). Delays count on the same clock.
// Switching the source off stops it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace horde {

class AudioSource : public Component {
 public:
  static constexpr float kMaxPitch = 3.0f;

  ~AudioSource() override;

  std::string clip;
  bool loop = false;
  bool playOnEnable = false;  // starts each time it is switched on
  bool followTimeScale = false;
  bool ignoreListenerPause = false;  // plays through AudioListener pause (menu sounds)

  float volume() const { return volume_; }
  // Clamped to 0..1 (NaN reads as 0).
  void SetVolume(float v);
  float pitch() const { return pitch_; }
  // Playback rate, clamped to 0..kMaxPitch.
  void SetPitch(float p);

  // Starts the clip from its beginning (restarts a playing one). Without a clip
  // it logs a warning and does nothing.
  void Play();
  // Plays after seconds on the source's clock; isPlaying is true while it waits.
  void PlayDelayed(float seconds);
  // Stops and rewinds.
  void Stop();
  // Holds playback (or the wait of a delayed play) where it is.
  void Pause();
  // Goes on after Pause.
  void UnPause();

  // Playing or waiting to play, and not paused. Stays true under the listener's pause.
  bool isPlaying() const { return state_ != State::Stopped && !paused_; }
  bool isPaused() const { return paused_; }
  // Seconds into the clip.
  float time() const { return time_; }
  float clipLength() const;

 protected:
  void Enabled() override;
  void Started() override;
  void Disabled() override;
  void FrameUpdate() override;

 private:
  enum class State : uint8_t { Stopped, Delayed, Playing };
  void Begin(float offset);
  void Halt();
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float time_ = 0;
  float delay_ = 0;
  State state_ = State::Stopped;
  bool paused_ = false;
  uint64_t startFrame_ = 0;  // not advanced in the frame it was started
};

}  // namespace horde
