#include "game/ui/progression/RewardMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIButton.h"
#include "game/core/GameManager.h"
#include "game/services/AdManager.h"
#include "game/ui/shell/UIManager.h"
#include "game/ui/shell/UiAnimation.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}
}  // namespace

void RewardMenu::Awake() {
  if (!uiAnimation) uiAnimation = gameObject()->GetComponentInChildren<UiAnimation>(true);
}

void RewardMenu::OnEnable() {
  if (btnClaim) btnClaim->onClick.AddListener([this] { Back(); });
  // An earlier close slid the panel off the top; it comes back in place.
  if (uiAnimation) {
    uiAnimation->transform()->SetLocalPosition({0.f, 0.f, 0.f});
    if (auto* group = uiAnimation->gameObject()->GetComponent<engine::CanvasGroup>()) group->alpha = 1.f;
  }
}

void RewardMenu::OnDisable() {
  if (btnClaim) btnClaim->onClick.RemoveAllListeners();
}

void RewardMenu::Init(RewardType rewardType) {
  m_rewardType = rewardType;
  SetActive(gun2, false);
  SetActive(gun3, false);
  SetActive(char3, false);
  SetActive(car2, false);
  switch (rewardType) {
    case RewardType::gun2:
      SetActive(gun2, true);
      break;
    case RewardType::gun3:
      SetActive(gun3, true);
      break;
    case RewardType::char3:
      SetActive(char3, true);
      break;
    case RewardType::car2:
      SetActive(car2, true);
      break;
    case RewardType::none:
      break;
  }
}

void RewardMenu::Back() {
  switch (m_rewardType) {
    case RewardType::gun2:
    case RewardType::char3: {
      // The next level starts whether or not an advertisement could be shown.
      AdManager::Instance()->ShowInterstitialAd(m_rewardType == RewardType::gun2 ? "Claim_Gun2" : "Claim_Char3");
      if (GameManager* gm = GameManager::Instance()) gm->UpdateGameStage(GameState::NextLevel);
      break;
    }
    case RewardType::gun3:
    case RewardType::car2:
      if (uiAnimation)
        uiAnimation->PanelFadeOut([] { UIManager::Instance()->GoBack(); });
      else
        UIManager::Instance()->GoBack();
      break;
    case RewardType::none:
      break;
  }
}
