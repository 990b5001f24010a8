/*
 * Plays one controller state at a time by keeping a pointer to it and a clock in seconds. Enabled
 * resets and calls Play, which requests frame calls; FrameUpdate then moves the clock until a
 * non-looping state ends. At that point frame calls stop, and only another Play asks for them
 * again.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace horde {

const std::string Animator::empty_;

const AnimatorState* AnimatorController::Find(std::string_view stateName) const {
  for (const AnimatorState& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  const AnimatorState* s = controller ? controller->Find(state) : nullptr;
  if (!s) {
    log::Warning("Animator on '{}': no state named '{}'", object().name, state);
    return;
  }
  // Shares ownership of the controller that holds s, so state_ stays valid if the public
  // controller field is replaced during playback.
  playing_ = controller;
  state_ = s;
  time_ = (normalizedTime < 0 ? 0 : normalizedTime) * s->length;
  ended_ = false;
  startFrame_ = engine().frameCount();
  SetCalls(calls::kFrame);
  // Starting at or past the end finishes at once: with length 2 and normalizedTime 1, time_ is 2,
  // and FrameUpdate skips the advance because startFrame_ is this frame.
  if (!s->loop && time_ >= s->length) FrameUpdate();
}

float Animator::normalizedTime() const {
  if (!state_) return 0;
  // Avoids dividing by zero; a state without length counts as complete.
  if (state_->length <= 0) return 1;
  return time_ / state_->length;
}

float Animator::GetClipLength(std::string_view stateOrClip) const {
  if (controller)
    for (const AnimatorState& s : controller->states)
      if (s.name == stateOrClip || s.clip == stateOrClip) return s.length;
  log::Warning("Animator on '{}': no clip named '{}'", object().name, stateOrClip);
  return 0;
}

// Switching on starts over from the default state, as the scene made it.
void Animator::Enabled() {
  state_ = nullptr;
  ended_ = false;
  SetCalls(0);
  if (!controller || controller->states.empty()) return;
  const std::string& first = controller->defaultState.empty() ? controller->states.front().name
                                                              : controller->defaultState;
  Play(first);
}

void Animator::FrameUpdate() {
  if (!state_ || ended_) return;
  if (engine().frameCount() != startFrame_) {
    float dt = useUnscaledTime ? engine().unscaledDeltaTime() : engine().deltaTime();
    time_ += dt * speed * state_->speed;
    // A negative speed can run the clock back only to the start.
    if (time_ < 0) time_ = 0;
  }
  if (state_->loop || time_ < state_->length) return;
  time_ = state_->length;
  ended_ = true;
  SetCalls(0);
  // A handler that plays another state overrides next.
  const AnimatorState* ending = state_;
  if (onStateEnd) onStateEnd(ending->name);
  // Both tests matter: a handler that replays the same state leaves state_ equal to ending but
  // clears ended_.
  if (state_ == ending && ended_ && !ending->next.empty()) Play(ending->next);
}

}  // namespace horde
