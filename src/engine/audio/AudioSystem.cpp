/*
 * Forwards frame time, volume changes and backend swaps to the registered audio sources, which
 * hold the voices themselves.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), backend_(std::make_unique<RecordingAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  // A source may outlive the system, so its pointer back is cleared here.
  for (AudioSource* s : sources_) s->system_ = nullptr;
}

void AudioSystem::PostUpdate() {
  const float dt = engine_.unscaledDeltaTime();
  if (dt <= 0.f) return;
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Advance(dt);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<RecordingAudioBackend>();
  // The old backend stays alive until the end of this function, because MoveTo is handed both.
  std::unique_ptr<AudioBackend> old = std::move(backend_);
  backend_ = std::move(backend);
  for (AudioSource* s : sources_) s->MoveTo(*old, *backend_);
}

void AudioSystem::SetMasterVolume(float volume) {
  // Stored before the refresh so that sources reading masterVolume() get the new value.
  masterVolume_ = std::clamp(volume, 0.f, 1.f);
  for (AudioSource* s : sources_) s->RefreshVolumes();
}

void AudioSystem::Remove(AudioSource* source) { std::erase(sources_, source); }

}  // namespace engine
