// Sound on the desktop: synthesis of the designer's descriptions into samples, and the mixer
// backend's voices (on SDL's silent "dummy" device, so no speaker is needed).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/desktop/MixerAudioBackend.h"
#include "app/desktop/SoundSynthesizer.h"
#include "engine/core/Log.h"
#include "game/audio/SoundBank.h"

namespace desktop {
namespace {

constexpr int kRate = 8000;

int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i)
    if ((s[i - 1] < 0.f) != (s[i] < 0.f)) ++n;
  return n;
}

SoundSynth Tone(SynthWave wave, float frequency, float length) {
  SoundSynth sound;
  sound.length = length;
  SynthVoice v;
  v.wave = wave;
  v.frequency = v.frequencyEnd = frequency;
  v.attack = 0.f;
  v.release = 0.f;
  sound.voices.push_back(v);
  return sound;
}

TEST(DesktopSound, ToneHasItsLengthAndPitch) {
  for (SynthWave wave : {SynthWave::sine, SynthWave::square, SynthWave::triangle, SynthWave::saw}) {
    auto samples = SoundSynthesizer::Render(Tone(wave, 100.f, 0.5f), kRate);
    ASSERT_EQ(samples.size(), 4000u);
    // 100 Hz for half a second: 50 periods, two sign changes each.
    EXPECT_NEAR(ZeroCrossings(samples, 0, samples.size()), 100, 2) << static_cast<int>(wave);
  }
}

TEST(DesktopSound, SweepEnvelopeStartAndGainShapeTheVoice) {
  SoundSynth sound = Tone(SynthWave::sine, 100.f, 1.f);
  SynthVoice& v = sound.voices[0];
  v.frequencyEnd = 400.f;
  v.start = 0.5f;
  v.duration = 0.5f;
  v.release = 0.1f;
  v.gain = 2.f;  // louder than full scale: clipped, never wrapped
  auto s = SoundSynthesizer::Render(sound, kRate);
  ASSERT_EQ(s.size(), 8000u);
  for (size_t i = 0; i < 4000; ++i) ASSERT_EQ(s[i], 0.f) << "before the voice starts, sample " << i;
  for (float x : s) ASSERT_LE(std::fabs(x), 1.f);
  // The pitch rises: the voice's last quarter crosses zero more often than its first.
  EXPECT_GT(ZeroCrossings(s, 7000, 8000), ZeroCrossings(s, 4000, 5000) * 2);
  EXPECT_NEAR(s.back(), 0.f, 0.01f);  // released to silence at its end
}

TEST(DesktopSound, NoiseIsTheSameEveryStartAndEmptySoundsGiveNothing) {
  SoundSynth noise = Tone(SynthWave::noise, 0.f, 0.1f);
  EXPECT_EQ(SoundSynthesizer::Render(noise, kRate), SoundSynthesizer::Render(noise, kRate));
  SoundSynth empty;
  EXPECT_TRUE(SoundSynthesizer::Render(empty, kRate).empty());
  SoundSynth overlong = Tone(SynthWave::sine, 200.f, 0.1f);
  overlong.voices[0].duration = 5.f;  // longer than the sound: cut at the sound's end
  EXPECT_EQ(SoundSynthesizer::Render(overlong, kRate).size(), 800u);
}

class DesktopMixer : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    backend_ = MixerAudioBackend::Open(error);
    if (!backend_) GTEST_SKIP() << error;
  }
  std::unique_ptr<MixerAudioBackend> backend_;
};

TEST_F(DesktopMixer, VoicesStopOnlyThemselvesAndUnknownClipsAreSilent) {
  backend_->AddClip("beep", SoundSynthesizer::Render(Tone(SynthWave::sine, 440.f, 2.f), backend_->sampleRate()));
  ASSERT_TRUE(backend_->HasClip("beep"));
  EXPECT_NEAR(*backend_->ClipLength("beep"), 2.f, 1e-3);
  EXPECT_FALSE(backend_->ClipLength("missing").has_value());

  auto a = backend_->Play("beep", 1.f, false, 0.f);
  auto b = backend_->Play("beep", 0.5f, true, 0.f);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(backend_->IsPlaying(a));
  backend_->Stop(a);
  EXPECT_FALSE(backend_->IsPlaying(a));
  // A stopped voice's channel is reused by the next sound; stopping the old id again must not
  // silence the newcomer.
  auto c = backend_->Play("beep", 1.f, false, 1.5f);
  ASSERT_NE(c, 0u);
  backend_->Stop(a);
  EXPECT_TRUE(backend_->IsPlaying(c));
  EXPECT_TRUE(backend_->IsPlaying(b));
  backend_->Stop(b);
  EXPECT_TRUE(backend_->IsPlaying(c));

  engine::LogCapture log;
  EXPECT_EQ(backend_->Play("missing", 1.f, false, 0.f), 0u);
  EXPECT_EQ(backend_->Play("missing", 1.f, false, 0.f), 0u);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);      // once per clip, not per shot
  EXPECT_EQ(backend_->Play("beep", 1.f, false, 3.f), 0u);  // starting past its end plays nothing
}

TEST_F(DesktopMixer, ShippedSoundsAllSynthesise) {
  engine::LogCapture log;
  const int added = SoundSynthesizer::LoadInto(RW_CONTENT_DIR, *backend_);
  EXPECT_EQ(added, backend_->clipCount());
  EXPECT_GT(added, 10);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
  EXPECT_TRUE(backend_->HasClip(SoundBank::ClipId(Sound::bg)));
}

}  // namespace
}  // namespace desktop
