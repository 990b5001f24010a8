/*
 * Runs each source as a state machine (Stopped, Delayed, Playing) and tells the installed
 * AudioOutput of the changes. Play, switching on and the end of a delay all enter through Begin;
 * Stop and the natural end of a clip leave through Halt. FrameUpdate advances the clock in
 * between, and the source asks for frame calls only until it halts.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioOutput.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Math.h"

namespace horde {

AudioSource::~AudioSource() {
  // An output may keep the source's address, as HeadlessAudio does in its channels, so it has to
  // drop it before the object is gone.
  if (state_ != State::Stopped) AudioOutput::Current().Stop(*this);
}

void AudioSource::SetVolume(float v) {
  float c = std::isnan(v) ? 0.0f : math::Clamp01(v);
  if (c == volume_) return;
  volume_ = c;
  if (state_ == State::Playing) AudioOutput::Current().Changed(*this);
}

void AudioSource::SetPitch(float p) {
  float c = std::isnan(p) ? 1.0f : math::Clamp(p, 0.0f, kMaxPitch);
  if (c == pitch_) return;
  pitch_ = c;
  if (state_ == State::Playing) AudioOutput::Current().Changed(*this);
}

void AudioSource::Started() {
  if (!clip.empty()) AudioOutput::Current().Prepare(*this);
}

float AudioSource::clipLength() const { return AudioClips::Length(clip); }

void AudioSource::Play() {
  if (clip.empty()) {
    log::Warning("AudioSource on '{}': Play without a clip", object().name);
    return;
  }
  if (!isActiveAndEnabled()) {
    log::Warning("AudioSource on '{}': cannot play while switched off", object().name);
    return;
  }
  Begin(0);
}

void AudioSource::PlayDelayed(float seconds) {
  if (!(seconds > 0)) {
    Play();
    return;
  }
  if (clip.empty()) {
    log::Warning("AudioSource on '{}': PlayDelayed without a clip", object().name);
    return;
  }
  if (!isActiveAndEnabled()) {
    log::Warning("AudioSource on '{}': cannot play while switched off", object().name);
    return;
  }
  // The output knows only of a playing source; one that is still waiting has not been passed to
  // it, so there is nothing to stop.
  if (state_ == State::Playing) AudioOutput::Current().Stop(*this);
  state_ = State::Delayed;
  paused_ = false;
  time_ = 0;
  delay_ = seconds;
  startFrame_ = engine().frameCount();
  SetCalls(calls::kFrame);
}

void AudioSource::Stop() {
  // Read before Halt, which sets state_ to Stopped.
  bool wasPlaying = state_ == State::Playing;
  Halt();
  if (wasPlaying) AudioOutput::Current().Stop(*this);
}

void AudioSource::Pause() {
  if (paused_ || state_ == State::Stopped) return;
  paused_ = true;
  if (state_ == State::Playing) AudioOutput::Current().Pause(*this);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (state_ == State::Playing) AudioOutput::Current().Resume(*this);
}

void AudioSource::Begin(float offset) {
  state_ = State::Playing;
  paused_ = false;
  time_ = offset;
  delay_ = 0;
  startFrame_ = engine().frameCount();
  SetCalls(calls::kFrame);
  AudioOutput::Current().Play(*this, offset);
}

void AudioSource::Halt() {
  state_ = State::Stopped;
  paused_ = false;
  time_ = 0;
  delay_ = 0;
  SetCalls(0);
}

void AudioSource::Enabled() {
  if (playOnEnable && !clip.empty()) Begin(0);
}

void AudioSource::Disabled() { Stop(); }

void AudioSource::FrameUpdate() {
  if (paused_ || state_ == State::Stopped) return;
  // A source started earlier in this frame would otherwise be credited with the whole frame's
  // time.
  if (engine().frameCount() == startFrame_) return;
  if (AudioListener::pause() && !ignoreListenerPause) return;
  float dt = followTimeScale ? engine().deltaTime() : engine().unscaledDeltaTime();
  if (dt <= 0) return;
  if (state_ == State::Delayed) {
    // The overshoot becomes the start offset: a delay of 0.5 with frames of 0.2 goes 0.3, 0.1,
    // -0.1, so at pitch 2 the clip begins 0.2 s in.
    delay_ -= dt;
    if (delay_ > 0) return;
    // Starts as far in as the part of this frame after the delay ended.
    Begin(-delay_ * pitch_);
    return;
  }
  time_ += dt * pitch_;
  float length = clipLength();
  if (time_ < length) return;
  if (loop && length > 0) {
    // Keeps the overshoot and copes with a frame longer than the clip: length 1 and time 2.25 give
    // 0.25. The output is not told of the wrap, as it was given source.loop at Play.
    time_ = std::fmod(time_, length);
  } else {
    Halt();
    AudioOutput::Current().Stop(*this);
  }
}

}  // namespace horde
