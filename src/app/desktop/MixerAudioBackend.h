#pragma once
// The desktop's AudioBackend: plays clips through SDL_mixer. Owns the audio device and one
// buffer per clip (synthesised at start, in the device's own format), and maps the engine's
// voices onto mixer channels. Hears nothing and posts nothing; the engine's AudioSystem drives it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace desktop {

class MixerAudioBackend : public engine::AudioBackend {
 public:
  // Opens the default output device. Null, with the reason in `error`, when there is none.
  static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
  ~MixerAudioBackend() override;

  int sampleRate() const { return rate_; }
  // Adds (or replaces) a clip from mono samples in -1..1 at sampleRate().
  void AddClip(std::string_view id, const std::vector<float>& samples);
  bool HasClip(std::string_view id) const { return clips_.count(std::string(id)) != 0; }
  int clipCount() const { return static_cast<int>(clips_.size()); }

  VoiceId Play(std::string_view clip, float volume, bool loop, float startSeconds) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  std::optional<float> ClipLength(std::string_view clip) const override;
  // The voice is still sounding (paused counts).
  bool IsPlaying(VoiceId voice) const { return ChannelOf(voice) >= 0; }

 private:
  struct Clip {
    std::vector<unsigned char> bytes;  // device format
    Mix_Chunk* chunk = nullptr;
    float lengthSeconds = 0.f;
  };
  MixerAudioBackend(int rate, unsigned short format, int channels);
  int ChannelOf(VoiceId voice) const;

  int rate_;
  unsigned short format_;
  int channels_;
  int frameBytes_;
  std::unordered_map<std::string, Clip> clips_;
  std::vector<VoiceId> channelVoice_;  // voice playing on each mixer channel, 0 when none
  // Chunks made for voices that start part-way into a clip; freed when their channel is reused.
  std::vector<Mix_Chunk*> channelTail_;
  VoiceId nextVoice_ = 1;
  std::unordered_map<std::string, bool> warned_;
};

}  // namespace desktop
