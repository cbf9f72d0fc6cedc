#pragma once
// Plays the game's sound effects (at most one new effect per 0.1 s, dropping the rest), the
// level, station/menu and gold-mode music, the boss music and the flamethrower loop, and the
// haptic tap; keeps the player's three switches in the settings store ("isSound", "isBgm",
// "isVibration"; a missing key reads as on). Clips come from AudioAsset; one-shots are pooled
// players from "Others". Posts and hears no events.

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "game/audio/Sound.h"
#include "game/util/Singleton.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

class SoundsManager : public Singleton<SoundsManager> {
 public:
  std::string soundTemplate{"SoundOneShot"};
  engine::Ref<engine::AudioSource> bgmSource;
  engine::Ref<engine::AudioSource> bgmMenuSource;
  engine::Ref<engine::GameObject> soundMenuBgmGamObject;
  engine::Ref<engine::GameObject> soundBgGamObject;
  engine::Ref<engine::AudioSource> flame;
  engine::Ref<engine::GameObject> flameGamObject;
  engine::Ref<engine::AudioSource> bgm_boss;
  engine::Ref<engine::GameObject> soundBossBGMGamObject;
  bool isFlameRun = false;
  bool soundBGMBossRunning = false;
  float delaySound = 0.1f;  // seconds of real time between two effects
  bool canPlay = true;
  bool isRunningBgmBg = false;  // a music track (level or station/menu) counts as running
  bool isVibration = false;

  static bool IsSound();
  static void SetIsSound(bool on);
  static bool IsBgm();
  static void SetIsBgm(bool on);
  static bool IsVibration();
  static void SetIsVibration(bool on);

  void PlaySound(Sound sound, float volume = 1.f, float lifeTime = 1.f);
  void PlaySoundBg(float volume = 0.2f, Sound sound = Sound::bg);
  void StopBgm();
  void PlaySoundMenuBg(float volume = 0.5f);
  void StopMenuBgm();
  void PlaySoundBossBgm(float volume = 1.f);
  void StopSoundBossBgm();
  void PlaySoundFlame(float volume = 1.f);
  void StopFlame();

  void OnSound();
  void OffSound();
  void OnBgm();
  void OffBgm();
  void TurnHapticsOn();
  void TurnHapticsOff();
  void MediumVibration();

  // The clip id of `sound`; empty, with "Sound <name> not found" logged, when the table has none.
  std::string_view GetAudioClip(Sound sound) const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  enum class MusicTrack { None, Level, Menu };

  // A looping player on a new root object named `name`.
  engine::AudioSource* MakeLoop(const char* name, Sound sound, engine::Ref<engine::GameObject>& holder);
  static void Resume(engine::AudioSource* source);

  // Which track set isRunningBgmBg, so that turning music back on resumes that one.
  MusicTrack runningTrack_ = MusicTrack::None;
  Sound bgmSound_ = Sound::bg;        // the level track last asked for
  Sound bgmSourceSound_ = Sound::bg;  // the track bgmSource plays
  float bgmVolume_ = 0.2f;
  float bossVolume_ = 1.f;
  float flameVolume_ = 1.f;
  float canPlayAgainAt_ = 0.f;  // unscaled time at which the throttle opens
};
