#pragma once
// Developer stats overlay: each frame writes the main gun's damage and rate and the train's hit
// points into its labels; its buttons force a bullet kind or shot pattern for the level. Reads
// the run state; posts and hears no events.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class UIText;
}

class ShowAtk : public engine::Behaviour {
 public:
  engine::Ref<engine::UIText> atkDame;
  engine::Ref<engine::UIText> atkSpeed;
  engine::Ref<engine::UIText> currentHp;
  engine::Ref<engine::UIText> maxHp;

  void Update() override;
  void DoubleBullet();
  void BaTia();
  void LienThanh();
};
