// Animation playback: an animator plays one state of its controller at a time, by
// name. The states and their clip lengths are scene data (AnimatorController);
// the engine advances the state's time, the backend shows the clip. A state that
// does not loop ends after its length: onStateEnd is called, then the state's
// `next` (when set) starts, else the animator holds the last frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace horde {

struct AnimatorState {
  std::string name;
  std::string clip;     // the clip it shows (empty: same as name)
  float length = 1.0f;  // seconds of the clip at speed 1
  bool loop = true;
  float speed = 1.0f;   // the state's own speed, times the animator's
  std::string next;     // entered when a non-looping state ends (empty: hold)
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorState> states;
  std::string defaultState;  // played when the animator is switched on (empty: the first)
  // The state named so, or null.
  const AnimatorState* Find(std::string_view stateName) const;
};

class Animator : public Component {
 public:
  Animator() = default;

  std::shared_ptr<const AnimatorController> controller;
  float speed = 1.0f;            // playback speed; 0 freezes
  bool useUnscaledTime = false;  // real time: plays through pauses (menus at time scale 0)
  // Called when a non-looping state reaches its end, with the state's name.
  std::function<void(const std::string&)> onStateEnd;

  // Plays the named state from normalizedTime (0 = start, 1 = end). An unknown
  // name logs a warning and leaves the current state playing.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  // The state playing (empty when none).
  const std::string& currentState() const { return state_ ? state_->name : empty_; }
  bool IsInState(std::string_view state) const { return state_ && state_->name == state; }
  // Time through the state over its length: 0..1 for a non-looping state (1 once
  // ended), growing past 1 by one per loop for a looping one.
  float normalizedTime() const;
  // The playing state's clip length in seconds (0 when none).
  float currentClipLength() const { return state_ ? state_->length : 0.0f; }
  // A state's clip length by state or clip name; 0 with a warning when unknown.
  float GetClipLength(std::string_view stateOrClip) const;
  // A non-looping state that has reached its end and holds.
  bool hasEnded() const { return ended_; }

 protected:
  void Enabled() override;
  void FrameUpdate() override;

 private:
  const AnimatorState* state_ = nullptr;
  std::shared_ptr<const AnimatorController> playing_;  // keeps state_ alive
  float time_ = 0;  // seconds into the state
  bool ended_ = false;
  uint64_t startFrame_ = 0;  // a state started this frame does not advance in it
  static const std::string empty_;
};

}  // namespace horde
