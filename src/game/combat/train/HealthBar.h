#pragma once
// The filled bar (with an optional number) of the train, the bosses and the boss guns: owns the
// shown hit points and floats a damage or healing number from the pool "Others" per change.
// Reads no content; posts and hears no events.

#include <cstddef>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
class UIImage;
class UIText;
}  // namespace engine

class HealthBar : public engine::Behaviour {
 public:
  engine::Ref<engine::UIImage> fillImg;
  int maxHp = 100;
  int currentHp = 100;  // not clamped at 0 by damage
  // Prefab name of the floating number (a TextFly) in "Others"; empty = no numbers.
  std::string atkTextTemplate;
  engine::Ref<engine::Transform> txtPos;
  engine::Ref<engine::UIText> currentHpTxt;

  static constexpr float kFillSeconds = 0.3f;
  // Its floating numbers fly as its children: room for a hail of blows' worth of them.
  static constexpr size_t kFlyingNumbersRoom = 16;

  void Init(int maxHp);
  void DecreaseHp(int value, bool isCritical);
  void IncreaseHp(int value);
  void IncreaseMaxHp(int value);
  void UpdateUI();

  void Awake() override;
  void Prewarm() override;
  void OnDisable() override;

 private:
  void FloatNumber(int shownValue, bool isCritical);

  engine::Tween fill_;
};
