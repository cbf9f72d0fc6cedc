#pragma once
// The pooled one-shot sound player the sound manager spawns from the pool "Others": plays one
// clip once and returns itself to its pool when the clip has ended. Reads no content.

#include <cstddef>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
}

class SoundOneShot : public engine::Behaviour {
 public:
  static constexpr std::string_view kTemplate = "SoundOneShot";
  static constexpr std::string_view kPool = "Others";
  // Longer than any clip name of the game's sounds.
  static constexpr size_t kClipNameRoom = 32;

  // Registers the template (an object with an AudioSource and this behaviour) once per process.
  static void RegisterTemplate();

  void Play(std::string_view clip, float volume);

  void Awake() override;
  void LateUpdate() override;

 private:
  engine::AudioSource* source_ = nullptr;
};
