/*
 * Loops are kept as requests: a Play method notes that its track is wanted, and starts the player
 * only if the player's switch is on. The On and Off methods change the switch and then use those
 * notes to start, resume or silence the right loops. Level and menu music share one running flag,
 * so one must be stopped before the other can start; boss music and flame have a flag each and
 * follow the sound switch. One-shots are not remembered: when sound is off or the throttle is
 * closed, they are dropped.
 */
#include "game/audio/SoundsManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Time.h"
#include "game/audio/AudioAsset.h"
#include "game/audio/SoundOneShot.h"
#include "game/audio/Vibration.h"
#include "game/data/SettingsKeys.h"

bool SoundsManager::IsSound() { return SettingsKeys::isSound.IsOn(); }
void SoundsManager::SetIsSound(bool on) { SettingsKeys::isSound.Set(on); }
bool SoundsManager::IsBgm() { return SettingsKeys::isBgm.IsOn(); }
void SoundsManager::SetIsBgm(bool on) { SettingsKeys::isBgm.Set(on); }
bool SoundsManager::IsVibration() { return SettingsKeys::isVibration.IsOn(); }
void SoundsManager::SetIsVibration(bool on) { SettingsKeys::isVibration.Set(on); }

// Spawning a one-shot needs the template, so it is registered before the first PlaySound; later
// managers find it there and change nothing.
void SoundsManager::Awake() { SoundOneShot::RegisterTemplate(); }

void SoundsManager::OnEnable() {
  // Effects must not stay silent for good because the manager was switched off mid-throttle.
  canPlay = true;
}

void SoundsManager::Update() {
  // The throttle runs on real time and is checked each frame, so effects allocate nothing.
  if (!canPlay && engine::Time::unscaledTime() >= canPlayAgainAt_) canPlay = true;
}

std::string_view SoundsManager::GetAudioClip(Sound sound) const {
  if (AudioAsset* asset = AudioAsset::Instance()) {
    // The first match wins if the table lists a sound twice. A missing asset ends in the same log
    // line and empty result as a missing entry.
    for (const SoundAudioClip& pair : asset->soundAudioClipArr)
      if (pair.sound == sound) return pair.audioClip;
  }
  engine::Debug::LogError("Sound {} not found", EnumName(sound));
  return {};
}

void SoundsManager::PlaySound(Sound sound, float volume, float /*lifeTime*/) {
  // `none` is the designers' way of saying "no sound" (a silent projectile impact).
  if (sound == Sound::none) return;
  if (!IsSound() || !canPlay) return;
  // The throttle closes before the clip is looked up, so a sound without a clip uses up its turn
  // as well. With delaySound 0.1, an effect at 5.0 s drops the others until the first Update at or
  // after 5.1 s.
  canPlay = false;
  canPlayAgainAt_ = engine::Time::unscaledTime() + delaySound;
  std::string_view clip = GetAudioClip(sound);
  if (clip.empty()) return;
  const engine::Transform* here = transform();
  engine::GameObject* player =
      engine::Pools::Get(SoundOneShot::kPool).Spawn(soundTemplate, here->position(), here->rotation());
  if (!player) return;
  if (auto* oneShot = player->GetComponent<SoundOneShot>()) oneShot->Play(clip, volume);
}

engine::AudioSource* SoundsManager::MakeLoop(const char* name, Sound sound, engine::Ref<engine::GameObject>& holder) {
  engine::GameObject* go = engine::GameObject::Create(name);
  holder = go;
  auto* source = go->AddComponent<engine::AudioSource>();
  source->clip.assign(GetAudioClip(sound));
  source->loop = true;
  return source;
}

void SoundsManager::Resume(engine::AudioSource* source) {
  if (!source) return;
  // Paused is tested first so that a paused loop goes on from where it was. A loop that was never
  // started, or was stopped, is neither paused nor playing and starts from the top.
  if (source->isPaused()) {
    source->UnPause();
  } else if (!source->isPlaying()) {
    source->Play();
  }
}

void SoundsManager::PlaySoundBg(float volume, Sound sound) {
  // Remembered even when nothing starts below, so OnBgm can bring up the track last asked for.
  bgmSound_ = sound;
  bgmVolume_ = volume;
  if (IsBgm() && !isRunningBgmBg) {
    isRunningBgmBg = true;
    runningTrack_ = MusicTrack::Level;
    // The player is kept from one start to the next (resuming after a station stop makes
    // nothing); only a different track changes its clip. Play starts it from the top.
    if (!bgmSource) {
      bgmSource = MakeLoop("SoundBg", sound, soundBgGamObject);
    } else if (bgmSourceSound_ != sound) {
      bgmSource->clip.assign(GetAudioClip(sound));
    }
    bgmSourceSound_ = sound;
    bgmSource->SetVolume(volume);
    bgmSource->Play();
    return;
  }
  // Reached with music off or a track already running. With music off the level track is marked as
  // wanted and OnBgm starts it later; a track already running keeps its mark, so a menu track
  // stays the one to resume.
  if (!isRunningBgmBg) runningTrack_ = MusicTrack::Level;
  isRunningBgmBg = true;
}

