/*
 * Plays each source on a mixer channel, where entry i of the voice table stands for mixer channel
 * i. Play picks the channel, records the source's state there, then takes the sound from a cache
 * that loads a file or synthesizes a tone on first use. The other calls find the channel again by
 * the source's address and do nothing when it has none. The table is updated before the mixer is
 * told, so the bookkeeping goes on without an open device.
 */
#include "platform/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/audio/AudioSource.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Resources.h"

namespace horde {
namespace {

// Placeholder tones: two octaves of semitones from A3, lengths in steps of 40 ms.
constexpr float kBaseFrequency = 220.0f;  // Hz
constexpr int kSemitones = 24;
// With 8 steps the lengths run from 0.08 s to 0.08 + 7 * 0.04 = 0.36 s.
constexpr float kMinToneSeconds = 0.08f;
constexpr float kToneStepSeconds = 0.04f;
constexpr int kToneSteps = 8;
constexpr float kToneAmplitude = 0.4f;    // of full scale: loud enough to hear, never clipping
constexpr float kFadeSeconds = 0.005f;    // in and out, so the tone does not click

// 32-bit FNV-1a, relying on unsigned wraparound. Bytes are read as unsigned char so that those
// above 127 hash alike on all platforms. Changing the hash changes the tone of existing names.
uint32_t Fnv1a(std::string_view s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// The explicit length 3 keeps the NUL in the searched set; a plain literal would end before it.
// Two dots are refused anywhere, so "a..b" fails as well.
bool IsBareName(std::string_view name) {
  return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

// Low byte first, as WAV requires, whatever the byte order of the host.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, static_cast<uint16_t>(v));
  Put16(b, static_cast<uint16_t>(v >> 16));
}

// A mono 16-bit WAV file in memory, so the mixer converts it to the device's format.
std::vector<uint8_t> WavFile(const std::vector<int16_t>& samples, int rate) {
  std::vector<uint8_t> b;
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  b.reserve(44 + data);
  for (char c : std::string_view("RIFF")) b.push_back(static_cast<uint8_t>(c));
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 header bytes plus the data. One
  // second at 44100 Hz has 88200 data bytes, so 88236 is written.
  Put32(b, 36 + data);
  for (char c : std::string_view("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, static_cast<uint32_t>(rate));
  // Bytes per second, then bytes per sample frame, then bits per sample; all three follow from
  // mono 16-bit and must change together with it.
  Put32(b, static_cast<uint32_t>(rate) * 2);
  Put16(b, 2);
  Put16(b, 16);
  for (char c : std::string_view("data")) b.push_back(static_cast<uint8_t>(c));
  Put32(b, data);
  for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
  return b;
}

// Maps 0..1 to the mixer's 0..128, clamping first: 0.5 gives 64 and 1.5 gives 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

PlaceholderTone PlaceholderToneFor(std::string_view name) {
  uint32_t h = Fnv1a(name);
  float semitone = static_cast<float>(h % kSemitones);
  // The quotient picks the length, so it does not simply follow the pitch. A hash of 100 gives
  // semitone 4 (about 277 Hz) and step 100 / 24 = 4, hence 0.24 s.
  float steps = static_cast<float>((h / kSemitones) % kToneSteps);
  return {kBaseFrequency * std::exp2(semitone / 12.0f), kMinToneSeconds + steps * kToneStepSeconds};
}

std::vector<int16_t> SynthesizeTone(const PlaceholderTone& tone, int sampleRate, float totalSeconds) {
  // Written as a negated comparison so that NaN is refused too.
  if (sampleRate <= 0 || !(totalSeconds > 0)) return {};
  const size_t total = static_cast<size_t>(std::ceil(totalSeconds * static_cast<float>(sampleRate)));
  const size_t sounding =
      std::min(total, static_cast<size_t>(std::max(tone.seconds, 0.0f) * static_cast<float>(sampleRate)));
  // About 220 samples at 44100 Hz; the floor of 1 keeps the division below defined at very low
  // rates.
  const float fade = std::max(1.0f, kFadeSeconds * static_cast<float>(sampleRate));
  std::vector<int16_t> out(total, 0);
  for (size_t i = 0; i < sounding; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(sampleRate);
    // Distance to the nearer end of the tone, so the first and last sounding samples are exactly
    // zero.
    float edge = std::min(static_cast<float>(i), static_cast<float>(sounding - 1 - i));
    float envelope = std::min(1.0f, edge / fade);
    float s = std::sin(2 * kPi * tone.frequency * t) * envelope * kToneAmplitude;
    out[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
  }
  return out;
}

// --- the output ---------------------------------------------------------------------

SdlAudio::~SdlAudio() {
  // Another output may have been installed since; only this one is taken out.
  if (&AudioOutput::Current() == this) AudioOutput::Install(nullptr);
  if (deviceOpen_ && !SDL_WasInit(SDL_INIT_AUDIO)) deviceOpen_ = false;  // closed by an SDL_Quit elsewhere
  if (deviceOpen_) Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips_) Mix_FreeChunk(clip.chunk);
  if (deviceOpen_) {
    Mix_CloseAudio();
    Mix_Quit();
  }
  // Balances the successful SDL_InitSubSystem even when the device itself did not open.
  if (opened_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
  // Set once the subsystem has started, so a device that failed to open is not tried again, while
  // a failed subsystem start is.
  if (opened_) return deviceOpen_;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Error("Audio: no sound ({}); the game runs silent", SDL_GetError());
    return false;
  }
  opened_ = true;
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSamples) != 0) {
    log::Error("Audio: the sound device cannot be opened ({}); the game runs silent", Mix_GetError());
    return false;
  }
  deviceOpen_ = true;
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    log::Warning("Audio: no OGG decoder ({}); only WAV sound files play", Mix_GetError());
  // The mixer must have as many channels as the table has entries, since table indices are passed
  // to it as channel numbers.
  Mix_AllocateChannels(static_cast<int>(voices_.size()));
  return true;
}

int SdlAudio::ChannelOf(const AudioSource& source) const {
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].source == &source) return static_cast<int>(i);
  return -1;
}

// Points into the voice table, so the result is valid only until the table grows in FreeChannel.
const SdlAudio::Voice* SdlAudio::VoiceOf(const AudioSource& source) const {
  int ch = ChannelOf(source);
  return ch < 0 ? nullptr : &voices_[ch];
}

// Takes the lowest free channel, else doubles the table (32, 64, 128, 256) and returns the first
// new entry; -1 at the limit. Mix_Playing also counts paused channels, so a paused voice is not
// taken over. Without a device only Stop frees a voice.
int SdlAudio::FreeChannel() {
  for (size_t i = 0; i < voices_.size(); ++i) {
    // A channel whose clip ran out is free even while its source still counts on.
    if (!voices_[i].source || (deviceOpen_ && !Mix_Playing(static_cast<int>(i)))) return static_cast<int>(i);
  }
  if (voices_.size() >= static_cast<size_t>(kMaxChannels)) return -1;
  size_t first = voices_.size();
  voices_.resize(std::min(voices_.size() * 2, static_cast<size_t>(kMaxChannels)));
  if (deviceOpen_) Mix_AllocateChannels(static_cast<int>(voices_.size()));
  return static_cast<int>(first);
}

Mix_Chunk* SdlAudio::ChunkFor(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second.chunk;
  Clip clip;
  if (IsBareName(name)) {
    const std::filesystem::path dir = DataDir() / "sounds";
    for (const char* ext : {".wav", ".ogg"}) {
      std::error_code ec;
      std::filesystem::path path = dir / (name + ext);
      if (!std::filesystem::is_regular_file(path, ec)) continue;
      clip.chunk = Mix_LoadWAV(path.string().c_str());
      if (clip.chunk) {
        clip.file = true;
        break;
      }
      // The loop goes on after a failed load, so an unreadable .wav still lets the .ogg be tried.
      log::Warning("Audio: {} cannot be read ({}); the placeholder plays", path.string(), Mix_GetError());
    }
  } else {
    log::Warning("Audio: clip name '{}' is not a bare name; the placeholder plays", name);
  }
  if (!clip.chunk) {
    // As long as the clip (up to a cap), so a looping source repeats it on its own clock.
    float total = std::min(AudioClips::Length(name), kMaxPlaceholderSeconds);
    std::vector<uint8_t> wav = WavFile(SynthesizeTone(PlaceholderToneFor(name), kFrequency, total), kFrequency);
    // The mixer decodes into memory of its own, so the local buffer may go afterwards; the final 1
    // closes the SDL_RWops.
    clip.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!clip.chunk) log::Error("Audio: the placeholder for '{}' cannot be made: {}", name, Mix_GetError());
  }
  // Kept even when null, so a failing clip is reported once.
  clips_.emplace(name, clip);
  return clip.chunk;
}

