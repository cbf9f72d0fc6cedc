#pragma once
// A sound player on an object: one clip (music, loops) played, paused and stopped, plus any
// number of overlapping one-shots. Voices go to the engine's AudioSystem backend and advance by
// real time; a non-looping clip stops by itself at its length (AudioClips). Disabling the
// source or its object stops it. Nothing plays on enable unless `playOnAwake`.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSystem;

class AudioSource : public Behaviour {
 public:
  std::string clip;
  bool loop = false;
  bool playOnAwake = false;

  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // (Re)starts `clip` from the beginning. Warns and does nothing on an inactive source or
  // without a clip.
  void Play();
  void Stop();
  void Pause();
  // Continues a paused clip where it was; does nothing otherwise.
  void UnPause();
  void Resume() { UnPause(); }
  // Plays `oneShotClip` once beside whatever else plays, at volume × `volumeScale`.
  void PlayOneShot(std::string_view oneShotClip, float volumeScale = 1.f);

  // The main clip is sounding (not paused), or a one-shot is.
  bool isPlaying() const;
  bool isPaused() const { return main_.id != 0 && main_.paused; }
  // Seconds into the main clip.
  float time() const { return main_.time; }
  // Room for a main clip name that long, for a player reused with many clips (pooled one-shots).
  void ReserveClipName(size_t length) {
    clip.reserve(length);
    main_.clip.reserve(length);
  }

 protected:
  void OnAttached() override;
  void OnDetached() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct Voice {
    AudioBackend::VoiceId id = 0;
    std::string clip;
    float time = 0.f;
    float length = 1.f;
    float volumeScale = 1.f;
    bool loop = false;
    bool paused = false;
  };
  void Advance(float realDeltaSeconds);
  // Re-issues sounding voices on a new backend.
  void MoveTo(AudioBackend& from, AudioBackend& to);
  void RefreshVolumes();
  float EffectiveVolume(const Voice& v) const;
  void StopVoice(Voice& v);

  Voice main_;
  std::vector<Voice> oneShots_;
  std::vector<std::string> spareClips_;  // buffers of finished one-shots' clip names
  float volume_ = 1.f;
  bool mute_ = false;
  AudioSystem* system_ = nullptr;
};

}  // namespace engine
