// The sound manager over the recording audio backend: the effect throttle, the music tracks and
// the switches, one-shot players, button sounds and vibration.

#include <gtest/gtest.h>

#include <filesystem>

#include "GameTest.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/ui/UIButton.h"
#include "game/audio/AudioAsset.h"
#include "game/audio/ButtonSound.h"
#include "game/audio/DestroyObj.h"
#include "game/audio/SoundsManager.h"
#include "sdk/Haptics.h"

namespace {

using engine::PlayerPrefs;
using engine::RecordingAudioBackend;

class SoundsManagerTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    file = testsupport::UniquePath("sounds_manager_prefs", ".sqlite");
    PlayerPrefs::Close();
    std::filesystem::remove(file);
    ASSERT_TRUE(PlayerPrefs::Open(file));
    AudioAsset::Reset();
    SoundsManager::Reset();
    ContentIssues issues;
    ASSERT_TRUE(AudioAsset::Instance()->LoadContent(RW_CONTENT_DIR, issues));
    sounds = SoundsManager::Instance();
  }
  void TearDown() override {
    AudioAsset::Reset();
    SoundsManager::Reset();
    PlayerPrefs::Close();
    std::filesystem::remove(file);
  }
  std::filesystem::path file;

  RecordingAudioBackend& backend() {
    return static_cast<RecordingAudioBackend&>(engine.System<engine::AudioSystem>().backend());
  }
  // The latest request of `action` for a voice playing `clip`, or null.
  const RecordingAudioBackend::Record* Last(RecordingAudioBackend::Action action, std::string_view clip) {
    const RecordingAudioBackend::Record* found = nullptr;
    for (const auto& r : backend().records())
      if (r.action == action && r.clip == clip) found = &r;
    return found;
  }

  SoundsManager* sounds = nullptr;
};

TEST_F(SoundsManagerTest, AtMostOneEffectStartsPerTenthOfASecond) {
  ASSERT_FALSE(PlayerPrefs::HasKey("isSound"));  // a missing switch reads as on
  sounds->PlaySound(Sound::gun_1);
  sounds->PlaySound(Sound::enemy_die);  // same frame: dropped, not queued
  engine.Tick(0.02f);
  sounds->PlaySound(Sound::enemy_die);  // 0.02 s later: still dropped
  EXPECT_EQ(backend().playCount("gun_1"), 1u);
  EXPECT_EQ(backend().playCount("enemy_die"), 0u);

  Run(0.1f);
  sounds->PlaySound(Sound::enemy_die, 0.5f);
  EXPECT_EQ(backend().playCount("enemy_die"), 1u);
  EXPECT_FLOAT_EQ(Last(RecordingAudioBackend::Action::Play, "enemy_die")->volume, 0.5f);

  // The throttle counts real time: a paused game does not hold it shut.
  engine.SetTimeScale(0.f);
  Run(0.12f);
  sounds->PlaySound(Sound::claim);
  EXPECT_EQ(backend().playCount("claim"), 1u);
}

TEST_F(SoundsManagerTest, EffectsFollowTheSoundSwitchAndSkipMissingClips) {
  sounds->OffSound();
  EXPECT_EQ(PlayerPrefs::GetInt("isSound", -1), 0);
  sounds->PlaySound(Sound::gun_1);
  EXPECT_EQ(backend().totalPlays(), 0u);
  sounds->OnSound();
  EXPECT_EQ(PlayerPrefs::GetInt("isSound", -1), 1);

  AudioAsset::Instance()->soundAudioClipArr.clear();
  engine::LogCapture log;
  sounds->PlaySound(Sound::gun_2);
  EXPECT_TRUE(log.Contains("Sound gun_2 not found"));
  EXPECT_EQ(backend().totalPlays(), 0u);

  // "none" is silence on purpose: no error, and the throttle stays open.
  Run(0.12f);
  engine::LogCapture quiet;
  sounds->PlaySound(Sound::none);
  EXPECT_EQ(quiet.count(engine::LogLevel::Error), 0);
  EXPECT_TRUE(sounds->canPlay);
}

TEST_F(SoundsManagerTest, OneShotPlayersGoBackToTheirPoolWhenTheClipEnds) {
  sounds->PlaySound(Sound::nuke_boom);  // 1.6 s long in the sound descriptions
  engine::SpawnPool& pool = engine::Pools::Get("Others");
  EXPECT_EQ(pool.spawnedCount(), 1);
  Run(1.5f);
  EXPECT_EQ(pool.spawnedCount(), 1);
  Run(0.2f);
  EXPECT_EQ(pool.spawnedCount(), 0);
  sounds->PlaySound(Sound::button);
  EXPECT_EQ(pool.spawnedCount(), 1);
  EXPECT_EQ(pool.freeCount("SoundOneShot"), 0);  // the same player was reused
}

TEST_F(SoundsManagerTest, SwitchingTheManagerOffMidThrottleDoesNotSilenceItForGood) {
  sounds->PlaySound(Sound::gun_1);
  sounds->gameObject()->SetActive(false);
  Run(0.2f);
  sounds->gameObject()->SetActive(true);
  sounds->PlaySound(Sound::gun_2);
  EXPECT_EQ(backend().playCount("gun_2"), 1u);
}

