#pragma once
// Clip lengths by clip id, from designer data. A clip's length decides when a non-looping voice
// ends: this table first, then what the backend reports, else one second.

#include <string_view>

namespace engine {

class AudioBackend;

class AudioClips {
 public:
  static constexpr float kDefaultLengthSeconds = 1.f;

  // Non-positive or non-finite lengths are ignored, so a bad entry cannot make a sound endless.
  static void SetLength(std::string_view clip, float seconds);
  static float Length(std::string_view clip, const AudioBackend* backend = nullptr);
  static void Clear();
};

}  // namespace engine
