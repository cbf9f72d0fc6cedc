/*
 * Shows one reward picture and decides where closing leads. Init must run before the claim button
 * is used, because Back chooses its path from the stored reward type. OnEnable wires the button
 * and puts the panel back in place, and OnDisable removes the listener.
 */
#include "game/ui/progression/RewardMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIButton.h"
#include "game/core/GameManager.h"
#include "game/services/AdManager.h"
#include "game/ui/shell/RewardPictures.h"
#include "game/ui/shell/UIManager.h"
#include "game/ui/shell/UiAnimation.h"

// Looks for the animation among the children when the field is empty; a reference already set is
// kept.
void RewardMenu::Awake() {
  if (!uiAnimation) uiAnimation = gameObject()->GetComponentInChildren<UiAnimation>(true);
}

void RewardMenu::OnEnable() {
  if (btnClaim) btnClaim->onClick.AddListener([this] { Back(); });
  // An earlier close slid the panel off the top; it comes back in place.
  if (uiAnimation) {
    uiAnimation->transform()->SetLocalPosition({0.f, 0.f, 0.f});
    // The position alone is not enough: a group left transparent would keep the panel invisible,
    // so alpha is reset too.
    if (auto* group = uiAnimation->gameObject()->GetComponent<engine::CanvasGroup>()) group->alpha = 1.f;
  }
}

void RewardMenu::OnDisable() {
  if (btnClaim) btnClaim->onClick.RemoveAllListeners();
}

// Stores the type for Back as well as choosing the picture.
void RewardMenu::Init(RewardType rewardType) {
  m_rewardType = rewardType;
  RewardPictures::ShowOnly(rewardType, gun2, gun3, char3, car2);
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
      // GoBack waits for the fade-out callback, or runs directly when there is no animation to
      // call it.
      if (uiAnimation)
        uiAnimation->PanelFadeOut([] { UIManager::Instance()->GoBack(); });
      else
        UIManager::Instance()->GoBack();
      break;
    // The state before Init: the claim button then does nothing.
    case RewardType::none:
      break;
  }
}