TEST_F(SoundsManagerTest, MusicSwitchStopsAndResumesTheLevelMusic) {
  sounds->PlaySoundBg();
  ASSERT_TRUE(sounds->bgmSource);
  EXPECT_TRUE(sounds->bgmSource->isPlaying());
  EXPECT_TRUE(Last(RecordingAudioBackend::Action::Play, "bg")->loop);
  EXPECT_FLOAT_EQ(sounds->bgmSource->volume(), 0.2f);

  sounds->OffBgm();
  EXPECT_FALSE(sounds->bgmSource->isPlaying());
  EXPECT_EQ(PlayerPrefs::GetInt("isBgm", -1), 0);
  EXPECT_TRUE(sounds->isRunningBgmBg);  // the level still wants its music

  sounds->OnBgm();
  EXPECT_TRUE(sounds->bgmSource->isPlaying());
  EXPECT_EQ(backend().playCount("bg"), 2u);
  EXPECT_EQ(backend().playCount("bg_station"), 0u);
}

TEST_F(SoundsManagerTest, MusicSwitchResumesWhicheverTrackIsRunning) {
  // On the home screen (station/menu music) the switch brings the menu music back.
  sounds->PlaySoundMenuBg();
  sounds->OffBgm();
  sounds->OnBgm();
  EXPECT_TRUE(sounds->bgmMenuSource->isPlaying());
  EXPECT_EQ(backend().playCount("bg"), 0u);

  // Music off when the level starts: turning it on later starts the level track.
  sounds->StopMenuBgm();
  sounds->OffBgm();
  sounds->PlaySoundBg(0.2f, Sound::bgm_mode2);
  EXPECT_FALSE(sounds->bgmSource);
  sounds->OnBgm();
  ASSERT_TRUE(sounds->bgmSource);
  EXPECT_TRUE(sounds->bgmSource->isPlaying());
  EXPECT_EQ(backend().playCount("bgm_mode2"), 1u);
  EXPECT_FALSE(sounds->bgmMenuSource->isPlaying());
}

TEST_F(SoundsManagerTest, SoundSwitchPausesAndResumesTheBossMusicAndFlame) {
  sounds->PlaySoundBossBgm();
  sounds->PlaySoundFlame();
  ASSERT_TRUE(sounds->bgm_boss && sounds->flame);
  sounds->OffSound();
  EXPECT_TRUE(sounds->bgm_boss->isPaused());
  EXPECT_TRUE(sounds->flame->isPaused());
  EXPECT_TRUE(sounds->soundBGMBossRunning);
  sounds->OnSound();
  EXPECT_TRUE(sounds->bgm_boss->isPlaying());
  EXPECT_TRUE(sounds->flame->isPlaying());
  EXPECT_EQ(backend().playCount("bg_boss_toilet"), 1u);  // resumed, not restarted

  // A boss that arrives while sound is off gets its music once sound is back on.
  sounds->StopSoundBossBgm();
  sounds->OffSound();
  sounds->PlaySoundBossBgm();
  EXPECT_FALSE(sounds->bgm_boss->isPlaying());
  sounds->OnSound();
  EXPECT_TRUE(sounds->bgm_boss->isPlaying());
  sounds->StopFlame();
  EXPECT_FALSE(sounds->flame->isPlaying());
  EXPECT_FALSE(sounds->isFlameRun);
}

TEST_F(SoundsManagerTest, ButtonClicksPlayTheirSoundAndTapTheVibrator) {
  engine::GameObject* go = engine::GameObject::Create("PlayButton");
  auto* button = go->AddComponent<engine::UIButton>();
  auto* click = go->AddComponent<ButtonSound>();
  click->clickType = Sound::button2;
  auto& haptics = engine.System<sdk::Haptics>();

  EXPECT_TRUE(button->Click());
  EXPECT_EQ(backend().playCount("button2"), 1u);
  EXPECT_EQ(haptics.pulseCount(), 1);
  EXPECT_EQ(haptics.recentPulses().back(), 20);

  sounds->TurnHapticsOff();
  Run(0.12f);
  button->Click();
  EXPECT_EQ(backend().playCount("button2"), 2u);
  EXPECT_EQ(haptics.pulseCount(), 1);

  go->SetActive(false);
  go->SetActive(true);
  Run(0.12f);
  button->Click();  // re-attached when shown again, once
  EXPECT_EQ(backend().playCount("button2"), 3u);

  engine::LogCapture log;
  engine::GameObject::Create("Label")->AddComponent<ButtonSound>();
  EXPECT_TRUE(log.Contains("Label Is Not Buton !"));
}

TEST_F(SoundsManagerTest, DestroyObjRemovesItsObjectAfterItsLifetimeInRealTime) {
  engine::GameObject* go = engine::GameObject::Create("Puff");
  go->AddComponent<DestroyObj>()->lifeTime = 0.5f;
  engine::Ref<engine::GameObject> ref = go;
  engine.SetTimeScale(0.f);
  Run(0.4f);
  EXPECT_TRUE(ref);
  Run(0.2f);
  EXPECT_FALSE(ref);
}

}  // namespace
