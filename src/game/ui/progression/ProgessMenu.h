#pragma once
// The unlock-progress screen between a won level and the next during the first eleven levels: a
// bar fills toward the level of the next unlock and, when it ends full, the reward screen follows
// (GameManager::CompleteProgessGun). Reads the player's level number.

#include <string>

#include "engine/core/Object.h"
#include "game/ui/shell/RewardType.h"
#include "game/ui/shell/View.h"

namespace engine {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

class ProgessMenu : public View {
 public:
  engine::Ref<engine::UIImage> progess;
  engine::Ref<engine::UIText> gunName;
  engine::Ref<engine::UIButton> back;
  engine::Ref<engine::GameObject> product1;  // the gun reward
  engine::Ref<engine::GameObject> product2;  // the character reward
  float backDelaySeconds = 2.f;              // game time before the back button shows
  float fillSeconds = 1.f;

  void OnEnable() override;
  void OnDisable() override;

  void Init(int levelStart, int levelEnd, RewardType rewardType);
  float GetProgessValue(int levelStart, int levelEnd) const;
  void BackBtn();

  RewardType rewardType() const { return rewardType_; }

 private:
  RewardType rewardType_ = RewardType::none;
};
