#pragma once
// The picture of a pooled burst effect (an impact, a muzzle flash, a death): each time the effect
// is shown it grows from `fromScale` to `toScale` over `seconds`, quickly at first, while it fades
// to nothing, then stays hidden until the next showing; it stands upright whatever the effect's
// own turn. Cosmetic: no random numbers, no rules;
// posts and hears no events.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

class EffectPop : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> sprite;  // found on the object when not set
  float seconds = 0.2f;
  float fromScale = 0.4f;
  float toScale = 1.f;
  float alpha = 1.f;  // opacity when it appears

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // 0 when shown, 1 once it has faded.
  float progress() const { return seconds > 0.f && age_ < seconds ? age_ / seconds : 1.f; }

 private:
  void Apply();
  float age_ = 0.f;
};
