#include "game/util/EffectPop.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

void EffectPop::Awake() {
  if (!sprite) sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
}

void EffectPop::OnEnable() {
  age_ = 0.f;
  // Upright whichever way the shot that spawned the effect was flying, as the fighters stand.
  transform()->SetRotation(engine::Quaternions::identity);
  Apply();
}

void EffectPop::Update() {
  if (age_ >= seconds) {
    PauseTicks();  // faded: nothing to do until the next showing enables it again
    return;
  }
  age_ = std::min(seconds, age_ + engine::Time::deltaTime());
  Apply();
}

void EffectPop::Apply() {
  const float k = progress();
  const float grown = 1.f - (1.f - k) * (1.f - k);  // fast, then settling
  transform()->SetLocalScale(engine::Vector3(fromScale + (toScale - fromScale) * grown));
  if (engine::SpriteRenderer* s = sprite.Get()) s->color.a = alpha * (1.f - k * k);
}
