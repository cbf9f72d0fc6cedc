#pragma once
// The dot on the home screen's upgrade button: shown when, by a quick estimate, some gun or train
// step looks affordable. Evaluated each time the button is shown; it does not follow later coin
// changes. Reads the player record.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/data/GunType.h"

namespace engine {
class GameObject;
}

class NoticeIconUpgrade : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> noticeIcon;

  void OnEnable() override;

  static bool CheckCanUpgradeGun(GunType type);
  static bool CheckCanUpgradeCar();
};
