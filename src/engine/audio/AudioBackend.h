#pragma once
// What makes sound: the engine hands it voices (one clip played at a volume, looping or not)
// and tells it to stop, pause, resume or change the volume of each. How a clip id becomes sound
// is the backend's business (the desktop synthesises or mixes; headless records). A backend may
// also know how long a clip lasts; the engine uses that to end non-looping voices itself, so the
// run is the same whatever the backend.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

class AudioBackend {
 public:
  using VoiceId = uint32_t;  // 0 never names a voice

  virtual ~AudioBackend() = default;

  // Starts `clip` `startSeconds` into it. Returns 0 when the clip cannot be played.
  virtual VoiceId Play(std::string_view clip, float volume, bool loop, float startSeconds) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Length of a clip in seconds when the backend knows it.
  virtual std::optional<float> ClipLength(std::string_view /*clip*/) const { return std::nullopt; }
};

}  // namespace engine
