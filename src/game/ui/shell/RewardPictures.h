#pragma once
// The four reward pictures a panel can show, one per non-empty RewardType: showing one hides the
// others, so a picture left on by an earlier reward never lingers. Owns nothing.

#include "engine/core/Object.h"
#include "game/ui/shell/RewardType.h"

namespace engine {
class GameObject;
}

class RewardPictures {
 public:
  RewardPictures() = delete;
  // Shows only the picture of `rewardType` (none for `none`).
  static void ShowOnly(RewardType rewardType, const engine::Ref<engine::GameObject>& gun2,
                       const engine::Ref<engine::GameObject>& gun3, const engine::Ref<engine::GameObject>& char3,
                       const engine::Ref<engine::GameObject>& car2);
};
