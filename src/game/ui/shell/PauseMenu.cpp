#include "game/ui/shell/PauseMenu.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "game/core/DynamicValue.h"
#include "game/core/GameManager.h"
#include "game/data/GameData.h"
#include "game/services/AdManager.h"
#include "game/ui/shell/UIManager.h"

void PauseMenu::OnEnable() {
  OpenPanel();
  const int n = GameData::userData.curentLevelNum;
  if (btnHome) {
    btnHome->onClick.AddListener([this] { Home(); });
    btnHome->gameObject()->SetActive(n != 1);
  }
  if (btnUpgrade) {
    btnUpgrade->onClick.AddListener([this] { BtnUpgrade(); });
    btnUpgrade->gameObject()->SetActive(n > 2);
  }
  // The list of this run's boosters is rebuilt on every showing.
  if (rootBoosterRecevied) {
    std::vector<engine::GameObject*> entries;
    for (engine::Transform* child : rootBoosterRecevied->children()) entries.push_back(child->gameObject());
    for (engine::GameObject* entry : entries) engine::Destroy(entry);
  }
}

void PauseMenu::OnDisable() {
  ClosePanel();
  if (btnHome) btnHome->onClick.RemoveAllListeners();
  if (btnUpgrade) btnUpgrade->onClick.RemoveAllListeners();
}

void PauseMenu::BtnUpgrade() {
  AdManager::Instance()->ShowInterstitialAd("into_upgrade");
  DynamicValue::openUpgrade = true;
  UIManager::Instance()->ClearHistoryBtn();
  if (GameManager* gm = GameManager::Instance()) gm->GoHome();
}
