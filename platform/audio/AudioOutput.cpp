/*
 * Keeps the process-wide sound state: the installed output, the listener's pause flag and the
 * table of clip lengths. Callers reach the output through Current(), which falls back to a silent
 * one, so they need no null check. The pause flag lives here and not in the output, so it outlasts
 * a change of output.
 */
#include "platform/audio/AudioOutput.h"

#include <map>
#include <string>

namespace horde {
namespace {
class SilentOutput : public AudioOutput {
 public:
  void Play(const AudioSource&, float) override {}
  void Stop(const AudioSource&) override {}
  void Pause(const AudioSource&) override {}
  void Resume(const AudioSource&) override {}
  void Changed(const AudioSource&) override {}
  void SetListenerPaused(bool) override {}
};

AudioOutput* g_output = nullptr;
bool g_listenerPaused = false;

std::map<std::string, float, std::less<>>& Lengths() {
  static std::map<std::string, float, std::less<>> lengths;
  return lengths;
}
}  // namespace

void AudioClips::SetLength(std::string_view clip, float seconds) {
  // The negated test also catches NaN, which seconds <= 0 would let into the table.
  if (!(seconds > 0)) seconds = kPlaceholderLength;
  auto& l = Lengths();
  auto it = l.find(clip);
  if (it == l.end()) l.emplace(std::string(clip), seconds);
  else it->second = seconds;
}

float AudioClips::Length(std::string_view clip) {
  const auto& l = Lengths();
  auto it = l.find(clip);
  return it == l.end() ? kPlaceholderLength : it->second;
}

bool AudioClips::Has(std::string_view clip) { return Lengths().count(clip) > 0; }

void AudioClips::Clear() { Lengths().clear(); }

void AudioOutput::Install(AudioOutput* output) {
  g_output = output;
  // SetPause forwards only changes, so an output installed during a pause would not hear of it
  // without this call.
  if (g_output) g_output->SetListenerPaused(g_listenerPaused);
}

AudioOutput& AudioOutput::Current() {
  static SilentOutput silent;
  return g_output ? *g_output : silent;
}

bool AudioListener::pause() { return g_listenerPaused; }

void AudioListener::SetPause(bool paused) {
  if (paused == g_listenerPaused) return;
  g_listenerPaused = paused;
  AudioOutput::Current().SetListenerPaused(paused);
}

}  // namespace horde