void SdlAudio::Play(const AudioSource& source, float offsetSeconds) {
  // A source that already has a channel keeps it, so playing it again restarts its sound instead
  // of layering a second one.
  int ch = ChannelOf(source);
  if (ch < 0) ch = FreeChannel();
  if (ch < 0) {
    log::Warning("Audio: all {} channels are busy; '{}' is not played", kMaxChannels, source.clip);
    return;
  }
  Voice& v = voices_[ch];
  v = {&source, source.clip, source.volume(), source.loop, false, source.ignoreListenerPause};
  if (!deviceOpen_) return;
  // Halted before the clip is looked up, so the channel's former sound does not run on when there
  // is no chunk.
  Mix_HaltChannel(ch);
  Mix_Chunk* chunk = ChunkFor(source.clip);
  if (!chunk) return;
  // Silent until paused, so a sound started under the listener's pause makes no blip.
  Mix_Volume(ch, Silenced(v) ? 0 : MixVolume(v.volume));
  if (Mix_PlayChannel(ch, chunk, v.loop ? -1 : 0) < 0) {
    log::Warning("Audio: '{}' cannot be played: {}", source.clip, Mix_GetError());
    return;
  }
  if (Silenced(v)) {
    Mix_Pause(ch);
    Mix_Volume(ch, MixVolume(v.volume));
  }
}

