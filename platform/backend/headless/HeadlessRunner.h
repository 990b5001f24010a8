// The headless backend's runner: drives an engine on a virtual clock with a fixed
// frame time, input first as a polling engine does, and hashes the scene so two
// runs can be compared step for step.
#pragma once

#include <cstdint>

#include "platform/Engine.h"

namespace horde {

class HeadlessInput;
class InputScript;

class HeadlessRunner {
 public:
  static constexpr double kDefaultFrame = 1.0 / 60.0;

  explicit HeadlessRunner(Engine& engine, double frameSeconds = kDefaultFrame)
      : engine_(engine), frame_(frameSeconds) {}

  // The most frames one Advance runs (at 60 a second, some 580 years).
  static constexpr int64_t kMaxAdvanceFrames = int64_t{1} << 40;

  // Runs whole frames until seconds of simulated real time have passed. Seconds
  // that are not a number, infinite or above kMaxAdvanceFrames frames log an error
  // and run nothing; zero or less runs nothing.
  void Advance(double seconds);
  void Frames(int count);
  // One frame: the current input system's queued events, then the engine.
  void Frame();
  // Feeds the script's due events into input before each frame (null: none).
  void SetScript(InputScript* script, HeadlessInput* input) {
    script_ = script;
    input_ = input;
  }
  double frameSeconds() const { return frame_; }
  void SetFrameSeconds(double s) { frame_ = s; }

  // FNV-1a over every object in hierarchy order: name, tag, active flag and
  // transform, bit for bit.
  uint64_t StateHash() const;

 private:
  Engine& engine_;
  double frame_;
  InputScript* script_ = nullptr;
  HeadlessInput* input_ = nullptr;
};

}  // namespace horde
