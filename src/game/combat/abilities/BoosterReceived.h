#pragma once
// One icon of the received-abilities row on the pause screen: the ability's frame and icon.
// Reads one ability catalogue record; posts no events.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class UIImage;
}
class AbilityBtnType;

class BoosterReceived : public engine::Behaviour {
 public:
  engine::Ref<engine::UIImage> bg;
  engine::Ref<engine::UIImage> icon;

  void Init(const AbilityBtnType& booster);
};
