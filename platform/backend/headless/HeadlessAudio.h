// The headless audio output: no device; it records every start, stop, pause and
// resume with the clip, volume and clocks, and keeps which sources sound now.
// Clip names are kept once each, from the source's first frame on (Prepare), so
// recording a sound allocates nothing in steady play.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace horde {

class Engine;

class HeadlessAudio : public AudioOutput {
 public:
  enum class Event : uint8_t { Play, Stop, Pause, Resume };
  struct Entry {
    Event event;
    std::string_view clip;  // kept by the output
    float volume;
    double gameTime;   // when it happened
    double realTime;
    const AudioSource* source;  // for comparison only: it may be gone
  };
  struct Channel {
    const AudioSource* source;
    std::string_view clip;  // kept by the output
    float volume;
    bool paused;
  };
  // The log keeps the latest entries up to this many (older halves are dropped).
  static constexpr size_t kMaxLog = 8192;

  explicit HeadlessAudio(Engine& engine);

  void Play(const AudioSource& source, float offsetSeconds) override;
  void Stop(const AudioSource& source) override;
  void Pause(const AudioSource& source) override;
  void Resume(const AudioSource& source) override;
  void Changed(const AudioSource& source) override;
  void SetListenerPaused(bool paused) override { listenerPaused_ = paused; }
  void Prepare(const AudioSource& source) override;

  const std::vector<Entry>& log() const { return log_; }
  void ClearLog() { log_.clear(); }
  // How many entries of that event name the clip (all clips when empty).
  int Count(Event event, const std::string& clip = {}) const;
  // The sources that sound now (started and not stopped).
  const std::vector<Channel>& channels() const { return channels_; }
  const Channel* ChannelOf(const AudioSource& source) const;
  bool listenerPaused() const { return listenerPaused_; }

 private:
  void Record(Event e, const AudioSource& source);
  Channel* Find(const AudioSource& source);
  std::string_view Clip(const std::string& name);
  Engine& engine_;
  std::unordered_set<std::string> clips_;  // every clip name seen (nodes stay put)
  std::vector<Entry> log_;
  std::vector<Channel> channels_;
  bool listenerPaused_ = false;
};

}  // namespace horde
