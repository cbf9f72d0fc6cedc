#include "game/combat/train/TextFly.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Transform.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tweens.h"

void TextFly::Awake() {
  if (!value) value = gameObject()->GetComponentInChildren<engine::TextLabel>(true);
  homeLocalPosition_ = transform()->localPosition();
}

engine::SpawnPool& TextFly::Others() {
  // Found by name once: a fight floats hundreds of numbers a second. A pool lives as long as
  // its engine, and so does every number in it.
  if (!others_) others_ = &engine::Pools::Get("Others");
  return *others_;
}

bool TextFly::IsPooled() { return Others().IsSpawned(gameObject()); }

void TextFly::OnDisable() { KillTweens(); }

void TextFly::KillTweens() { flight_.Kill(); }

void TextFly::Init(int number, bool isCritical) {
  engine::Transform* t = transform();
  // A number reused from the pool may still be mid-flight.
  KillTweens();
  const bool pooled = IsPooled();
  if (!pooled) t->SetLocalPosition(homeLocalPosition_);
  if (auto* label = value.Get()) {
    label->SetEnabled(true);
    if (number > 0) {
      label->text = "+ " + std::to_string(number);
      label->color = kHealColor;
    } else {
      label->text = std::to_string(number);
      label->color = isCritical ? kCriticalColor : kDamageColor;
    }
  }
  t->SetLocalScale(engine::Vector3(0.f));
  const bool critical = isCritical && number <= 0;
  // It pops in on a bounce while it drifts away (on the default ease), and goes when it arrives.
  const engine::Vector3 p = t->position();
  const engine::Vector3 drifted(p.x - moveDistance, p.y, p.z + moveDistance);
  flight_ = engine::Tweens::MoveAndScale(t, drifted, engine::Vector3(critical ? kCriticalScale : kShownScale),
                                         engine::Ease::OutBounce, time)
                .OnComplete([this] { Despawn(); });
}

void TextFly::Despawn() {
  if (!gameObject()->activeSelf()) return;
  if (IsPooled()) {
    Others().Despawn(gameObject());
  } else if (auto* label = value.Get()) {
    // A number living in someone's hierarchy (TextHp) is only hidden until the next hit.
    label->SetEnabled(false);
  }
}
