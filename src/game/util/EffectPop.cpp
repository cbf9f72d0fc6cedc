#include "game/util/EffectPop.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

void EffectPop::Awake() {
  if (!sprite) sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
  Prewarm();
}

void EffectPop::Prewarm() {
  if (roomMade_) return;
  roomMade_ = true;
  EffectPops::Current().MakeRoomForOneMore();
}

void EffectPop::OnEnable() {
  age_ = 0.f;
  // Upright whichever way the shot that spawned the effect was flying, as the fighters stand.
  transform()->SetRotation(engine::Quaternions::identity);
  Apply();
  if (age_ < seconds) EffectPops::Current().Add(this);
}

void EffectPop::OnDisable() {
  if (showingAt_ != kNotShowing) EffectPops::Current().Remove(this);
}

void EffectPop::OnDestroy() {
  if (roomMade_) EffectPops::Current().ForgetOne();
  roomMade_ = false;
}

bool EffectPop::Advance(float dt) {
  age_ = std::min(seconds, age_ + dt);
  Apply();
  return age_ < seconds;
}

void EffectPop::Apply() {
  const float k = progress();
  const float grown = 1.f - (1.f - k) * (1.f - k);  // fast, then settling
  transform()->SetLocalScale(engine::Vector3(fromScale + (toScale - fromScale) * grown));
  if (engine::SpriteRenderer* s = sprite.Get()) s->color.a = alpha * (1.f - k * k);
}

EffectPops& EffectPops::Current() { return engine::Engine::Current().System<EffectPops>(); }

void EffectPops::Add(EffectPop* pop) {
  if (pop->showingAt_ != EffectPop::kNotShowing) return;
  pop->showingAt_ = static_cast<uint32_t>(showing_.size());
  showing_.push_back(pop);
}

void EffectPops::MakeRoomForOneMore() {
  ++pops_;
  // Grown by half again at a time, so a pool of pops built one by one is not copied at each.
  if (showing_.capacity() < pops_) showing_.reserve(std::max(pops_, showing_.capacity() * 3 / 2));
}

void EffectPops::Remove(EffectPop* pop) {
  const uint32_t at = pop->showingAt_;
  if (at == EffectPop::kNotShowing) return;
  showing_[at] = showing_.back();
  showing_[at]->showingAt_ = at;
  showing_.pop_back();
  pop->showingAt_ = EffectPop::kNotShowing;
}

void EffectPops::PreUpdate() {
  const float dt = engine::Time::deltaTime();
  for (size_t i = 0; i < showing_.size();) {
    EffectPop* pop = showing_[i];
    if (pop->Advance(dt)) {
      ++i;
    } else {
      Remove(pop);  // the last one takes its place, and is advanced next
    }
  }
}
