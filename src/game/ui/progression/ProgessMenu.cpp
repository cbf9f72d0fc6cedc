#include "game/ui/progression/ProgessMenu.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITweens.h"
#include "game/core/GameManager.h"
#include "game/data/GameData.h"
#include "game/util/Extentions.h"

namespace {
// Only a bar that ends this full opens the reward screen: the unlock level itself.
constexpr float kRewardThreshold = 0.9f;
}  // namespace

void ProgessMenu::OnEnable() {
  if (back) {
    back->onClick.AddListener([this] { BackBtn(); });
    back->gameObject()->SetActive(false);
  }
  if (progess) progess->SetFillAmount(0.f);
  engine::Ref<engine::UIButton> backRef = back;
  Extentions::StartDelayAction(this, backDelaySeconds, [backRef] {
    if (backRef) backRef->gameObject()->SetActive(true);
  });
}

void ProgessMenu::OnDisable() {
  if (back) back->onClick.RemoveAllListeners();
  // A bar still filling when the player moves on must not open the reward screen later.
  if (progess) engine::Tweens::Kill(progess.Get());
}

void ProgessMenu::Init(int levelStart, int levelEnd, RewardType rewardType) {
  rewardType_ = rewardType;
  if (rewardType == RewardType::char3) {
    if (gunName) gunName->text = "TV Imposter";
    if (product2) product2->SetActive(true);
    if (product1) product1->SetActive(false);
  } else if (rewardType == RewardType::gun2) {
    if (gunName) gunName->text = "AR gun";
    if (product1) product1->SetActive(true);
    if (product2) product2->SetActive(false);
  }
  if (!progess) return;
  const float value = GetProgessValue(levelStart, levelEnd);
  engine::Tweens::Kill(progess.Get());
  progess->SetFillAmount(0.f);
  engine::UITweens::FillAmount(progess.Get(), value, fillSeconds).OnComplete([this, value] {
    if (value > kRewardThreshold)
      if (GameManager* gm = GameManager::Instance()) gm->CompleteProgessGun(rewardType_);
  });
}

float ProgessMenu::GetProgessValue(int levelStart, int levelEnd) const {
  const int n = GameData::userData.curentLevelNum;
  if (n == levelEnd) return 1.f;
  // A window of one level has no inside: before its end it reads empty.
  if (levelEnd == levelStart) return 0.f;
  return static_cast<float>(n - levelStart) / static_cast<float>(levelEnd - levelStart);
}

void ProgessMenu::BackBtn() {
  if (GameManager* gm = GameManager::Instance()) gm->UpdateGameStage(GameState::NextLevel);
}