void SoundsManager::StopBgm() {
  isRunningBgmBg = false;
  runningTrack_ = MusicTrack::None;
  if (bgmSource) bgmSource->Stop();
}

void SoundsManager::PlaySoundMenuBg(float volume) {
  if (IsBgm() && !isRunningBgmBg) {
    isRunningBgmBg = true;
    runningTrack_ = MusicTrack::Menu;
    if (!bgmMenuSource) bgmMenuSource = MakeLoop("SoundMenuBg", Sound::bg_station, soundMenuBgmGamObject);
    bgmMenuSource->SetVolume(volume);
    bgmMenuSource->Play();
    return;
  }
  if (!isRunningBgmBg) runningTrack_ = MusicTrack::Menu;
  isRunningBgmBg = true;
}

void SoundsManager::StopMenuBgm() {
  isRunningBgmBg = false;
  runningTrack_ = MusicTrack::None;
  if (bgmMenuSource) bgmMenuSource->Stop();
}

void SoundsManager::PlaySoundBossBgm(float volume) {
  // Set before the switch is checked, so a boss loop asked for in silence starts as soon as
  // OnSound runs.
  soundBGMBossRunning = true;
  bossVolume_ = volume;
  if (!IsSound()) return;
  if (!bgm_boss) bgm_boss = MakeLoop("SoundBossBGM", Sound::bg_boss_toilet, soundBossBGMGamObject);
  bgm_boss->SetVolume(volume);
  bgm_boss->Play();
}

void SoundsManager::StopSoundBossBgm() {
  soundBGMBossRunning = false;
  if (bgm_boss) bgm_boss->Stop();
}

void SoundsManager::PlaySoundFlame(float volume) {
  isFlameRun = true;
  flameVolume_ = volume;
  if (!IsSound()) return;
  if (!flame) flame = MakeLoop("Sound Flame", Sound::support3_shoot, flameGamObject);
  flame->SetVolume(volume);
  flame->Play();
}

void SoundsManager::StopFlame() {
  isFlameRun = false;
  if (flame) flame->Stop();
}

void SoundsManager::OnSound() {
  // The switch goes on first, since PlaySoundBossBgm and PlaySoundFlame read it and would return
  // without playing.
  SetIsSound(true);
  // A loop asked for while sound was off has no player yet: start it now.
  if (soundBGMBossRunning) {
    if (bgm_boss)
      Resume(bgm_boss.Get());
    else
      PlaySoundBossBgm(bossVolume_);
  }
  if (isFlameRun) {
    if (flame)
      Resume(flame.Get());
    else
      PlaySoundFlame(flameVolume_);
  }
}

void SoundsManager::OffSound() {
  SetIsSound(false);
  // Paused rather than stopped, and the wanted flags stay set, so OnSound continues each loop in
  // place.
  if (bgm_boss) bgm_boss->Pause();
  if (flame) flame->Pause();
}

void SoundsManager::OnBgm() {
  SetIsBgm(true);
  if (isRunningBgmBg) {
    // Resume the track that is meant to be running, level or station/menu.
    if (runningTrack_ == MusicTrack::Menu) {
      if (bgmMenuSource) {
        bgmMenuSource->Play();
      } else {
        // PlaySoundMenuBg starts nothing while the flag is set, so it is cleared for the call,
        // which sets it again.
        isRunningBgmBg = false;
        PlaySoundMenuBg(0.5f);
      }
    } else if (bgmSource && bgmSourceSound_ == bgmSound_) {
      bgmSource->Play();
    } else {
      isRunningBgmBg = false;
      PlaySoundBg(bgmVolume_, bgmSound_);
    }
    return;
  }
  if (bgmMenuSource) {
    bgmMenuSource->Play();
  } else {
    PlaySoundMenuBg(0.5f);
  }
}

void SoundsManager::OffBgm() {
  // The running flag and track are left as they are: they tell OnBgm what to restart.
  if (bgmSource) bgmSource->Stop();
  if (bgmMenuSource) bgmMenuSource->Stop();
  SetIsBgm(false);
}

void SoundsManager::TurnHapticsOn() { SetIsVibration(true); }
void SoundsManager::TurnHapticsOff() { SetIsVibration(false); }

void SoundsManager::MediumVibration() {
  if (IsVibration()) Vibration::Vibrate(int64_t{20});
}
