// Audio sources over the recording backend: what plays, when, and when it stops.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;
using Action = RecordingAudioBackend::Action;

namespace {

// The engine and Run(seconds) come from the base fixture. Sounds are not heard but logged, so
// tests read the backend's records to see what was started, changed or stopped.
struct AudioFixture : testsupport::EngineTest {
  RecordingAudioBackend& backend() {
    // The cast is unchecked and relies on the audio system still holding the recording backend.
    return static_cast<RecordingAudioBackend&>(engine.System<AudioSystem>().backend());
  }
  // The clip's name also names the game object, which is why a log message can be expected to end
  // in "on support3_shoot".
  AudioSource* Source(const char* clip, bool loop = false) {
    auto* s = GameObject::Create(clip)->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = loop;
    return s;
  }
  // Clip lengths are static, so a length set in one test would otherwise carry over to the next.
  ~AudioFixture() override { AudioClips::Clear(); }
};

TEST_F(AudioFixture, PlaysAreRecordedWithGameTimeAndEndAtTheClipLength) {
  AudioClips::SetLength("win", 4.f);
  Run(0.5f);
  auto* s = Source("win");
  s->SetVolume(0.8f);
  s->Play();
  ASSERT_EQ(backend().records().size(), 1u);
  const auto& play = backend().records().back();
  EXPECT_EQ(play.action, Action::Play);
  EXPECT_EQ(play.clip, "win");
  EXPECT_FLOAT_EQ(play.volume, 0.8f);
  EXPECT_NEAR(play.gameTime, 0.5f, 1e-4f);
  // 3.9 s is just short of the 4 s clip; the further 0.2 s below passes its end. The natural end
  // is recorded as a Stop, just like a requested one.
  Run(3.9f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 3.9f, 1e-3f);
  Run(0.2f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(backend().records().back().action, Action::Stop);
  EXPECT_EQ(backend().records().back().clip, "win");
}

TEST_F(AudioFixture, UnknownClipsLastOneSecondAndLoopsGoOn) {
  auto* shot = Source("gun_1");
  auto* music = Source("bg", true);
  shot->Play();
  music->Play();
  // Just past the one second assumed for a clip with no length set. The shot is over, and the loop
  // has wrapped to about 0.1 s.
  Run(1.1f);
  EXPECT_FALSE(shot->isPlaying());
  EXPECT_TRUE(music->isPlaying());
  EXPECT_LT(music->time(), 1.f) << "a loop wraps round";
  EXPECT_EQ(backend().playCount("bg"), 1u) << "a loop is one voice, not a replay per lap";
}

TEST_F(AudioFixture, SoundKeepsRealTimeWhileTheGameIsFrozen) {
  // The lose screen freezes the game and still plays its sound to the end.
  auto* s = Source("lose");
  // Run still passes 1.1 s, but game time stands still. The source must end by real time, or it
  // would play on for as long as the freeze lasts.
  engine.SetTimeScale(0.f);
  s->Play();
  Run(1.1f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioFixture, PauseResumeStopAndMute) {
  auto* s = Source("bg_boss_toilet", true);
  s->Play();
  Run(0.3f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  Run(0.5f);
  // The 0.5 s spent paused is not counted, so the clip resumes from 0.3.
  EXPECT_NEAR(s->time(), 0.3f, 1e-3f);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  s->SetMute(true);
  // Muting sends the voice a volume of 0 instead of stopping it.
  EXPECT_EQ(backend().records().back().action, Action::Volume);
  EXPECT_FLOAT_EQ(backend().records().back().volume, 0.f);
  EXPECT_TRUE(s->isPlaying()) << "muted music keeps its place";
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  // Stop rewinds, where Pause keeps the position.
  EXPECT_FLOAT_EQ(s->time(), 0.f);
  s->UnPause();  // nothing to resume
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioFixture, DisablingStopsAndInactiveSourcesRefuseToPlay) {
  auto* s = Source("support3_shoot", true);
  s->Play();
  s->PlayOneShot("claim");
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  LogCapture log;
  s->Play();
  EXPECT_TRUE(log.Contains("cannot play a disabled audio source on support3_shoot"));
  // The loop and the one-shot. The refused Play is logged but must not reach the backend.
  EXPECT_EQ(backend().playCount(), 2u);
}

// The shots sound from 0 to 1 s and from 0.5 to 1.5 s. At 1.1 s only the second is left, and at
// 1.6 s neither.
TEST_F(AudioFixture, OneShotsOverlap) {
  auto* s = Source("unused");
  s->PlayOneShot("coin", 0.5f);
  Run(0.5f);
  s->PlayOneShot("coin");
  EXPECT_EQ(backend().playCount("coin"), 2u);
  EXPECT_FLOAT_EQ(backend().records().front().volume, 0.5f);
  Run(0.6f);
  EXPECT_TRUE(s->isPlaying()) << "the second shot is still sounding";
  Run(0.5f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioFixture, ANewBackendTakesOverSoundingVoices) {
  auto* music = Source("bg", true);
  music->Play();
  Run(0.4f);
  auto fresh = std::make_unique<RecordingAudioBackend>();
  // Taken before the move below empties fresh, as the audio system then owns the backend.
  RecordingAudioBackend* next = fresh.get();
  RecordingAudioBackend& old = backend();
  EXPECT_EQ(old.records().back().action, Action::Play);
  engine.System<AudioSystem>().SetBackend(std::move(fresh));
  // The voice already sounding is started again on the new backend, without a second call to Play
  // on the source.
  ASSERT_EQ(next->playCount("bg"), 1u);
  EXPECT_TRUE(music->isPlaying());
}

TEST(RecordingAudioBackend, KeepsTheNewestRecordsOldestFirstAndCountsEveryPlay) {
  // Room for three records. Five actions follow, so the first two plays are pushed out.
  RecordingAudioBackend backend(3);
  std::string clip = "gun_1";
  const auto first = backend.Play(clip, 1.f, false, 0.f);
  clip = "enemy_die";  // the record keeps its own copy of the name
  backend.Play(clip, 0.5f, false, 0.f);
  backend.Play("gun_1", 0.25f, true, 0.f);
  // Stops the first voice, whose own play record is dropped as this one comes in. The clip name
  // checked below therefore cannot depend on that record being kept.
  backend.Stop(first);
  backend.Play("claim", 1.f, false, 0.f);

  const auto& records = backend.records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records.front().clip, "gun_1");
  EXPECT_TRUE(records.front().loop);
  EXPECT_EQ(records[1].action, Action::Stop);
  EXPECT_EQ(records[1].clip, "gun_1") << "a stop names the clip of its voice";
  EXPECT_EQ(records.back().clip, "claim");
  // Walking the records must give the same order as indexing them, oldest first, even after old
  // ones were dropped.
  std::vector<std::string> order;
  for (const auto& r : records) order.emplace_back(r.clip);
  EXPECT_EQ(order, (std::vector<std::string>{"gun_1", "gun_1", "claim"}));
  // Of the two gun_1 plays, only the looping one is still among the records; its Stop does not
  // count as a play.
  EXPECT_EQ(backend.playCount("gun_1"), 1u) << "plays among the kept records";
  EXPECT_EQ(backend.playCount("enemy_die"), 0u);
  EXPECT_EQ(backend.playCount(), 4u) << "every play since the start";

  backend.ClearRecords();
  EXPECT_TRUE(backend.records().empty());
  // After clearing a full log, the next record must come first, with no trace of the old ones.
  backend.Play("coin", 1.f, false, 0.f);
  ASSERT_EQ(backend.records().size(), 1u);
  EXPECT_EQ(backend.records().front().clip, "coin");
}

}  // namespace
