#pragma once
// How each Sound is made: content/sounds.json describes every sound as a few oscillators with
// envelopes, since the game ships no audio files. The desktop audio backend synthesises clips
// from it; both front ends take the clip lengths from it, so one-shots end at the same time with
// or without a speaker. A sound's clip id is its enumerator's name ("gun_1").
//
// File format: {"sounds": {"<Sound name>": {sound}, ...}} where a sound is
//   "length"  seconds, > 0 (for a loop: one period)       required
//   "loop"    true for music and other looping tracks     default false
//   "gain"    0..1, scales the mix of the voices           default 1
//   "voices"  1 to 16 voice objects                        required
// and a voice is
//   "wave"          "sine", "square", "triangle", "saw" or "noise"        required
//   "frequency"     Hz, 20..20000 (noise: ignored, may be left out)      required for tones
//   "frequencyEnd"  Hz, the pitch reached at the voice's end (an exponential sweep); default = frequency
//   "start"         seconds into the sound; default 0
//   "duration"      seconds; default until the sound's end; start + duration must fit in length
//   "gain"          0..1; default 1
//   "attack", "decay", "release"  seconds; defaults 0.005, 0, 0.02
//   "sustain"       level 0..1 held after the decay until the release; default 1
// The envelope rises linearly over attack, falls to sustain over decay, holds, and falls to 0 over
// the last `release` seconds of the voice. The sound is the sum of its voices times its gain.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/audio/Sound.h"
#include "game/data/ContentIssue.h"

enum class SynthWave { sine, square, triangle, saw, noise };

struct SynthVoice {
  SynthWave wave = SynthWave::sine;
  float frequency = 440.f;
  float frequencyEnd = 440.f;
  float start = 0.f;
  float duration = 0.f;
  float gain = 1.f;
  float attack = 0.005f;
  float decay = 0.f;
  float sustain = 1.f;
  float release = 0.02f;
};

struct SoundSynth {
  float length = 0.f;
  bool loop = false;
  float gain = 1.f;
  std::vector<SynthVoice> voices;
};

class SoundBank {
 public:
  static constexpr std::string_view kFile = "sounds.json";
  static constexpr size_t kSoundCount = EnumNames<Sound>::names.size();

  // Problems are appended to `issues` naming `fileName`; the sounds that read well are kept.
  static SoundBank Parse(std::string_view text, std::string_view fileName, ContentIssues& issues);
  // Reads sounds.json under `contentDir`.
  static SoundBank Load(const std::filesystem::path& contentDir, ContentIssues& issues);

  const SoundSynth* Find(Sound sound) const;
  size_t size() const;
  static std::string ClipId(Sound sound);

  // Tells the engine how long each non-looping clip lasts.
  void RegisterClipLengths() const;

 private:
  std::array<std::optional<SoundSynth>, kSoundCount> sounds_;
};
