/*
 * Tests the reward type against each picture's own value and sets all four in the same call, on or
 * off, so the result does not depend on what was showing before. Unset references are skipped.
 */
#include "game/ui/shell/RewardPictures.h"

#include "engine/core/GameObject.h"

void RewardPictures::ShowOnly(RewardType rewardType, const engine::Ref<engine::GameObject>& gun2,
                              const engine::Ref<engine::GameObject>& gun3, const engine::Ref<engine::GameObject>& char3,
                              const engine::Ref<engine::GameObject>& car2) {
  const auto set = [](const engine::Ref<engine::GameObject>& picture, bool on) {
    if (picture) picture->SetActive(on);
  };
  set(gun2, rewardType == RewardType::gun2);
  set(gun3, rewardType == RewardType::gun3);
  set(char3, rewardType == RewardType::char3);
  set(car2, rewardType == RewardType::car2);
}
