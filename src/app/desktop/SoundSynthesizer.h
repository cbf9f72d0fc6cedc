#pragma once
// Makes the game's sounds: reads the sound descriptions through the game's SoundBank
// (content/sounds.json) and renders each one, voice by voice, into samples for the mixer. Owns
// nothing after it ran; problems in the file are logged with file, member and reason, and the
// sounds that read well still play.

#include <filesystem>
#include <vector>

struct SoundSynth;

namespace desktop {

class MixerAudioBackend;

class SoundSynthesizer {
 public:
  // Mono samples in -1..1 at `sampleRate` for one sound; empty for a sound of no length.
  static std::vector<float> Render(const SoundSynth& sound, int sampleRate);
  // Loads sounds.json from `contentDir` and adds a clip per sound to the backend. Returns how
  // many clips were added.
  static int LoadInto(const std::filesystem::path& contentDir, MixerAudioBackend& backend);
};

}  // namespace desktop