void SdlAudio::Stop(const AudioSource& source) {
  int ch = ChannelOf(source);
  if (ch < 0) return;
  voices_[ch] = {};
  if (deviceOpen_) Mix_HaltChannel(ch);
}

void SdlAudio::Pause(const AudioSource& source) {
  int ch = ChannelOf(source);
  if (ch < 0) return;
  voices_[ch].paused = true;
  if (deviceOpen_) Mix_Pause(ch);
}

// Clears only the source's own pause; under the listener's pause the channel stays paused until
// SetListenerPaused(false).
void SdlAudio::Resume(const AudioSource& source) {
  int ch = ChannelOf(source);
  if (ch < 0) return;
  voices_[ch].paused = false;
  if (deviceOpen_ && !Silenced(voices_[ch])) Mix_Resume(ch);
}

// Takes over the volume alone; clip, loop and ignoreListenerPause stay as they were at Play.
void SdlAudio::Changed(const AudioSource& source) {
  int ch = ChannelOf(source);
  if (ch < 0) return;
  voices_[ch].volume = source.volume();
  if (deviceOpen_) Mix_Volume(ch, MixVolume(source.volume()));
}

void SdlAudio::SetListenerPaused(bool paused) {
  // Stored before the loop because Silenced reads it. On release, voices paused by their own
  // source stay paused.
  listenerPaused_ = paused;
  if (!deviceOpen_) return;
  for (size_t i = 0; i < voices_.size(); ++i) {
    const Voice& v = voices_[i];
    if (!v.source || v.ignoreListenerPause) continue;
    if (Silenced(v)) Mix_Pause(static_cast<int>(i));
    else Mix_Resume(static_cast<int>(i));
  }
}

bool SdlAudio::IsSounding(const AudioSource& source) const {
  int ch = ChannelOf(source);
  if (ch < 0 || Silenced(voices_[ch])) return false;
  // With no device nothing reports the end of a clip, so an unpaused voice counts as sounding
  // until it is stopped.
  return !deviceOpen_ || Mix_Playing(ch);
}

bool SdlAudio::PlaysFile(std::string_view clip) const {
  auto it = clips_.find(clip);
  return it != clips_.end() && it->second.file;
}

}  // namespace horde
