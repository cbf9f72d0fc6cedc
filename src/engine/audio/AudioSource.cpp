/*
 * Plays one main clip plus overlapping one-shots through the audio system's backend, tracking each
 * as a voice with its own clock. Attaching sets system_, which playback needs, and detaching stops
 * the voices before clearing it. A voice id of 0 means nothing is sounding. Advance moves the
 * clocks and ends voices by their stored length, without asking the backend.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void AudioSource::OnAttached() {
  system_ = &Engine::Current().System<AudioSystem>();
  system_->Add(this);
}

void AudioSource::OnDetached() {
  if (!system_) return;
  StopVoice(main_);
  for (Voice& v : oneShots_) StopVoice(v);
  oneShots_.clear();
  system_->Remove(this);
  system_ = nullptr;
}

// Runs on each enable, and OnDisable has stopped the main voice, so the clip restarts from its
// beginning.
void AudioSource::OnEnable() {
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
  Stop();
  for (Voice& v : oneShots_) StopVoice(v);
  oneShots_.clear();
}

float AudioSource::EffectiveVolume(const Voice& v) const {
  if (mute_ || !system_) return 0.f;
  return volume_ * v.volumeScale * system_->masterVolume();
}

// Can be called again on a stopped voice. The clip string is kept, which lets Advance recycle its
// buffer afterwards.
void AudioSource::StopVoice(Voice& v) {
  if (v.id != 0 && system_) system_->backend().Stop(v.id);
  v.id = 0;
  v.time = 0.f;
  v.paused = false;
}

void AudioSource::Play() {
  if (!system_) return;
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("cannot play a disabled audio source on {}", gameObject()->name());
    return;
  }
  if (clip.empty()) {
    Debug::LogWarning("audio source on {} has no clip to play", gameObject()->name());
    return;
  }
  // Must come before the new id is stored, or the old sound could no longer be stopped; it also
  // resets the clock and pause flag.
  StopVoice(main_);
  AudioBackend& backend = system_->backend();
  main_.clip = clip;
  main_.loop = loop;
  main_.volumeScale = 1.f;
  main_.length = AudioClips::Length(clip, &backend);
  main_.id = backend.Play(clip, EffectiveVolume(main_), loop, 0.f);
}

void AudioSource::Stop() { StopVoice(main_); }

void AudioSource::Pause() {
  // A non-zero id implies system_ is set, because Play checks it and OnDetached zeroes the id
  // before clearing it.
  if (main_.id == 0 || main_.paused) return;
  main_.paused = true;
  system_->backend().Pause(main_.id);
}

void AudioSource::UnPause() {
  if (main_.id == 0 || !main_.paused) return;
  main_.paused = false;
  system_->backend().Resume(main_.id);
}

void AudioSource::PlayOneShot(std::string_view oneShotClip, float volumeScale) {
  if (!system_ || oneShotClip.empty()) return;
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("cannot play a disabled audio source on {}", gameObject()->name());
    return;
  }
  AudioBackend& backend = system_->backend();
  Voice v;
  // Clip names of finished one-shots are reused: a fight plays several a second.
  if (!spareClips_.empty()) {
    v.clip = std::move(spareClips_.back());
    spareClips_.pop_back();
  }
  v.clip.assign(oneShotClip);
  v.volumeScale = std::max(0.f, volumeScale);
  v.length = AudioClips::Length(oneShotClip, &backend);
  v.id = backend.Play(oneShotClip, EffectiveVolume(v), false, 0.f);
  if (v.id != 0)
    oneShots_.push_back(std::move(v));
  else
    spareClips_.push_back(std::move(v.clip));
}

// Pausing affects only the main voice, so a running one-shot still counts as playing.
bool AudioSource::isPlaying() const { return (main_.id != 0 && !main_.paused) || !oneShots_.empty(); }

void AudioSource::SetVolume(float volume) {
  // std::clamp would let NaN through, hence the check; infinity becomes 0 too, not 1.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
  RefreshVolumes();
}

void AudioSource::SetMute(bool mute) {
  if (mute_ == mute) return;
  mute_ = mute;
  RefreshVolumes();
}

void AudioSource::RefreshVolumes() {
  if (!system_) return;
  AudioBackend& backend = system_->backend();
  if (main_.id != 0) backend.SetVolume(main_.id, EffectiveVolume(main_));
  for (const Voice& v : oneShots_) backend.SetVolume(v.id, EffectiveVolume(v));
}

void AudioSource::Advance(float dt) {
  if (main_.id != 0 && !main_.paused) {
    main_.time += dt;
    if (main_.time >= main_.length) {
      // Keeps the overshoot: at length 2, a time of 2.2 becomes 0.2, so MoveTo can resume at the
      // right offset.
      if (main_.loop)
        main_.time = std::fmod(main_.time, main_.length);
      else
        StopVoice(main_);
    }
  }
  for (size_t i = 0; i < oneShots_.size();) {
    Voice& v = oneShots_[i];
    v.time += dt;
    if (v.time >= v.length) {
      StopVoice(v);
      spareClips_.push_back(std::move(v.clip));
      // Fills the gap with the last voice, so order is not kept; i stays put so that the voice
      // moved in is advanced this frame too.
      v = std::move(oneShots_.back());
      oneShots_.pop_back();
      continue;
    }
    ++i;
  }
}

void AudioSource::MoveTo(AudioBackend& from, AudioBackend& to) {
  // Stops the old voice directly, because StopVoice would zero the time and pause flag needed to
  // restart it in place.
  auto move = [&](Voice& v) {
    if (v.id == 0) return;
    from.Stop(v.id);
    v.id = to.Play(v.clip, EffectiveVolume(v), v.loop, v.time);
    if (v.id != 0 && v.paused) to.Pause(v.id);
  };
  move(main_);
  for (Voice& v : oneShots_) move(v);
}

}  // namespace engine
