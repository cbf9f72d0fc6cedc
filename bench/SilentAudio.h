#pragma once
// An audio device that plays nothing, as a muted desktop mixer would. The headless recorder
// keeps a log of every sound for tests, which is not what a frame of play costs.

#include <optional>
#include <string_view>

#include "engine/audio/AudioBackend.h"

namespace bench {

class SilentAudio : public engine::AudioBackend {
 public:
  VoiceId Play(std::string_view, float, bool, float) override { return ++next_; }
  void Stop(VoiceId) override {}
  void Pause(VoiceId) override {}
  void Resume(VoiceId) override {}
  void SetVolume(VoiceId, float) override {}
  std::optional<float> ClipLength(std::string_view) const override { return 0.3f; }

 private:
  VoiceId next_ = 0;
};

}  // namespace bench
