#pragma once
// Presents one unlock reward picture. Closing it continues to the next level after an
// interstitial when it came from unlock progress (gun2, char3), or slides out back to the daily
// calendar (gun3, car2).

#include "engine/core/Object.h"
#include "game/ui/shell/RewardType.h"
#include "game/ui/shell/View.h"

namespace engine {
class GameObject;
class UIButton;
}  // namespace engine

class UiAnimation;

class RewardMenu : public View {
 public:
  engine::Ref<engine::GameObject> gun2;
  engine::Ref<engine::GameObject> gun3;
  engine::Ref<engine::GameObject> char3;
  engine::Ref<engine::GameObject> car2;
  engine::Ref<engine::UIButton> btnClaim;
  RewardType m_rewardType = RewardType::none;
  engine::Ref<UiAnimation> uiAnimation;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Init(RewardType rewardType);
  void Back();
};
