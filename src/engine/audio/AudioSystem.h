#pragma once
// Owns the audio backend and advances every audio source's voices by real time (sound keeps
// playing while the game is paused), ending non-looping voices when their clip is over.
// Runs last in PostUpdate (after tweens, skeletons, routines and animators). The headless
// recording backend is installed until a front end installs its own.

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class AudioBackend;
class AudioSource;
class Engine;

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  int Order() const override { return Place(PostUpdateOrder::Audio); }
  void PostUpdate() override;

  AudioBackend& backend() { return *backend_; }
  // Replaces the backend; voices that are sounding move over at their current time.
  // A null backend puts the recording one back.
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  // 0..1, multiplies every source's volume.
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);

  // Used by AudioSource.
  void Add(AudioSource* source) { sources_.push_back(source); }
  void Remove(AudioSource* source);

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  float masterVolume_ = 1.f;
};

}  // namespace engine
