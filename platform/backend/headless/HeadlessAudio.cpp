/*
 * Turns the calls of audio sources into two records: a bounded log of events in order, and a list
 * of channels for the sources started and not yet stopped. Both hold views of clip names owned by
 * clips_, so names pass through Clip() before they are stored. A channel lasts until its source
 * reports Stop, which a source also does when its clip runs out or it is destroyed.
 */
#include "platform/backend/headless/HeadlessAudio.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/Engine.h"

namespace horde {

namespace {
constexpr size_t kChannels = 64;  // sources sounding at once before the list grows
constexpr size_t kClipRoom = 512;  // clip names before the name set rehashes (the game has about 200)
}  // namespace

HeadlessAudio::HeadlessAudio(Engine& engine) : engine_(engine) {
  log_.reserve(kMaxLog);
  channels_.reserve(kChannels);
  clips_.reserve(kClipRoom);
}

void HeadlessAudio::Prepare(const AudioSource& source) { Clip(source.clip); }

std::string_view HeadlessAudio::Clip(const std::string& name) {
  auto it = clips_.find(name);
  // Names are not removed again, even by ClearLog, so the views handed out stay valid as long as
  // this object lives.
  if (it == clips_.end()) it = clips_.insert(name).first;
  return *it;
}

void HeadlessAudio::Record(Event e, const AudioSource& source) {
  // Dropping half at once keeps the cost of shifting the rest rare: a full log of 8192 falls to
  // 4096 entries before the new one is added.
  if (log_.size() >= kMaxLog) log_.erase(log_.begin(), log_.begin() + kMaxLog / 2);
  log_.push_back({e, Clip(source.clip), source.volume(), engine_.gameTime(), engine_.realTime(), &source});
}

HeadlessAudio::Channel* HeadlessAudio::Find(const AudioSource& source) {
  for (Channel& c : channels_)
    if (c.source == &source) return &c;
  return nullptr;
}

const HeadlessAudio::Channel* HeadlessAudio::ChannelOf(const AudioSource& source) const {
  for (const Channel& c : channels_)
    if (c.source == &source) return &c;
  return nullptr;
}

void HeadlessAudio::Play(const AudioSource& source, float) {
  Record(Event::Play, source);
  // A restarted source reuses its channel, which keeps one channel per source, and its paused mark
  // is cleared.
  if (Channel* c = Find(source)) *c = {&source, Clip(source.clip), source.volume(), false};
  else channels_.push_back({&source, Clip(source.clip), source.volume(), false});
}

void HeadlessAudio::Stop(const AudioSource& source) {
  Record(Event::Stop, source);
  channels_.erase(std::remove_if(channels_.begin(), channels_.end(),
                                 [&](const Channel& c) { return c.source == &source; }),
                  channels_.end());
}

void HeadlessAudio::Pause(const AudioSource& source) {
  Record(Event::Pause, source);
  if (Channel* c = Find(source)) c->paused = true;
}

void HeadlessAudio::Resume(const AudioSource& source) {
  Record(Event::Resume, source);
  if (Channel* c = Find(source)) c->paused = false;
}

void HeadlessAudio::Changed(const AudioSource& source) {
  // Volume changes update the channel but leave no log entry; a source without a channel is
  // ignored.
  if (Channel* c = Find(source)) c->volume = source.volume();
}

int HeadlessAudio::Count(Event event, const std::string& clip) const {
  return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const Entry& e) {
    return e.event == event && (clip.empty() || e.clip == clip);
  }));
}

}  // namespace horde
