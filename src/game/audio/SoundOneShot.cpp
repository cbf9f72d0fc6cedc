#include "game/audio/SoundOneShot.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Prefab.h"

void SoundOneShot::RegisterTemplate() {
  if (engine::Prefabs::Exists(kTemplate)) return;
  engine::Prefabs::Register(std::string(kTemplate), [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(std::string(kTemplate), parent);
    // Room for any of the game's clip names, made with the player, so one reused for a longer
    // clip than before allocates nothing.
    go->AddComponent<engine::AudioSource>()->ReserveClipName(kClipNameRoom);
    go->AddComponent<SoundOneShot>();
    return go;
  });
}

void SoundOneShot::Awake() { source_ = gameObject()->GetComponent<engine::AudioSource>(); }

void SoundOneShot::Play(std::string_view clip, float volume) {
  if (!source_) return;
  source_->clip.assign(clip);
  source_->loop = false;
  source_->SetVolume(volume);
  source_->Play();
}

void SoundOneShot::LateUpdate() {
  // The engine ends a non-looping voice at its clip's length; the player then goes back.
  if (source_ && !source_->isPlaying()) engine::Pools::Get(kPool).Despawn(gameObject());
}
