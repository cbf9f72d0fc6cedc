/*
 * Plays clips as mixer chunks that point into each clip's own bytes, so starting a sound copies no
 * samples. AddClip converts samples to the device format beforehand; Play lets the mixer choose a
 * channel and writes a fresh voice id into that channel's slot. Later calls on a voice search
 * those slots, so an id whose sound has ended or whose channel was reused matches nothing and the
 * call does nothing. Open comes first, since AddClip needs the rate and format read from the
 * device.
 */
#include "app/desktop/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace desktop {
namespace {

constexpr int kChannels = 48;

// The clamp matters below zero, since Mix_Volume takes a negative value as a query and changes
// nothing; 0.5 gives 64.
int Volume128(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = fmt::format("no audio: SDL could not start its audio subsystem ({})", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = fmt::format("no audio: no output device could be opened ({})", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The device's format is read back because it need not be what was asked for, and AddClip
  // converts to it.
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || rate <= 0 || channels <= 0) {
    error = fmt::format("no audio: the output device did not report its format ({})", Mix_GetError());
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(rate, format, channels));
}

MixerAudioBackend::MixerAudioBackend(int rate, unsigned short format, int channels)
    : rate_(rate),
      format_(format),
      channels_(channels),
      frameBytes_(static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels),
      channelVoice_(kChannels, 0),
      channelTail_(kChannels, nullptr) {}

MixerAudioBackend::~MixerAudioBackend() {
  // Playback stops before anything is freed, as the mixer reads these chunks and bytes while a
  // channel sounds.
  Mix_HaltChannel(-1);
  for (Mix_Chunk* tail : channelTail_)
    if (tail) Mix_FreeChunk(tail);
  for (auto& [id, clip] : clips_)
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::AddClip(std::string_view id, const std::vector<float>& samples) {
  if (samples.empty()) return;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, rate_, format_, static_cast<Uint8>(channels_), rate_) < 0) {
    engine::Debug::LogWarning("sound '{}': cannot convert to the device format ({})", id, SDL_GetError());
    return;
  }
  Clip clip;
  const size_t inBytes = samples.size() * sizeof(float);
  // Conversion works in place and can need more room than the input, so the buffer is grown by
  // len_mult first and cut to the real length afterwards.
  clip.bytes.resize(inBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(clip.bytes.data(), samples.data(), inBytes);
  cvt.buf = clip.bytes.data();
  cvt.len = static_cast<int>(inBytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    engine::Debug::LogWarning("sound '{}': conversion failed ({})", id, SDL_GetError());
    return;
  }
  clip.bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  // The chunk points into clip.bytes without copying. Moving the clip into the map below keeps it
  // valid, because a moved vector hands over its buffer.
  clip.chunk = Mix_QuickLoad_RAW(clip.bytes.data(), static_cast<Uint32>(clip.bytes.size()));
  if (!clip.chunk) {
    engine::Debug::LogWarning("sound '{}': the mixer refused it ({})", id, Mix_GetError());
    return;
  }
  clip.lengthSeconds = static_cast<float>(samples.size()) / static_cast<float>(rate_);
  auto it = clips_.find(std::string(id));
  if (it != clips_.end()) {
    // Replacing a clip that may be sounding: stop its channels before its bytes go.
    for (int ch = 0; ch < kChannels; ++ch)
      if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second.chunk);
    it->second = std::move(clip);
  } else {
    clips_.emplace(std::string(id), std::move(clip));
  }
}

// A slot keeps its id after a sound ends by itself, so Mix_Playing decides whether the voice is
// still there. Unused and stopped channels hold 0, which is why 0 is turned away first.
int MixerAudioBackend::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  for (int ch = 0; ch < kChannels; ++ch)
    if (channelVoice_[static_cast<size_t>(ch)] == voice) return Mix_Playing(ch) ? ch : -1;
  return -1;
}

engine::AudioBackend::VoiceId MixerAudioBackend::Play(std::string_view clipId, float volume, bool loop,
                                                      float startSeconds) {
  auto it = clips_.find(std::string(clipId));
  if (it == clips_.end()) {
    // Once per clip: a missing sound is a content gap, not worth a line per shot.
    if (!warned_[std::string(clipId)]) {
      engine::Debug::LogWarning("sound '{}' has no synthesised clip; it stays silent", clipId);
      warned_[std::string(clipId)] = true;
    }
    return 0;
  }
  Clip& clip = it->second;
  Mix_Chunk* chunk = clip.chunk;
  Mix_Chunk* tail = nullptr;
  // A voice moved here part-way through (backend swap) resumes where it was; loops restart.
  if (!loop && startSeconds > 0.f) {
    // Whole frames are counted before turning them into bytes, so the cut falls on a frame
    // boundary: 0.5 s at 44100 Hz in 16-bit stereo is 22050 frames of 4 bytes, offset 88200.
    const size_t offset = static_cast<size_t>(startSeconds * rate_) * static_cast<size_t>(frameBytes_);
    if (offset >= clip.bytes.size()) return 0;
    tail = Mix_QuickLoad_RAW(clip.bytes.data() + offset, static_cast<Uint32>(clip.bytes.size() - offset));
    if (tail) chunk = tail;
  }
  const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) {
    if (tail) Mix_FreeChunk(tail);
    return 0;  // every channel busy: this sound is dropped
  }
  // The channel now plays the new chunk, so the tail left by an earlier voice can be freed. A null
  // tail is stored too, which keeps the freed pointer from staying behind.
  if (Mix_Chunk*& old = channelTail_[static_cast<size_t>(ch)]) Mix_FreeChunk(old);
  channelTail_[static_cast<size_t>(ch)] = tail;
  Mix_Volume(ch, Volume128(volume));
  const VoiceId id = nextVoice_++;
  // 0 means no voice, so a counter that wraps skips it.
  if (nextVoice_ == 0) nextVoice_ = 1;
  channelVoice_[static_cast<size_t>(ch)] = id;
  return id;
}

void MixerAudioBackend::Stop(VoiceId voice) {
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channelVoice_[static_cast<size_t>(ch)] = 0;
}

void MixerAudioBackend::Pause(VoiceId voice) {
  if (const int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
}

void MixerAudioBackend::Resume(VoiceId voice) {
  if (const int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, Volume128(volume));
}

std::optional<float> MixerAudioBackend::ClipLength(std::string_view clipId) const {
  auto it = clips_.find(std::string(clipId));
  if (it == clips_.end()) return std::nullopt;
  return it->second.lengthSeconds;
}

}  // namespace desktop
