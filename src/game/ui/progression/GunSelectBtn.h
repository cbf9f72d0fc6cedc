#pragma once
// One of the three gun switch buttons of the gun page: a selection frame and a lock picture. Below
// level 5 a locked gun's button is locked and not clickable. Reads the player record.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/data/GunType.h"

namespace engine {
class GameObject;
class UIButton;
}  // namespace engine

class GunSelectBtn : public engine::Behaviour {
 public:
  static constexpr int kFreeChoiceLevel = 5;

  engine::Ref<engine::GameObject> iconSlected;
  engine::Ref<engine::UIButton> btnSelectGun;
  engine::Ref<engine::GameObject> iconLock;
  GunType type = GunType::Type_1;

  void OnEnable() override;

  void Select();
  void Unselect();
  // The lock rule, again after a change of the gun's state.
  void Refresh();
};
