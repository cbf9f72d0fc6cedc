/*
 * Turns sound descriptions into sample buffers and hands them to the mixer. LoadInto reads the
 * bank, calls Render for each sound that has a description and adds the result as a clip. Render
 * adds the voices into one buffer, each shaped by Wave and Envelope, and applies the sound's gain
 * and the clamp once at the end.
 */
#include "app/desktop/SoundSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/desktop/MixerAudioBackend.h"
#include "engine/core/Log.h"
#include "game/audio/SoundBank.h"

namespace desktop {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Noise only needs to sound like noise and be the same every start.
struct NoiseSource {
  // Must not start at zero: the shifts and xors map zero to itself, and the noise would be a
  // constant -1.
  uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.f - 1.f;
  }
};

float Wave(SynthWave wave, double phase, NoiseSource& noise) {
  const double frac = phase - std::floor(phase);
  switch (wave) {
    case SynthWave::sine:
      return static_cast<float>(std::sin(kTwoPi * frac));
    case SynthWave::square:
      return frac < 0.5 ? 1.f : -1.f;
    case SynthWave::triangle:
      // Runs from -1 up to 1 at half the period and back: frac 0.25 gives 1 - 4 * 0.25 = 0.
      return static_cast<float>(1.0 - 4.0 * std::fabs(frac - 0.5));
    case SynthWave::saw:
      return static_cast<float>(2.0 * frac - 1.0);
    case SynthWave::noise:
      return noise.Next();
  }
  return 0.f;
}

// Attack, decay to sustain, hold, and a release over the voice's last seconds.
float Envelope(const SynthVoice& v, float t, float duration) {
  float level = v.sustain;
  if (v.attack > 0.f && t < v.attack) {
    level = t / v.attack;
  } else if (v.decay > 0.f && t < v.attack + v.decay) {
    // Falls in a straight line from 1 to sustain: with sustain 0.5, the level half way through the
    // decay is 0.75.
    level = 1.f - (1.f - v.sustain) * (t - v.attack) / v.decay;
  }
  // Multiplies the level instead of replacing it, so a release that overlaps the attack or decay
  // of a short voice still fades to zero.
  if (v.release > 0.f) level *= std::clamp((duration - t) / v.release, 0.f, 1.f);
  return level;
}

}  // namespace

std::vector<float> SoundSynthesizer::Render(const SoundSynth& sound, int sampleRate) {
  std::vector<float> out;
  // Written as a negated test so that a NaN length is turned away too.
  if (!(sound.length > 0.f) || sampleRate <= 0) return out;
  // Lengths are decimal seconds in float: 0.1 s at 8 kHz is 800 samples, not 801.
  out.assign(static_cast<size_t>(std::ceil(static_cast<double>(sound.length) * sampleRate - 1e-3)), 0.f);
  uint32_t seed = 0x2545F491u;
  for (const SynthVoice& v : sound.voices) {
    // A voice without its own duration lasts to the end of the sound, and is skipped if it would
    // start at or after that end.
    const float duration = v.duration > 0.f ? v.duration : sound.length - v.start;
    if (!(duration > 0.f)) continue;
    const size_t first = static_cast<size_t>(std::max(0.0, static_cast<double>(v.start) * sampleRate));
    const size_t count = static_cast<size_t>(static_cast<double>(duration) * sampleRate);
    // Each rendered voice moves the seed on, so two noise voices in one sound differ while
    // repeated renders stay identical.
    NoiseSource noise{seed += 0x9E3779B9u};
    const double f0 = std::max(1.f, v.frequency);
    const double f1 = std::max(1.f, v.frequencyEnd > 0.f ? v.frequencyEnd : v.frequency);
    // Exponential sweep: the pitch moves by equal musical steps over the voice.
    const double step = std::pow(f1 / f0, 1.0 / (static_cast<double>(duration) * sampleRate));
    double f = f0;
    double phase = 0.0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
      const float t = static_cast<float>(static_cast<double>(i) / sampleRate);
      out[first + i] += Wave(v.wave, phase, noise) * Envelope(v, t, duration) * v.gain;
      // The phase is summed sample by sample, so the wave stays continuous while the frequency
      // moves.
      phase += f / sampleRate;
      f *= step;
    }
  }
  for (float& s : out) s = std::clamp(s * sound.gain, -1.f, 1.f);
  return out;
}

int SoundSynthesizer::LoadInto(const std::filesystem::path& contentDir, MixerAudioBackend& backend) {
  ContentIssues issues;
  const SoundBank bank = SoundBank::Load(contentDir, issues);
  for (const ContentIssue& issue : issues) engine::Debug::LogWarning("sounds: {}", issue.ToString());
  int added = 0;
  for (size_t i = 0; i < SoundBank::kSoundCount; ++i) {
    const Sound sound = static_cast<Sound>(i);
    const SoundSynth* synth = bank.Find(sound);
    if (!synth) continue;
    std::vector<float> samples = Render(*synth, backend.sampleRate());
    if (samples.empty()) continue;
    backend.AddClip(SoundBank::ClipId(sound), samples);
    ++added;
  }
  bank.RegisterClipLengths();
  engine::Debug::Log("audio: {} sounds synthesised at {} Hz", added, backend.sampleRate());
  return added;
}

}  // namespace desktop
