#pragma once
// One floating damage or healing number: styles its label by sign and criticality, pops it in
// and drifts it away, then returns itself to the pool "Others". Reads no content; posts and
// hears no events.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class SpawnPool;
class TextLabel;
}

class TextFly : public engine::Behaviour {
 public:
  engine::Ref<engine::TextLabel> value;
  float time = 0.5f;
  float moveDistance = 0.3f;

  static constexpr engine::Color kDamageColor{1.f, 1.f, 1.f, 1.f};
  static constexpr engine::Color kCriticalColor{1.f, 235.f / 255.f, 4.f / 255.f, 1.f};
  static constexpr engine::Color kHealColor{0.f, 1.f, 0.f, 1.f};
  static constexpr float kShownScale = 0.5f;
  // Critical hits pop larger, so they read as the big hits they are.
  static constexpr float kCriticalScale = 0.8f;

  void Awake() override;
  void KillTweens();
  void OnDisable() override;

  void Init(int value, bool isCritical);
  void Despawn();

 private:
  engine::SpawnPool& Others();
  bool IsPooled();
  // A number that lives in an enemy's hierarchy (TextHp) restarts from here on every hit.
  engine::Vector3 homeLocalPosition_{0.f};
  // Killed by handle: a fight floats hundreds of numbers, and a kill by target walks every tween.
  // One tween pops and drifts the number, so a fight steps one record a number, not two.
  engine::Tween flight_;
  engine::SpawnPool* others_ = nullptr;
};
